/*
 * Keeps per-user state in memory, in maps keyed by user, phone or message id, and lives only as
 * long as the object. A route typically gets its key from userOf and passes it to the other
 * methods. Each of those takes the one mutex for its whole body and returns copies, so no caller
 * holds a reference into the maps. The mutex is not recursive: a method that holds it must not
 * call another that locks it.
 */
#include "devportal/PortalUserState.h"

#include <algorithm>

// Cookies win over parameters, and for each parameter the query is tried before the body. An empty
// value counts as absent, so an empty "ppinforvik" cookie still lets "uid" name the user.
std::string PortalUserState::userOf(const RecordedRequest& request)
{
    for (const char* cookie : { "ppinforvik", "uid" }) {
        if (auto value = request.cookie(cookie); !value.empty())
            return value;
    }
    for (const char* parameter : { "ppinf", "uid" }) {
        if (auto value = request.queryValue(parameter); !value.empty())
            return value;
        if (auto value = request.bodyField(parameter); value && !value->empty())
            return *value;
    }
    return {};
}

// A user holds at most one code per gift. A repeated claim returns the first code and keeps its
// first kind, even when asked with the other one.
std::string PortalUserState::claimCode(const std::string& user, long giftId, const std::string& kind)
{
    std::lock_guard lock(m_mutex);
    auto& box = m_giftBoxes[user];
    auto held = std::find_if(box.begin(), box.end(), [&](const GiftCode& code) { return code.giftId == giftId; });
    if (held != box.end())
        return held->code;
    static constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // The counter makes each issue start from a different seed; unsigned arithmetic wraps, so
    // overflow is harmless. The first code issued, for gift 7, starts at 2654435768.
    unsigned seed = ++m_codesIssued * 2654435761u + static_cast<unsigned>(giftId);
    std::string code = kind == "tao" ? "TAO" : "QG";
    // The letter comes from the upper bits of the seed, and the "- 1" leaves out the string's
    // closing zero, giving 32 choices. For the seed 2654435768, the shift gives 40503, and 40503 %
    // 32 is 23, the letter Z.
    for (int letter = 0; letter < 10; ++letter, seed = seed * 1103515245u + 12345u)
        code += kLetters[(seed >> 16) % (sizeof kLetters - 1)];
    box.insert(box.begin(), GiftCode { giftId, code, kind });
    return code;
}

std::optional<std::string> PortalUserState::heldCode(const std::string& user, long giftId) const
{
    std::lock_guard lock(m_mutex);
    auto box = m_giftBoxes.find(user);
    if (box == m_giftBoxes.end())
        return std::nullopt;
    for (const auto& code : box->second) {
        if (code.giftId == giftId)
            return code.code;
    }
    return std::nullopt;
}

std::vector<PortalUserState::GiftCode> PortalUserState::giftBox(const std::string& user) const
{
    std::lock_guard lock(m_mutex);
    auto box = m_giftBoxes.find(user);
    return box == m_giftBoxes.end() ? std::vector<GiftCode> {} : box->second;
}

long PortalUserState::codesClaimed(long giftId, const std::string& kind) const
{
    std::lock_guard lock(m_mutex);
    long count = 0;
    // Since a box has one code per gift, this is also the number of users who came by the gift in
    // this way.
    for (const auto& [user, box] : m_giftBoxes)
        count += std::count_if(box.begin(), box.end(), [&](const GiftCode& code) { return code.giftId == giftId && code.kind == kind; });
    return count;
}

void PortalUserState::setNickname(const std::string& user, const std::string& nickname)
{
    std::lock_guard lock(m_mutex);
    m_nicknames[user] = nickname;
}

std::optional<std::string> PortalUserState::nickname(const std::string& user) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_nicknames.find(user);
    return found == m_nicknames.end() ? std::nullopt : std::optional(found->second);
}

long PortalUserState::addFeedback(const std::string& content, long long sentMillis)
{
    std::lock_guard lock(m_mutex);
    long id = m_nextFeedbackId++;
    m_feedback[id] = { content, sentMillis };
    return id;
}

