#pragma once

#include "foundation/Protocol/RequestBase.h"

class StrategyDetailInfo;

// Whether this device already asked for gifts of a zone's game: the reply's
// "success". Silent; the reply is handed over as it came.
class IsAskStrategyOrGiftRequest : public RequestBase {
public:
    IsAskStrategyOrGiftRequest();
    void requestIsAskStrategyOrGiftState(const StrategyDetailInfo& zone);
};
