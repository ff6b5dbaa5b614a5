#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>

class PCDetailModel;

// The detail of one PC game from the content API ("rest/cont/popgame/<code>"):
// the game's facts with its news, live, video and picture lists. An answer
// that gives a detail is archived under the game code, so that the page opened
// again shows it at once; an answer without one keeps the archive as it was.
class PCGameDetailRequest : public RequestBase {
public:
    PCGameDetailRequest();

    void getPCGameDetailRequest(int32_t code);
    // The archived detail of the game, or none.
    std::shared_ptr<PCDetailModel> getPCGameDetailCache(int32_t code) const;
    // None without "result"."gameInfo".
    static std::shared_ptr<PCDetailModel> praseData(const Value& answer);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    int32_t gameCode = 0;
};
