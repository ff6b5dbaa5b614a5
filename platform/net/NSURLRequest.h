#pragma once

#include "platform/foundation/URL.h"
#include "platform/net/HttpHeaders.h"

#include <string>
#include <utility>

// A request for an address as web views take and report it: the address
// and the method ("GET" unless the page posts a form), with the header
// fields the engine gave it (a page's navigation carries its "Referer": the
// address, or only the origin, of the document that asked for it).
//
// A request the app makes may ask to bypass cached answers and to give up
// after a time-out (seconds; 0 leaves the engine's own).
enum class NSURLRequestCachePolicy {
    UseProtocolCachePolicy,
    ReloadIgnoringLocalCacheData,
};

class NSURLRequest {
public:
    NSURLRequest() = default;
    explicit NSURLRequest(::URL url, std::string method = "GET")
        : m_url(std::move(url))
        , m_method(std::move(method))
    {
    }

    static NSURLRequest requestWithURL(::URL url) { return NSURLRequest(std::move(url)); }
    static NSURLRequest requestWithURL_cachePolicy_timeoutInterval(::URL url, NSURLRequestCachePolicy policy, double timeout)
    {
        NSURLRequest request(std::move(url));
        request.m_cachePolicy = policy;
        request.m_timeoutInterval = timeout;
        return request;
    }

    const ::URL& URL() const { return m_url; }
    const std::string& HTTPMethod() const { return m_method; }
    std::string valueForHTTPHeaderField(std::string_view name) const { return m_headers.value(name); }
    void setValue_forHTTPHeaderField(std::string value, std::string name) { m_headers.set(std::move(name), std::move(value)); }
    NSURLRequestCachePolicy cachePolicy() const { return m_cachePolicy; }
    double timeoutInterval() const { return m_timeoutInterval; }

private:
    ::URL m_url;
    std::string m_method = "GET";
    HttpHeaders m_headers;
    NSURLRequestCachePolicy m_cachePolicy = NSURLRequestCachePolicy::UseProtocolCachePolicy;
    double m_timeoutInterval = 0;
};
