// Damaged keyed archives: decoding never crashes, and what decodes encodes
// to an archive that decodes to the same dictionary.
#include "platform/foundation/KeyedArchive.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<Dictionary> decoded = KeyedArchive::decode(std::span<const uint8_t>(data, size));
    if (!decoded)
        return 0;
    std::optional<Bytes> encoded = KeyedArchive::encode(*decoded);
    if (!encoded)
        std::abort();
    std::optional<Dictionary> again = KeyedArchive::decode(*encoded);
    if (!again || !(*again == *decoded))
        std::abort();
    return 0;
}
