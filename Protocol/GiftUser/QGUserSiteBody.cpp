/*
 * Turns a set of fields into a scrambled request body, reusing the grab's XOR step with a key and
 * filler of its own.
 */
#include "Protocol/GiftUser/QGUserSiteBody.h"

#include "Protocol/Gift/GiftQiangRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

#include <cstdio>

std::optional<Bytes> QGUserSiteBody::scrambled(const Value& fields)
{
    const auto& settings = ServiceSettings::shared();
    std::string key = settings.string("siteBodyKey");
    std::string filler = settings.string("siteBodyKeyFiller");
    std::string base64 = base64Encode(JSON::write(fields, true).value_or(std::string()));
    // There is no body without a key, or when the text is shorter than the key: 10 characters
    // against a key of 16 give nullopt.
    if (key.empty() || base64.size() < key.size())
        return std::nullopt;
    return GiftQiangRequest::scrambledBody(base64, key, filler.empty() ? ' ' : filler[0]);
}

// Rounds to whole seconds, so 99.6 gives "100".
std::string QGUserSiteBody::timeText(double now)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0lf", now);
    return text;
}
