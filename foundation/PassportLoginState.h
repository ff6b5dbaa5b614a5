#pragma once

#include <functional>
#include <optional>
#include <string>

// What the foundation asks of the login state that the my-area subsystem
// keeps (its passport user manager): whether a user is logged in, and the
// passport user id. That subsystem sits above the foundation, so the app
// installs the provider at start-up; until then nobody is logged in.
// Main thread.
class PassportLoginState {
public:
    // The passport user id while a user is logged in; nothing otherwise.
    using Provider = std::function<std::optional<std::string>()>;

    static void setProvider(Provider provider);
    static bool checkUserIsLogin();
    // "" while nobody is logged in.
    static std::string currentUid();
};
