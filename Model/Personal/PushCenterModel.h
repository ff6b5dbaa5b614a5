#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One message of the message centre, as the push server lists it and as the
// message-centre store keeps it. The JSON key "id" fills push_id; the
// routing fields (t, s, p, u, i, url) come from the message's "keyValue".
class PushCenterModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    std::string push_id;
    std::string title;
    std::string content;
    std::string sendDate;
    // Detail title, source path, push type, App Store link, content id and
    // web address of the screen the message opens.
    std::string t;
    std::string s;
    std::string p;
    std::string u;
    std::string i;
    std::string url;
    std::string userId;
    int32_t isRead = 0;
    int32_t isDelete = 0;
    int32_t messageType = 0;
};
