#pragma once

#include "foundation/Model/ModelBase.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The app's record of the passport user: the passport uid and the three
// passport cookie values ("ppinforvik", "ppmdigorvik", "pprdigorvik") that
// requests to the portal carry, with the user's live-show profile. The
// record is one dictionary for the process, kept through the class methods
// and saved in the keychain (service "kPassportUserInfo") after every
// change; an instance is the live-show profile. Main thread.
class PassportUser : public ModelBase {
public:
    static constexpr const char* keychainService = "kPassportUserInfo";
    static constexpr const char* uidKey = "kPassportUserId";

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t money = 0;
    std::optional<std::string> icon;
    int32_t masterLevel = 0;
    int32_t masterId = 0;
    int32_t fanLevel = 0;
    int32_t fanOffset = 0;
    int32_t nextFanLevel = 0;
    std::optional<std::string> masterNick;
    int32_t sign = 0;
    std::optional<std::string> cover;
    int32_t nextMasterLevel = 0;
    int32_t masterOffset = 0;
    int32_t masterNo = 0;
    int32_t jindou = 0;

    // Reads the saved record once per process (moving a copy an earlier
    // version left in user defaults into the keychain).
    static void loadUserInfoFromKeychain();
    // A non-empty uid.
    static bool checkUserIsLogin();
    // Nothing before any login.
    static std::optional<std::string> currentUid();
    // Exactly the three cookie names; "" for a missing value.
    static Dictionary currentTokenDictionary();
    static std::shared_ptr<PassportUser> currentShowUserInfo();

    // The one writer: a null token dictionary changes nothing (the record is
    // still saved).
    static void setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo(const std::optional<std::string>& uid, const Value& tokens, const std::shared_ptr<PassportUser>& profile);
    static void setUserInfoWithPassportUid(const std::string& uid);
    static void setUserInfoWithPassportToken(const Value& tokens);
    static void setUserInfoWithShowUserInfo(const std::shared_ptr<PassportUser>& profile);
    // Blanks the uid and the three values; the profile stays.
    static void clearCurrentUser();

    static constexpr const char* cookieNames[] = { "ppinforvik", "ppmdigorvik", "pprdigorvik" };

private:
    static Value& session();
    static void save();
};
