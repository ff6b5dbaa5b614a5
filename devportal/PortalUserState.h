#pragma once

#include "devportal/RecordedRequest.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the portal's services keep for each user, for the full content:
// the passport's accounts, the gift site's accounts of bound phones, the
// gift codes a user grabbed or drew, the nickname set, the profile's bound
// phone, e-mail and avatar, the games subscribed, the anchors followed, and
// the feedback messages sent with the time they came. Requests of several
// server threads share it.
class PortalUserState {
public:
    struct GiftCode {
        long giftId = 0;
        std::string code;
        // "qiang" or "tao".
        std::string kind;
    };

    // An account of the passport: the number and password it logs in with,
    // and the tokens its login gives.
    struct Account {
        std::string uid;
        std::string mobile;
        std::string passwordMD5;
        std::string token;
        std::string clientKey;
    };

    // The gift site's account of a bound phone: the uid and key its
    // cookies carry.
    struct SiteAccount {
        std::string uid;
        std::string skey;
    };

    // Who sends a request, as the services know it: the passport's
    // "ppinforvik" cookie, the gift site's "uid" cookie, or the "ppinf" or
    // "uid" parameter; "" for a visitor.
    static std::string userOf(const RecordedRequest& request);

    // The code `user` holds for the gift, issuing one on the first claim;
    // `kind` ("qiang" or "tao") marks how it was come by.
    std::string claimCode(const std::string& user, long giftId, const std::string& kind);
    std::optional<std::string> heldCode(const std::string& user, long giftId) const;
    // The user's codes, the latest claim first.
    std::vector<GiftCode> giftBox(const std::string& user) const;
    // How many codes of the gift all users came by as `kind`.
    long codesClaimed(long giftId, const std::string& kind) const;

    // Keeps an account as it is (one the fixtures hold).
    void keepAccount(Account account);
    // Opens an account for `mobile` with a uid and tokens of its own;
    // nothing when the number has one.
    std::optional<Account> openAccount(const std::string& mobile, const std::string& passwordMD5);
    // The first account that passes `test`.
    std::optional<Account> findAccount(const std::function<bool(const Account&)>& test) const;

    // The site account of `phone`, opened on its first binding; binding the
    // phone again logs in to the same account.
    SiteAccount siteAccountOf(const std::string& phone);

    void setNickname(const std::string& user, const std::string& nickname);
    std::optional<std::string> nickname(const std::string& user) const;

    // Profile fields ("mobile", "email", "avatar", ...) the user changed;
    // a null value takes the field back to none.
    void setProfileField(const std::string& user, const std::string& name, const Value& value);
    std::map<std::string, Value> profileFields(const std::string& user) const;

    // The games the user subscribed ({"code", "name", "type"}), the latest
    // first; nothing while the user never changed them.
    void subscribe(const std::string& user, const Value& game);
    void unsubscribe(const std::string& user, const std::string& code);
    std::optional<std::vector<Value>> subscriptions(const std::string& user) const;

    // The anchors the user follows on the live site, the latest first;
    // nothing while the user never changed them.
    void follow(const std::string& user, const std::string& anchor, bool following, const std::vector<std::string>& before);
    std::optional<std::vector<std::string>> followedAnchors(const std::string& user) const;

    // Keeps a feedback message; answers its id.
    long addFeedback(const std::string& content, long long sentMillis);
    // When the message of `id` came; nothing for an id never sent.
    std::optional<long long> feedbackSentMillis(long id) const;

private:
    mutable std::mutex m_mutex;
    std::vector<Account> m_accounts;
    std::map<std::string, SiteAccount> m_siteAccounts;
    std::map<std::string, std::vector<GiftCode>> m_giftBoxes;
    std::map<std::string, std::string> m_nicknames;
    std::map<std::string, std::map<std::string, Value>> m_profiles;
    std::map<std::string, std::vector<Value>> m_subscriptions;
    std::map<std::string, std::vector<std::string>> m_follows;
    std::map<long, std::pair<std::string, long long>> m_feedback;
    long m_nextFeedbackId = 1001;
    unsigned m_codesIssued = 0;
};
