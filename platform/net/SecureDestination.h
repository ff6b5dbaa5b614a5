#pragma once

#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"

#include <string_view>

// Where secrets (passwords, codes, tokens, identity cookies) may travel:
// over https, or to this machine, which counts as secure as it does for
// browsers (the local portal stand-in answers there over plain http).
inline bool isLoopbackHost(std::string_view host)
{
    return host == "127.0.0.1" || host == "::1" || host == "[::1]" || TextUtil::equalsIgnoringASCIICase(host, "localhost");
}

inline bool isSecureDestination(const URL& url)
{
    return TextUtil::equalsIgnoringASCIICase(url.scheme(), "https") || isLoopbackHost(url.host());
}
