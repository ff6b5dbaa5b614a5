#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

class StrategyDetailInfo;

// Asks the portal for gifts of a zone's game ("type" "1") or for a zone of
// a game that has none ("type" "0"). Silent; the reply, whose "success"
// says whether the ask was taken, is handed over as it came.
class AskStrategyOrGiftRequest : public RequestBase {
public:
    AskStrategyOrGiftRequest();
    void requestStrategyOrGift(const StrategyDetailInfo& zone);
    // Sends nothing and answers false for a code of 0 or less or an empty
    // name.
    bool requestStrategy_gameName(int64_t gameCode, const std::string& gameName);

private:
    void ask(int64_t gameCode, const char* type, const std::string& gameName);
};
