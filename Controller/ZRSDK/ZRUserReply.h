#pragma once

#include "Controller/ZRSDK/ZRComment.h"
#include "Controller/ZRSDK/ZRTopicSource.h"

// One entry of the replies to a user: the topic it stands in and the
// comments of the exchange.
class ZRUserReply : public ZRBaseResponse {
public:
    explicit ZRUserReply(const Value& json);

    std::shared_ptr<ZRTopicSource> source;
    std::vector<std::shared_ptr<ZRComment>> comments;
    int64_t topicId = 0;
};
