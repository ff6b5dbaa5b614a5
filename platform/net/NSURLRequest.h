#pragma once

#include "platform/foundation/URL.h"

#include <string>
#include <utility>

// A request for an address as web views take and report it: the address
// and the method ("GET" unless the page posts a form).
class NSURLRequest {
public:
    NSURLRequest() = default;
    explicit NSURLRequest(::URL url, std::string method = "GET")
        : m_url(std::move(url))
        , m_method(std::move(method))
    {
    }

    static NSURLRequest requestWithURL(::URL url) { return NSURLRequest(std::move(url)); }

    const ::URL& URL() const { return m_url; }
    const std::string& HTTPMethod() const { return m_method; }

private:
    ::URL m_url;
    std::string m_method = "GET";
};
