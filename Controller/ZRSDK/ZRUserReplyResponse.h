#pragma once

#include "Controller/ZRSDK/ZRUserReply.h"

// The answer of the user-replies request ("2/user/replies").
class ZRUserReplyResponse : public ZRBaseResponse {
public:
    explicit ZRUserReplyResponse(const Value& json);

    std::vector<std::shared_ptr<ZRUserReply>> userReplies;
};
