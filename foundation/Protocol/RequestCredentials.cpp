/*
 * Keeps the one credentials object that the request layer reads through current(), with an
 * in-memory placeholder until install() is given a real one.
 */
#include "foundation/Protocol/RequestCredentials.h"

namespace {

// Stands in until the app shell installs the real credentials: no id, an
// unconfirmed flag kept in memory, empty credentials.
class NoCredentials final : public RequestCredentials {
public:
    std::string currentUid() override { return m_uid; }
    void setCurrentUid(const std::string& uid) override
    {
        m_uid = uid;
        m_confirmed = true;
    }
    bool isActivateSuccess() override { return m_confirmed; }
    void setIsActivateSuccess(bool success) override { m_confirmed = success; }
    std::string generateUidWithKey_encryptString_Uid(std::string& key, std::string& encryptString, const std::string& uid) override
    {
        key.clear();
        encryptString.clear();
        return uid;
    }
    std::string connectionUserAgent() override { return {}; }

private:
    std::string m_uid;
    bool m_confirmed = false;
};

std::shared_ptr<RequestCredentials>& installed()
{
    static auto* credentials = new std::shared_ptr<RequestCredentials>(std::make_shared<NoCredentials>());
    return *credentials;
}

} // namespace

void RequestCredentials::install(std::shared_ptr<RequestCredentials> credentials)
{
    // A null pointer puts back a new placeholder, so current() has an object to dereference; the
    // id and flag of the replaced object are not carried over.
    installed() = credentials ? std::move(credentials) : std::make_shared<NoCredentials>();
}

RequestCredentials& RequestCredentials::current()
{
    // The next install() may destroy this object, so ask again instead of keeping the reference.
    return *installed();
}
