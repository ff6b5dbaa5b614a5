/*
 * Downloads the table of ad positions and answers lookups in it. The two sides meet only in user
 * defaults: the handler writes the reply there, and the static getters read it back on each call
 * without needing a request object. A lookup therefore sees the last stored table, also while a
 * new request is running.
 */
#include "shell/Protocol/HyAdPositionRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/HyAdPosition.h"
#include "shell/Model/HyAdPositionList.h"

namespace {

constexpr const char* kPositionTableKey = "kHyAdPosition";

// The stored table; a text is the JSON of one.
Value storedTable()
{
    // The value may be the reply itself or a JSON text of it; a text that does not parse gives
    // null.
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(kPositionTableKey);
    return stored.isString() ? JSON::parseOrNull(stored.asString()) : stored;
}

} // namespace

void HyAdPositionRequest::getHyAdPositionRequest()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/adinfo/getAllyesAd";
    requestMethod = "GET";
    startRequest();
}

RequestResult HyAdPositionRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // A reply without a list of positions would only replace a good table.
    if (result["adList"].isArray()) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject_forKey(result, kPositionTableKey);
    }
    return RequestResult {};
}

std::vector<std::shared_ptr<HyAdPosition>> HyAdPositionRequest::getHyAdPosition()
{
    std::vector<std::shared_ptr<HyAdPosition>> positions;
    auto list = ModelList::createWithArray<HyAdPositionList>(storedTable()["adList"]);
    for (const auto& element : *list) {
        // Rows of another type are left out, so the pointers returned are never null.
        if (auto position = std::dynamic_pointer_cast<HyAdPosition>(element))
            positions.push_back(std::move(position));
    }
    return positions;
}

Dictionary HyAdPositionRequest::getHyAdPosition(const std::vector<std::string>& positionIds)
{
    auto positions = getHyAdPosition();
    Dictionary sequences;
    for (const auto& id : positionIds) {
        // The loop does not stop at a match, so a later row overwrites an earlier one. With rows A
        // 1, B 2 and A 3, asking for A and C gives only A with "3"; C gets no entry.
        for (const auto& position : positions) {
            if (position->adNums == id)
                sequences.set(id, std::to_string(position->sequence));
        }
    }
    return sequences;
}
