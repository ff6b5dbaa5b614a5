#pragma once

#include "Controller/ZRSDK/ZRComment.h"

// The answer of a comment list ("2/topic/comments").
class ZRCommentListResponse : public ZRBaseResponse {
public:
    explicit ZRCommentListResponse(const Value& json);

    std::vector<std::shared_ptr<ZRComment>> comments;
};
