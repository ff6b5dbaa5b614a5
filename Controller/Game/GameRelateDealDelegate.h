#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <memory>
#include <vector>

class ModelBase;

// The owner of a game-related bar: told once per start of the offers to
// show, in order.
class GameRelateDealDelegate : public virtual NSObjectProtocol {
public:
    virtual void GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers) = 0;
};
