#pragma once

#include "Controller/ZRSDK/ZRBaseResponse.h"

// Where a topic comes from, inside a user reply. Its keys are camel case,
// unlike the service's other keys.
class ZRTopicSource : public ZRBaseResponse {
public:
    explicit ZRTopicSource(const Value& json);

    std::optional<std::string> isvName;
    std::optional<std::string> topicTitle;
    std::optional<std::string> topicUrl;
};
