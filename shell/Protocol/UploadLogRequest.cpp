#include "shell/Protocol/UploadLogRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"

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

void UploadLogRequest::uploadAllLogWithAddressServer(const std::string& address)
{
    Array logs = storedLogs();
    // Taken out before anything is sent: a failed upload loses them.
    clearLogs();
    if (logs.empty())
        return;
    requestUrl = address + "rest/collection/collectLogInfo";
    requestMethod = "POST";
    postDictionary = Dictionary { { "logs", Value(std::move(logs)) } };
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
