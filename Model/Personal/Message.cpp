/*
 * Registers the properties of a conversation line and builds lines in code, with no JSON involved.
 */
#include "Model/Personal/Message.h"

const ModelClass& Message::classInfo()
{
    static const ModelClass& info = ModelClass::define<Message, ModelBase>("Message", {
        ModelProperty::make("icon", &Message::icon),
        ModelProperty::make("time", &Message::time),
        ModelProperty::make("content", &Message::content),
        ModelProperty::make("type", &Message::type),
        ModelProperty::make("createDate", &Message::createDate),
        ModelProperty::make("replyDate", &Message::replyDate),
        ModelProperty::make("status", &Message::status),
    });
    return info;
}

// Sets three fields and leaves the rest at their defaults, so icon, createDate and replyDate are
// empty and status is 0 in the result.
std::shared_ptr<Message> Message::create(std::string time, std::string content, bool type)
{
    auto message = std::make_shared<Message>();
    message->time = std::move(time);
    message->content = std::move(content);
    message->type = type;
    return message;
}