std::optional<long long> PortalUserState::feedbackSentMillis(long id) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_feedback.find(id);
    return found == m_feedback.end() ? std::nullopt : std::optional(found->second.second);
}

void PortalUserState::setProfileField(const std::string& user, const std::string& name, const Value& value)
{
    std::lock_guard lock(m_mutex);
    // A null is stored like any other value, so profileFields can tell a field taken back from one
    // never changed.
    m_profiles[user][name] = value;
}

std::map<std::string, Value> PortalUserState::profileFields(const std::string& user) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_profiles.find(user);
    return found == m_profiles.end() ? std::map<std::string, Value> {} : found->second;
}

void PortalUserState::subscribe(const std::string& user, const Value& game)
{
    std::lock_guard lock(m_mutex);
    auto& games = m_subscriptions[user];
    std::string code = game["code"].stringValue();
    // Dropping the held entry first keeps codes unique and moves the game to the front: [A, B]
    // with B subscribed again becomes [B, A], with B's new data.
    std::erase_if(games, [&](const Value& held) { return held["code"].stringValue() == code; });
    games.insert(games.begin(), game);
}

void PortalUserState::unsubscribe(const std::string& user, const std::string& code)
{
    std::lock_guard lock(m_mutex);
    // The subscript creates an empty list for a new user on purpose of the result: from then on
    // subscriptions gives an empty list, not nullopt.
    std::erase_if(m_subscriptions[user], [&](const Value& held) { return held["code"].stringValue() == code; });
}

std::optional<std::vector<Value>> PortalUserState::subscriptions(const std::string& user) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_subscriptions.find(user);
    return found == m_subscriptions.end() ? std::nullopt : std::optional(found->second);
}

void PortalUserState::keepAccount(Account account)
{
    std::lock_guard lock(m_mutex);
    m_accounts.push_back(std::move(account));
}

std::optional<PortalUserState::Account> PortalUserState::openAccount(const std::string& mobile, const std::string& passwordMD5)
{
    std::lock_guard lock(m_mutex);
    if (std::any_of(m_accounts.begin(), m_accounts.end(), [&](const Account& account) { return account.mobile == mobile; }))
        return std::nullopt;
    // Apart from the uids the fixtures name.
    std::string uid = std::to_string(300100 + m_accounts.size());
    // The uid counts on accounts never being removed, or a size could recur. Kept accounts count
    // too: after two of them, the next uid is 300102 and its token "ppinf-300102".
    Account account { uid, mobile, passwordMD5, "ppinf-" + uid, "ck-" + uid };
    m_accounts.push_back(account);
    return account;
}

PortalUserState::SiteAccount PortalUserState::siteAccountOf(const std::string& phone)
{
    std::lock_guard lock(m_mutex);
    auto held = m_siteAccounts.find(phone);
    if (held != m_siteAccounts.end())
        return held->second;
    // Apart from the uid the fixtures' binding gives.
    std::string number = std::to_string(6001 + m_siteAccounts.size());
    // The number grows with each new phone, as entries are never removed: the first gets
    // "site-6001" and "skey-6001".
    SiteAccount account { "site-" + number, "skey-" + number };
    m_siteAccounts.emplace(phone, account);
    return account;
}

// The test runs while the mutex is held, so it must not call back into this object, or the thread
// would lock up.
std::optional<PortalUserState::Account> PortalUserState::findAccount(const std::function<bool(const Account&)>& test) const
{
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(m_accounts.begin(), m_accounts.end(), test);
    return found == m_accounts.end() ? std::nullopt : std::optional(*found);
}

void PortalUserState::follow(const std::string& user, const std::string& anchor, bool following, const std::vector<std::string>& before)
{
    std::lock_guard lock(m_mutex);
    // The list given as before seeds the user's follows on the first change only; later calls
    // ignore it. From [a, b], following b gives [b, a], and then unfollowing a gives [b].
    auto held = m_follows.try_emplace(user, before).first;
    std::erase(held->second, anchor);
    if (following)
        held->second.insert(held->second.begin(), anchor);
}

std::optional<std::vector<std::string>> PortalUserState::followedAnchors(const std::string& user) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_follows.find(user);
    return found == m_follows.end() ? std::nullopt : std::optional(found->second);
}
