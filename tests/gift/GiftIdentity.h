#pragma once

#include "Model/GiftUser/QGUser.h"
#include "foundation/PassportLoginState.h"

#include <optional>
#include <string>

// The user's site identities for gift tests.
namespace GiftIdentity {

// A phone-bound site account (identity 1).
inline void bindSiteAccount()
{
    QGUser::setUserInfoWithUid_skey_phone("8001", "skey-8001", "13800000000");
}

// A passport login (identity 2) with its three cookie values; logging out
// through the site identity ends it.
inline void logInWithPassport()
{
    PassportLoginState::setProvider([] { return std::optional<std::string>("90001"); });
    QGUser::PassportAccess access;
    access.tokenDictionary = [] { return Dictionary { { "ppinforvik", "info" }, { "ppmdigorvik", "mdig" }, { "pprdigorvik", "rdig" } }; };
    access.clearCurrentUser = [] { PassportLoginState::setProvider({}); };
    QGUser::setPassportAccess(std::move(access));
}

inline void forget()
{
    PassportLoginState::setProvider({});
    QGUser::setPassportAccess({});
    QGUser::resetForTesting();
}

} // namespace GiftIdentity
