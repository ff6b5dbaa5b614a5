#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <string>
#include <vector>

class HyAdPosition;

// Fetches the ad-position table from the content API and keeps the whole
// reply in user defaults ("kHyAdPosition"); the delegate hears a success
// without a result.
class HyAdPositionRequest : public RequestBase {
public:
    void getHyAdPositionRequest();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    // The stored table's rows; none when nothing is stored.
    static std::vector<std::shared_ptr<HyAdPosition>> getHyAdPosition();
    // Each given position id that the table lists, to the decimal text of
    // its row's sequence (the last matching row wins).
    static Dictionary getHyAdPosition(const std::vector<std::string>& positionIds);
};
