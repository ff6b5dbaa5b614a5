#pragma once

#include "Controller/ZRSDK/ZRComment.h"

// The answer of the replies to one comment ("2/comment/replies"), which
// lists them under "comments" like a comment list.
class ZRCommentReplyResponse : public ZRBaseResponse {
public:
    explicit ZRCommentReplyResponse(const Value& json);

    std::vector<std::shared_ptr<ZRComment>> comments;
};
