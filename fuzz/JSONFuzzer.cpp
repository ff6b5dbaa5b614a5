// JSON text to Value and back: what the reader takes, the writer writes so
// that it reads back as the same value, and a strict reader takes it too.
#include "platform/foundation/JSON.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JSON::ParseResult parsed = JSON::parse(text);
    if (!parsed.ok())
        return 0;
    if (!nlohmann::json::accept(text))
        std::abort();
    for (bool pretty : { false, true }) {
        std::optional<std::string> written = JSON::write(parsed.value, pretty);
        if (!written)
            std::abort();
        JSON::ParseResult reread = JSON::parse(*written);
        if (!reread.ok() || !(reread.value == parsed.value))
            std::abort();
        if (JSON::write(reread.value, pretty) != written)
            std::abort();
    }
    return 0;
}
