#pragma once

#include "Controller/ZRSDK/ZRBaseResponse.h"

// The answer of a comment post. The service's post answer carries nothing
// this client reads, so the id stays 0 unless a caller sets it.
class ZRSubmitResponse : public ZRBaseResponse {
public:
    using ZRBaseResponse::ZRBaseResponse;

    int32_t commentId = 0;
};
