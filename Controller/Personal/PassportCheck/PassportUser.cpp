/*
 * Keeps the login values and the live-show profile in one dictionary and mirrors it as JSON in the
 * keychain. The public readers and writers load the saved record first, so no caller has to. The
 * setters for uid, tokens and profile each replace one part and pass the current other parts to
 * the shared writer, which updates the dictionary and saves it whole. Logging out blanks the login
 * values directly and then saves too.
 */
#include "Controller/Personal/PassportCheck/PassportUser.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

bool s_loaded = false;

// Looks in the keychain first; user defaults are consulted only when it holds no data. A keychain
// record that can't be parsed gives null and doesn't fall back to the older copy.
Value savedRecord()
{
    Bytes data = Keychain::attribute(PassportUser::keychainService, PassportUser::keychainService, Keychain::valueData).asBytes();
    if (!data.empty())
        return JSON::parseOrNull(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // An earlier version kept the record in user defaults.
    auto defaults = NSUserDefaults::standardUserDefaults();
    Value old = defaults->objectForKey(PassportUser::keychainService);
    if (!old.isDictionary())
        return {};
    // The old copy is removed only if it could be turned into JSON; otherwise it stays for the
    // next start.
    if (auto text = JSON::write(old)) {
        Keychain::setAttribute(PassportUser::keychainService, PassportUser::keychainService, Keychain::valueData, Value(Bytes(text->begin(), text->end())));
        defaults->removeObjectForKey(PassportUser::keychainService);
    }
    return old;
}

}

const ModelClass& PassportUser::classInfo()
{
    static const ModelClass& info = ModelClass::define<PassportUser, ModelBase>("PassportUser", {
        ModelProperty::make("money", &PassportUser::money),
        ModelProperty::make("icon", &PassportUser::icon),
        ModelProperty::make("masterLevel", &PassportUser::masterLevel),
        ModelProperty::make("masterId", &PassportUser::masterId),
        ModelProperty::make("fanLevel", &PassportUser::fanLevel),
        ModelProperty::make("fanOffset", &PassportUser::fanOffset),
        ModelProperty::make("nextFanLevel", &PassportUser::nextFanLevel),
        ModelProperty::make("masterNick", &PassportUser::masterNick),
        ModelProperty::make("sign", &PassportUser::sign),
        ModelProperty::make("cover", &PassportUser::cover),
        ModelProperty::make("nextMasterLevel", &PassportUser::nextMasterLevel),
        ModelProperty::make("masterOffset", &PassportUser::masterOffset),
        ModelProperty::make("masterNo", &PassportUser::masterNo),
        ModelProperty::make("jindou", &PassportUser::jindou),
    });
    return info;
}

const ModelKeyMap* PassportUser::dictionaryMap() const
{
    // Ties the record's key "jinbi" to the field money. The shared writer spells out the same key,
    // so the two must change together.
    static const ModelKeyMap map { { "jinbi", "money" } };
    return &map;
}

// Starts as an empty dictionary and doesn't load by itself: use it only after
// loadUserInfoFromKeychain, or saved values are missed.
Value& PassportUser::session()
{
    static Value record = Value::dictionary();
    return record;
}

void PassportUser::loadUserInfoFromKeychain()
{
    if (s_loaded)
        return;
    // Set before reading, so the lookup happens once even when nothing was saved.
    s_loaded = true;
    Value saved = savedRecord();
    // Copies every saved key, including ones this class doesn't know; save then writes them back
    // unchanged.
    for (const auto& [key, value] : saved.asDictionary())
        session().set(key, value);
}

// Replaces the whole keychain entry. If the dictionary can't be written as JSON, the earlier entry
// stays.
void PassportUser::save()
{
    if (auto text = JSON::write(session()))
        Keychain::setAttribute(keychainService, keychainService, Keychain::valueData, Value(Bytes(text->begin(), text->end())));
}

bool PassportUser::checkUserIsLogin()
{
    loadUserInfoFromKeychain();
    const Value& uid = session()[uidKey];
    // Logging out stores "" instead of removing the key, so presence alone doesn't prove a login.
    return uid.isString() && !uid.asString().empty();
}

std::optional<std::string> PassportUser::currentUid()
{
    loadUserInfoFromKeychain();
    const Value& uid = session()[uidKey];
    // Null means that no uid was ever recorded; after a logout the result is "", not nullopt.
    if (uid.isNull())
        return std::nullopt;
    return uid.stringValue();
}

Dictionary PassportUser::currentTokenDictionary()
{
    loadUserInfoFromKeychain();
    Dictionary tokens;
    for (const char* name : cookieNames)
        tokens.set(name, session()[name].stringValue());
    return tokens;
}

std::shared_ptr<PassportUser> PassportUser::currentShowUserInfo()
{
    loadUserInfoFromKeychain();
    auto profile = std::make_shared<PassportUser>();
    // The record holds the profile under its JSON keys; read them back by
    // field, so that the session's own keys are left out.
    profile->setAttributesWithDictionary(session());
    return profile;
}

void PassportUser::setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(const std::optional<std::string>& uid, const Value& tokens, const std::shared_ptr<PassportUser>& profile)
{
    loadUserInfoFromKeychain();
    // Null tokens skip the uid and the profile as well. The setters below pass a real dictionary,
    // even if its values are "", to get past this check.
    if (!tokens.isNull()) {
        // An absent uid is stored as "": setting tokens before any login therefore turns
        // currentUid from nullopt into "".
        session().set(uidKey, uid.value_or(""));
        for (const char* name : cookieNames)
            session().set(name, tokens[name].stringValue());
        if (profile) {
            // Numbers are written even when 0, but the three texts only when set. A profile with
            // money 50 and no masterNick stores "jinbi" as 50 and leaves the saved nickname alone.
            Value fields = Value::dictionary({ { "jinbi", profile->money }, { "masterLevel", profile->masterLevel }, { "masterId", profile->masterId },
                { "fanLevel", profile->fanLevel }, { "fanOffset", profile->fanOffset }, { "nextFanLevel", profile->nextFanLevel }, { "sign", profile->sign },
                { "nextMasterLevel", profile->nextMasterLevel }, { "masterOffset", profile->masterOffset }, { "masterNo", profile->masterNo }, { "jindou", profile->jindou } });
            for (auto [name, text] : { std::pair { "icon", &profile->icon }, std::pair { "masterNick", &profile->masterNick }, std::pair { "cover", &profile->cover } }) {
                if (*text)
                    fields.set(name, **text);
            }
            for (const auto& [key, value] : fields.asDictionary())
                session().set(key, value);
        }
    }
    save();
}

void PassportUser::setUserInfoWithPassportUid(const std::string& uid)
{
    setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(uid, Value(currentTokenDictionary()), currentShowUserInfo());
}

void PassportUser::setUserInfoWithPassportToken(const Value& tokens)
{
    setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(currentUid(), tokens, currentShowUserInfo());
}

void PassportUser::setUserInfoWithShowUserInfo(const std::shared_ptr<PassportUser>& profile)
{
    setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(currentUid(), Value(currentTokenDictionary()), profile);
}

// Blanks the values in place without the shared writer, so the profile keys aren't touched and the
// next login starts from them.
void PassportUser::clearCurrentUser()
{
    loadUserInfoFromKeychain();
    session().set(uidKey, "");
    for (const char* name : cookieNames)
        session().set(name, "");
    save();
}
