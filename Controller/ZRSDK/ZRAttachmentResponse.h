#pragma once

#include "Controller/ZRSDK/ZRBaseResponse.h"

// The answer of an attachment upload: where the file now lives.
class ZRAttachmentResponse : public ZRBaseResponse {
public:
    explicit ZRAttachmentResponse(const Value& json);

    std::optional<std::string> url;
};
