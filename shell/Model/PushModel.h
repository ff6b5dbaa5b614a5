#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

// One routing request: which screen to open (pushType, the route types of
// PushAndSchemeManager) and what to show in it. Built from a push payload,
// a link of the app's scheme or a push-centre message.
class PushModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    // "t" title, "p" route type, "i" content id, "s" source path.
    const ModelKeyMap* dictionaryMap() const override;
    bool isParamsRight() const { return true; }

    // The request a push payload (the notification's user info) asks for,
    // marked as a push: a payload with "URL" is a web push (type 0) for that
    // address, trimmed; otherwise the fields come from "p", "i", "t" and
    // "s", an App Store push (40007) taking its address from "u", its title
    // from "n" and its gift type from "t", a version push (40002) its
    // address from "i". The alert text is not read here. Nothing, with a
    // log line, for a payload that is not a dictionary, has no route type,
    // or holds a value of the wrong kind: a route type or id that is not a
    // whole number in range, a text that is a list, dictionary or boolean,
    // or an address that is not a web address.
    static std::shared_ptr<PushModel> createWithPushPayload(const Value& payload);

    // An http or https address with a host: what a route may open in a web
    // page or the App Store sheet.
    static bool isWebAddress(const std::string& address);

    int32_t pushType = 0;
    int64_t detailId = 0;
    std::string detailTitle;
    std::string source;
    std::string url;
    std::string content;
    int32_t giftType = 0;
    bool isPush = false;
    int32_t localTag = 0;
    // An app link that opens a screen directly, kept until the launch.
    std::string appLink;
};
