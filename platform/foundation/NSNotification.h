#pragma once

#include "platform/foundation/Value.h"

#include <string>

// What NSNotificationCenter delivers: a name, the object that posted it (a
// tag compared by address, may be null) and optional details. It keeps the
// platform's prefix because the player engine has a `Notification` of its own.
struct NSNotification {
    std::string name;
    const void* object = nullptr;
    Value userInfo;
};
