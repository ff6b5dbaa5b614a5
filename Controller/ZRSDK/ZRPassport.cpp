/*
 * Reads one passport from the service's JSON and converts it to and from an archive dictionary.
 * The two forms use different keys ("passport_id" against "passportId"), so an archive must be
 * read back with initWithCoder and not with the JSON constructor.
 */
#include "Controller/ZRSDK/ZRPassport.h"

namespace {

// An absent text writes no key, which keeps it distinct from an empty one in the archive.
void encodeText(Dictionary& archive, const char* key, const std::optional<std::string>& text)
{
    if (text)
        archive.set(key, *text);
}

}

// isPrimary keeps its default of false here, because the answer has no such field.
ZRPassport::ZRPassport(const Value& json)
    : ZRBaseResponse(json)
    , passportId(getStringValueFromDict_Key(json, "passport_id"))
    , userId(getLongValueFromDict_Key(json, "user_id"))
    , platformId(getIntValueFromDict_Key(json, "platform_id"))
    , isShared(getBoolValueFromDict_Key(json, "is_shared"))
    , isExpired(getBoolValueFromDict_Key(json, "expired"))
    , nickName(getStringValueFromDict_Key(json, "nickname"))
    , imgUrl(getStringValueFromDict_Key(json, "img_url"))
    , profileUrl(getStringValueFromDict_Key(json, "profile_url"))
{
}

void ZRPassport::encodeWithCoder(Dictionary& archive) const
{
    encodeText(archive, "passportId", passportId);
    archive.set("userId", userId);
    archive.set("platformId", platformId);
    archive.set("isShared", isShared);
    archive.set("isExpired", isExpired);
    archive.set("isPrimary", isPrimary);
    encodeText(archive, "nickName", nickName);
    encodeText(archive, "imgUrl", imgUrl);
    encodeText(archive, "profileUrl", profileUrl);
}

// The keys must match those of encodeWithCoder exactly; a renamed key would lose that field from
// archives already stored. The archive is wrapped in a Value so that the JSON getters can read it.
std::shared_ptr<ZRPassport> ZRPassport::initWithCoder(const Dictionary& archive)
{
    Value coded(archive);
    auto passport = std::make_shared<ZRPassport>();
    passport->passportId = getStringValueFromDict_Key(coded, "passportId");
    passport->userId = getLongValueFromDict_Key(coded, "userId");
    passport->platformId = getIntValueFromDict_Key(coded, "platformId");
    passport->isShared = getBoolValueFromDict_Key(coded, "isShared");
    passport->isExpired = getBoolValueFromDict_Key(coded, "isExpired");
    passport->isPrimary = getBoolValueFromDict_Key(coded, "isPrimary");
    passport->nickName = getStringValueFromDict_Key(coded, "nickName");
    passport->imgUrl = getStringValueFromDict_Key(coded, "imgUrl");
    passport->profileUrl = getStringValueFromDict_Key(coded, "profileUrl");
    return passport;
}
