/*
 * Keeps one set of login callbacks for the whole process, created on first use and shared by
 * reference, so providers installed through it are seen by later callers.
 */
#include "Controller/FrontPage/ActivityLoginState.h"

ActivityLoginState& ActivityLoginState::shared()
{
    static ActivityLoginState state;
    return state;
}

std::vector<std::string> ActivityLoginState::missingProviders() const
{
    // An empty std::function tests false; names are listed in the order checked.
    std::vector<std::string> missing;
    auto check = [&](const auto& provider, const char* name) {
        if (!provider)
            missing.emplace_back(name);
    };
    check(checkUserIsLogin, "checkUserIsLogin");
    check(currentTokenDictionary, "currentTokenDictionary");
    check(masterNick, "masterNick");
    check(money, "money");
    check(goToLoginViewController, "goToLoginViewController");
    return missing;
}
