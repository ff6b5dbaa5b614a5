/*
 * Makes a conversation a model list that adds no properties and holds Message objects.
 */
#include "Model/Personal/MessageList.h"

#include "Model/Personal/Message.h"

const ModelClass& MessageList::classInfo()
{
    static const ModelClass& info = ModelClass::define<MessageList, ModelList>("MessageList", {});
    return info;
}

const ModelClass& MessageList::elementClass() const
{
    return Message::classInfo();
}
