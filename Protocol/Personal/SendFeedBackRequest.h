#pragma once

#include "Protocol/Personal/FeedbackRequest.h"

#include <optional>
#include <string>

// Posts one feedback message ("rest/sp/feedback"); the answer's "id" is the
// id the portal gave it. The answer is archived under "catchID".
class SendFeedBackRequest : public FeedbackRequest {
public:
    static constexpr const char* kCacheKey = "catchID";

    // "channel", "contact" and "preId" are left out when missing or empty.
    void sendFeedBackMessageToServer_channel_contact_content_preId(const std::string& version, const std::optional<std::string>& channel,
        const std::optional<std::string>& contact, const std::string& content, const std::optional<std::string>& preId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The "id" of the archived answer; null when none is archived.
    Value getCatchId() const;
};
