#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// Where a chat room is reached, with the access token its server issued.
class ChatRoomDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string chatRoomId;
    int64_t chatNodePort = 0;
    std::string chatNodeIp;
    std::string token;
};
