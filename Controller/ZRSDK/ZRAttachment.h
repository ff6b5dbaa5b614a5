#pragma once

#include "Controller/ZRSDK/ZRBaseResponse.h"

// A picture or file attached to a comment.
class ZRAttachment : public ZRBaseResponse {
public:
    explicit ZRAttachment(const Value& json);

    int32_t type = -1;
    std::optional<std::string> url;
    std::optional<std::string> description;
};
