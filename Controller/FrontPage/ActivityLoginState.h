#pragma once

#include "platform/foundation/Value.h"

#include <functional>
#include <string>
#include <vector>

// What the web activity page asks of the login state: whether somebody is
// logged in, the three passport cookie tokens, the live-show nickname and
// gold of the current user, and the login screen. The my-area feature
// installs the providers at start-up; without them nobody is logged in.
struct ActivityLoginState {
    std::function<bool()> checkUserIsLogin;
    // "ppinforvik", "ppmdigorvik" and "pprdigorvik" to their values.
    std::function<Dictionary()> currentTokenDictionary;
    std::function<std::string()> masterNick;
    std::function<int()> money;
    std::function<void()> goToLoginViewController;

    static ActivityLoginState& shared();
    bool isLoggedIn() const { return checkUserIsLogin && checkUserIsLogin(); }
    // The names of the providers nobody installed.
    std::vector<std::string> missingProviders() const;
};
