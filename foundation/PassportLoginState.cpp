/*
 * Holds the one installed provider and asks it anew on each query, so a login or logout shows at
 * once.
 */
#include "foundation/PassportLoginState.h"

namespace {

PassportLoginState::Provider& provider()
{
    static PassportLoginState::Provider installed;
    return installed;
}

std::optional<std::string> loggedInUid()
{
    // An empty std::function throws when called, hence the test first.
    return provider() ? provider()() : std::nullopt;
}

} // namespace

void PassportLoginState::setProvider(Provider newProvider)
{
    provider() = std::move(newProvider);
}

bool PassportLoginState::checkUserIsLogin()
{
    return loggedInUid().has_value();
}

std::string PassportLoginState::currentUid()
{
    return loggedInUid().value_or(std::string());
}
