#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <optional>

// Fetches the texts and intervals of the local reminders from the push
// server, silently, and archives the reply under "LocalPush". The delegate
// receives the settings (parseData) as the result's value:
// "GoodFeedback" and "NotLogin" (the item's "keyValue"."time") with their
// "_text" entries, "GIFT" and "ACT_CENTER" (texts).
class LocalPush : public RequestBase {
public:
    void getLocalPushSetting();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // An empty dictionary for a reply without items.
    Dictionary parseData(const Value& reply) const;
    // The archived reply's settings; nothing when none is archived.
    std::optional<Dictionary> getLocalPushSettingCache() const;
};
