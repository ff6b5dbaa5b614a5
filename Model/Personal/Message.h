#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

// One line of the feedback conversation.
class Message : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    static std::shared_ptr<Message> create(std::string time, std::string content, bool type);

    std::string icon;
    // "yyyy-MM-dd HH:mm:ss" for the user's lines and the greeting, the
    // server's text for replies.
    std::string time;
    std::string content;
    // Written by the service side.
    bool type = false;
    std::string createDate;
    std::string replyDate;
    int32_t status = 0;
};
