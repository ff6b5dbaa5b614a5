// URL parsing, resolution and composition: every address the type makes
// reads back from its own text as the same address.
#include "platform/foundation/URL.h"

#include <cstdlib>
#include <string_view>

namespace {

void expectReadsBack(const URL& url)
{
    if (!url.isValid())
        return;
    URL reread(url.absoluteString());
    if (!reread.isValid() || !(reread == url) || reread.absoluteString() != url.absoluteString()
        || reread.hasAuthority() != url.hasAuthority() || reread.host() != url.host()
        || reread.percentEncodedPath() != url.percentEncodedPath())
        std::abort();
}

}

// The input is up to three texts separated by newlines: an address, a
// reference resolved against it and a path component appended to both.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        size_t end = input.find('\n');
        part = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    URL base(parts[0]);
    expectReadsBack(base);
    URL resolved(parts[1], base);
    expectReadsBack(resolved);
    expectReadsBack(base.URLByAppendingPathComponent(parts[2]));
    expectReadsBack(resolved.URLByAppendingPathComponent(parts[2]));
    (void)base.path();
    (void)base.queryItems();
    (void)resolved.lastPathComponent();
    return 0;
}
