/*
 * Registers the room id, node address, port and token of a chat room as model properties, each
 * under its field's own name.
 */
#include "Model/Video/ChatRoomDetail.h"

const ModelClass& ChatRoomDetail::classInfo()
{
    static const ModelClass& info = ModelClass::define<ChatRoomDetail, ModelBase>("ChatRoomDetail", {
        ModelProperty::make("chatRoomId", &ChatRoomDetail::chatRoomId),
        ModelProperty::make("chatNodePort", &ChatRoomDetail::chatNodePort),
        ModelProperty::make("chatNodeIp", &ChatRoomDetail::chatNodeIp),
        ModelProperty::make("token", &ChatRoomDetail::token),
    });
    return info;
}
