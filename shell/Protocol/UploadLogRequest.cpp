/*
 * Queues log records as one JSON text in the request's archive and uploads them as a batch. addLog
 * and removeSentLogs read the whole store, change the array and write it back. An upload keeps a
 * snapshot of its batch in m_sentLogs, which removeSentLogs compares with the store once the
 * caller knows of the success.
 */
#include "shell/Protocol/UploadLogRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"

#include <algorithm>

namespace {

constexpr const char* kStoreKey = "OperationLog";

} // namespace

Array UploadLogRequest::storedLogs() const
{
    auto stored = getProtocolCacheDataWithKey(kStoreKey);
    if (!stored || !stored->isString() || stored->asString().empty())
        return {};
    auto parsed = JSON::parse(stored->asString());
    if (!parsed.ok() || !parsed.value.isArray()) {
        Log::error("the operation-log store is damaged; its records are dropped");
        return {};
    }
    return parsed.value.asArray();
}

void UploadLogRequest::storeLogs(const Array& logs)
{
    // No records are written as the empty text, which storedLogs reads as none without a damage
    // message.
    std::string text = logs.empty() ? std::string() : JSON::write(Value(logs), true).value_or(std::string());
    cacheProtocol_withKey(Value(text), kStoreKey);
}

void UploadLogRequest::addLog(const OperationLog& log)
{
    Array logs = storedLogs();
    logs.emplace_back(log.dictionary());
    storeLogs(logs);
}

size_t UploadLogRequest::getLogsCount() const
{
    return storedLogs().size();
}

void UploadLogRequest::clearLogs()
{
    storeLogs({});
}

void UploadLogRequest::removeSentLogs()
{
    // With [a, b] sent and [a, b, c] stored, [c] remains. If the store was cleared and now holds
    // only [c], the comparison fails and it is left alone.
    Array logs = storedLogs();
    // Records are only ever appended, so the sent ones lead the store unless
    // it was cleared meanwhile.
    bool leadsStore = logs.size() >= m_sentLogs.size() && std::equal(m_sentLogs.begin(), m_sentLogs.end(), logs.begin());
    if (leadsStore)
        logs.erase(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(m_sentLogs.size()));
    m_sentLogs.clear();
    if (leadsStore)
        storeLogs(logs);
}

void UploadLogRequest::uploadAllLogWithAddressServer(const std::string& address)
{
    Array logs = storedLogs();
    if (logs.empty())
        return;
    // The records stay stored until the server has taken them.
    m_sentLogs = logs;
    requestUrl = address + "rest/collection/collectLogInfo";
    requestMethod = "POST";
    postDictionary = Dictionary { { "logs", Value(std::move(logs)) } };
    // Both headers are removed first, so a repeated upload without a user id does not carry those
    // of an earlier user.
    headerDictionary.remove("k");
    headerDictionary.remove("c");
    std::string uid = Config::currentUid();
    if (!uid.empty()) {
        std::string key;
        std::string encrypted;
        Config::generateUidWithKey_encryptString_Uid(key, encrypted, uid);
        headerDictionary.set("k", key);
        headerDictionary.set("c", encrypted);
    }
    startRequest();
}
