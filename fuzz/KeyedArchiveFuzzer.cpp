// Damaged keyed archives: decoding never crashes, and what decodes encodes
// to an archive that decodes and encodes to the same bytes again (compared
// as bytes, since a NaN read from the damage equals nothing, not even
// itself).
#include "platform/foundation/KeyedArchive.h"

#include <cstdlib>
#include <span>

namespace {

uint32_t crc32(std::span<const uint8_t> data)
{
    uint32_t crc = 0xffffffffu;
    for (uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A sound header over `payload`, so that damage inside the entries gets
// past the size and checksum tests to the entry reader.
Bytes withHeader(std::span<const uint8_t> payload)
{
    Bytes archive { 'O', 'K', 'A', 'R', static_cast<uint8_t>(KeyedArchive::version), 0, 0, 0 };
    auto size = static_cast<uint32_t>(payload.size());
    uint32_t sum = crc32(payload);
    for (int i = 0; i < 4; ++i)
        archive.push_back(static_cast<uint8_t>(size >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        archive.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    archive.insert(archive.end(), payload.begin(), payload.end());
    return archive;
}

void checkRoundTrip(std::span<const uint8_t> data)
{
    std::optional<Dictionary> decoded = KeyedArchive::decode(data);
    if (!decoded)
        return;
    std::optional<Bytes> encoded = KeyedArchive::encode(*decoded);
    if (!encoded)
        std::abort();
    std::optional<Dictionary> again = KeyedArchive::decode(*encoded);
    if (!again || KeyedArchive::encode(*again) != encoded)
        std::abort();
}

}

// An input that starts with an even byte is the entries of an archive whose
// header is made sound; any other input is a whole archive, header and all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> input(data, size);
    if (!input.empty() && input[0] % 2 == 0)
        checkRoundTrip(withHeader(input.subspan(1)));
    else
        checkRoundTrip(input);
    return 0;
}
