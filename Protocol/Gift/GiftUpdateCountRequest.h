#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>

// Today's gift figures of one API game kind ("gift/publicGiftCount"): the
// result's model is a GiftUpdateCount, or nothing for a failed envelope or
// one without "data". No failure toast.
class GiftUpdateCountRequest : public QGRequestBase {
public:
    GiftUpdateCountRequest();

    void requestCountWithGameType(int64_t gameType);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
