/*
 * Fills a path format with escaped values and sends it as a GET to the live site. The passport
 * cookies come from one provider shared by all requests, which has to be set before they can name
 * a user.
 */
#include "Protocol/Video/LiveSiteRequest.h"

#include "platform/foundation/URLEncoding.h"
#include "platform/net/ServiceSettings.h"

namespace {

LiveSiteRequest::PassportCookies& provider()
{
    static LiveSiteRequest::PassportCookies cookies;
    return cookies;
}

} // namespace

void LiveSiteRequest::setPassportCookieProvider(PassportCookies cookies)
{
    provider() = std::move(cookies);
}

std::vector<std::string> LiveSiteRequest::passportValues()
{
    // Calling an empty std::function throws, hence the test. The provider is asked anew each time,
    // so a login or logout shows in the next request.
    Dictionary cookies = provider() ? provider()() : Dictionary {};
    return { cookies["ppinforvik"].stringValue(), cookies["ppmdigorvik"].stringValue(), cookies["pprdigorvik"].stringValue() };
}

std::string LiveSiteRequest::fill(const std::string& pathFormat, const std::vector<std::string>& values)
{
    std::string path;
    size_t next = 0;
    size_t start = 0;
    // The search runs over the format, not the built path, so a "%@" inside a value is not filled
    // again. Spare placeholders vanish and spare values are ignored: "a=%@&b=%@" with only "7"
    // gives "a=7&b=".
    for (size_t at = pathFormat.find("%@"); at != std::string::npos; at = pathFormat.find("%@", start)) {
        path += pathFormat.substr(start, at - start);
        if (next < values.size())
            path += URLEncoding::encodeComponent(values[next++]);
        start = at + 2;
    }
    return path + pathFormat.substr(start);
}

void LiveSiteRequest::startLiveSiteRequest(const std::string& pathFormat, const std::vector<std::string>& values)
{
    requestUrl = URLEncoding::encodeAddress(ServiceSettings::shared().serviceAddress("liveSite") + fill(pathFormat, values));
    requestMethod = "GET";
    postDictionary = Dictionary {};
    startRequest();
}
