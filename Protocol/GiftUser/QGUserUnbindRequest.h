#pragma once

// Logs the phone-bound account out on the mobile-game site: a plain GET of
// "user/userlogout" with the identity cookies of the moment, whose answer
// nobody waits for.
class QGUserUnbindRequest {
public:
    static void unbind();
};
