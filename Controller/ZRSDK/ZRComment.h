#pragma once

#include "Controller/ZRSDK/ZRAttachment.h"
#include "Controller/ZRSDK/ZRPassport.h"

// A comment of the comment service. The comments it quotes or answers are
// listed in `comments` and also linked in order through `nextCmt`: this
// comment's nextCmt is the first of them, each one's nextCmt the next; the
// last keeps the link its own quotes gave it.
class ZRComment : public ZRBaseResponse {
public:
    explicit ZRComment(const Value& json);

    int64_t commentId = 0;
    // Milliseconds since 1970.
    int64_t createTime = 0;
    int32_t supportCount = -1;
    int32_t opposeCount = -1;
    int32_t replyCount = -1;
    std::optional<std::string> content;
    std::optional<std::string> from;
    std::shared_ptr<ZRPassport> passport;
    std::optional<std::string> commentRequestKey;
    std::vector<std::shared_ptr<ZRComment>> comments;
    // Nothing unless "attachments" is an array.
    std::optional<std::vector<std::shared_ptr<ZRAttachment>>> attachments;
    std::shared_ptr<ZRComment> nextCmt;
};
