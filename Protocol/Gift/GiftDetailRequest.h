#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <memory>

class Gift;

// Fetches one gift ("gift/giftinfo") and refills `toBeFilledGift` in place
// from the answer's first list element (or makes it). The delegate's
// model is `toBeFilledGift` whatever the answer said; the request's
// `response` tells the outcome.
class GiftDetailRequest : public QGRequestBase {
public:
    GiftDetailRequest();

    void giftDetailWithGiftId(int64_t giftId);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::shared_ptr<Gift> toBeFilledGift;
    // Set by the detail screen; not read.
    int64_t type = 0;
};
