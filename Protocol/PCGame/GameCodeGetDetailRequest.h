#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>

// What the portal holds about a batch of games (their strategy zones,
// PC-game records, live and recommendation flags, subscriber counts),
// asked by part flags whose set depends on the request type. Silent.
//
// The delegate's result, by type:
// - 0: value {"strategy": {code: the zone object as it came, or "0" for
//   no zone}, "live": {code: "1"}, "gameRec": {code: "1"}};
// - 1: the same, "strategy" holding {code: "1"} for games that have one;
// - 2: value {code: {"gameRec": "1" when recommended}} for every game that
//   has any part, with its models under modelsByKey "<code>/strategy"
//   (StrategyBasicInfo, isHasLive set when the game is live),
//   "<code>/popgame" (PCGameModel) and "<code>/activity" (ActivityListModel).
// Other types give no value.
class GameCodeGetDetailRequest : public RequestBase {
public:
    GameCodeGetDetailRequest();

    void setWithGameCodes_WithRequeType(const Value& gameCodes, int32_t type);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    // The parse of an answer's "result" object by type, as above.
    static RequestResult parse(const Value& result, int32_t type);

    int32_t requestType = 0;
};
