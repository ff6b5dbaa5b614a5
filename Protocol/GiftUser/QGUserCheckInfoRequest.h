#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>

// Asks the mobile-game site whether it accepts the user's identity:
// "user/passport" for a passport login, "user/getuserinfo" for a
// phone-bound account, with that identity's cookies. The delegate's result
// is the envelope, whose success says yes.
class QGUserCheckInfoRequest : public QGRequestBase {
public:
    QGUserCheckInfoRequest();

    // False, with nothing sent, when the user has no site identity.
    bool checkInfo();

    // The caller's tag of what to do after the answer; not sent.
    int64_t nextAction = 0;
};
