#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class GameIndexHelper;

// What the games index's data helper tells its screen; each message goes
// out only when respondsToSelector answers yes for its name.
class GameIndexHelperDelegate : public virtual NSObjectProtocol {
public:
    virtual void listLoadFinish(GameIndexHelper&) { }
    virtual void topicLoadFinish(GameIndexHelper&) { }
    virtual void loadAllFinish(GameIndexHelper&) { }
    virtual bool isTableRefreshing() { return false; }
};
