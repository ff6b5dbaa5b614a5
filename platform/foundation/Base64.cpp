/*
 * Turns bytes into Base64 text and back. Encoding takes three bytes at a time and pads the last
 * group. Decoding runs in two passes: sextets checks the whole text and yields six-bit values,
 * then decode packs four of them into three bytes, so invalid text gives no partial result. Both
 * directions rest on one alphabet, from which the reverse table is built at compile time.
 */
#include "platform/foundation/Base64.h"

#include <array>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t notInAlphabet = -1;

constexpr std::array<int8_t, 256> makeDecodingTable()
{
    std::array<int8_t, 256> table {};
    table.fill(notInAlphabet);
    for (int8_t index = 0; index < 64; ++index)
        table[static_cast<uint8_t>(alphabet[index])] = index;
    return table;
}

constexpr std::array<int8_t, 256> decodingTable = makeDecodingTable();

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The six-bit values of the text with blanks dropped; nullopt when the text
// is not valid Base64 (see the header).
std::optional<Bytes> sextets(std::string_view text)
{
    Bytes values;
    values.reserve(text.size());
    size_t padding = 0;
    for (char c : text) {
        if (isBlank(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // The cast matters where char is signed: a byte above 127 would otherwise be a negative
        // index.
        int8_t value = decodingTable[static_cast<uint8_t>(c)];
        // A digit after "=" fails here, which keeps padding at the end.
        if (value == notInAlphabet || padding > 0)
            return std::nullopt;
        values.push_back(static_cast<uint8_t>(value));
    }
    // A single leftover digit holds six bits, too few for a byte.
    if (padding > 2 || values.size() % 4 == 1)
        return std::nullopt;
    // Padding, if there is some, must complete the last group: "QQ==" (2 + 2) passes, "QQ=" (2 +
    // 1) does not.
    if (padding > 0 && (values.size() + padding) % 4 != 0)
        return std::nullopt;
    return values;
}

} // namespace

std::string Base64::encode(ByteView data)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((data.size() + 2) / 3 * 4);
    const uint8_t* bytes = data.data();
    size_t remaining = data.size();
    for (; remaining >= 3; bytes += 3, remaining -= 3) {
        uint32_t group = (uint32_t(bytes[0]) << 16) | (uint32_t(bytes[1]) << 8) | bytes[2];
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(alphabet[(group >> 6) & 63]);
        text.push_back(alphabet[group & 63]);
    }
    if (remaining == 0)
        return text;
    uint32_t group = uint32_t(bytes[0]) << 16;
    if (remaining == 2)
        group |= uint32_t(bytes[1]) << 8;
    text.push_back(alphabet[(group >> 18) & 63]);
    text.push_back(alphabet[(group >> 12) & 63]);
    text.push_back(remaining == 2 ? alphabet[(group >> 6) & 63] : '=');
    text.push_back('=');
    return text;
}

std::optional<Bytes> Base64::decode(std::string_view text)
{
    auto values = sextets(text);
    if (!values)
        return std::nullopt;
    Bytes result;
    result.reserve(values->size() / 4 * 3 + 2);
    uint32_t group = 0;
    size_t collected = 0;
    for (uint8_t value : *values) {
        group = (group << 6) | value;
        if (++collected < 4)
            continue;
        result.push_back(static_cast<uint8_t>(group >> 16));
        result.push_back(static_cast<uint8_t>(group >> 8));
        result.push_back(static_cast<uint8_t>(group));
        group = 0;
        collected = 0;
    }
    // Two digits carry 12 bits, of which the low four are dropped: "QQ" is 16, 16, so 1040 >> 4
    // gives 65.
    if (collected == 2) {
        result.push_back(static_cast<uint8_t>(group >> 4));
    } else if (collected == 3) {
        result.push_back(static_cast<uint8_t>(group >> 10));
        result.push_back(static_cast<uint8_t>(group >> 2));
    }
    return result;
}
