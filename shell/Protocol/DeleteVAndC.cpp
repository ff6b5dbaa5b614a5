/*
 * Trades the device's old push tags for current ones in two steps. The reply's tags are deleted
 * first, and a deleted tag that matches a recorded one has its record cleared. After the delay
 * addTag looks at those records and sets what is missing, so the records in Config link the two
 * steps.
 */
#include "shell/Protocol/DeleteVAndC.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"
#include "shell/PushTagService.h"

namespace {

// Sets the tag with the push service when `recorded` is empty and records
// it through `record` once confirmed.
void addMissingTag(const std::optional<std::string>& recorded, const std::string& tag, void (*record)(const std::string&))
{
    if (recorded && !recorded->empty())
        return;
    // The tag is captured by value because the confirmation may come after this call has returned.
    PushTagService::shared().setTag(tag, [tag, record] { record(tag); }, {});
}

} // namespace

void DeleteVAndC::deleteVandC()
{
    requestUrl = ServiceSettings::shared().serviceAddress("pushServer") + "rest/push/deleteVandC";
    requestMethod = "POST";
    isSilenceRequest = true;
    postDictionary.clear();
    std::string uid = Config::currentUid();
    if (!uid.empty())
        postDictionary.set("token", uid);
    startRequest();
}

RequestResult DeleteVAndC::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (result.isNull())
        return RequestResult {};
    // Set for any reply that is not null, even one that names no tags to drop.
    Config::setPushTagRequestOk(true);
    parseData(result);
    // The tags outlive this request: they need nothing of it.
    RunLoop::main().performAfterDelay(nullptr, addTagDelay, [] { addTag(); });
    return RequestResult {};
}

Dictionary DeleteVAndC::parseData(const Value& reply)
{
    const Value& obsolete = reply["message"];
    if (!obsolete.isArray())
        return {};
    for (const auto& tag : obsolete.asArray()) {
        if (!tag.isString())
            continue;
        PushTagService::shared().delTag(tag.asString());
        // Clearing the record is what lets addTag set the tag again, since it skips a tag whose
        // record is not empty.
        if (tag.asString() == Config::isChannelTag())
            Config::setChannelTag("");
        else if (tag.asString() == Config::isVersionTag())
            Config::setVersionTag("");
    }
    return {};
}

void DeleteVAndC::addTag()
{
    // Short version 3.2 gives "V_3.2"; without a channel id the channel tag is just "C_". Only an
    // empty record counts as missing: a recorded tag is not compared with the new text.
    addMissingTag(Config::isVersionTag(), "V_" + NSBundle::mainBundle()->shortVersionString(), &Config::setVersionTag);
    addMissingTag(Config::isChannelTag(), "C_" + Config::appChannelID().value_or(""), &Config::setChannelTag);
}
