#pragma once

#include "Controller/ZRSDK/ZRComment.h"

// The answer of a topic lookup ("2/topic/load"): the topic, its counts and
// the first page of its comments.
class ZRLoadResponse : public ZRBaseResponse {
public:
    explicit ZRLoadResponse(const Value& json);

    int64_t topicId = 0;
    std::optional<std::string> topicRequestKey;
    int32_t cmtSum = -1;
    int32_t shareSum = -1;
    int32_t outerCmtSum = -1;
    int32_t participationSum = -1;
    int32_t likeSum = -1;
    std::vector<std::shared_ptr<ZRComment>> comments;
};
