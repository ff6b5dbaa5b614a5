/*
 * Converts text between UTF-8 and GB18030 through iconv, and measures or cuts UTF-8 text by its
 * GB18030 size. The measuring calls encode the whole text first, and everything ends in one helper
 * that gives the full conversion or nothing. No state is kept between calls.
 */
#include "platform/foundation/GB18030.h"

#include "platform/foundation/TextUtil.h"

#include <cerrno>
#include <iconv.h>

namespace {

std::optional<std::string> convert(std::string_view input, const char* from, const char* to)
{
    iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output;
    // Twice the input leaves room for a two-byte UTF-8 character that becomes four GB18030 bytes.
    // If the space still runs out, E2BIG doubles it below.
    output.resize(input.size() * 2 + 16);
    auto* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t written = 0;
    bool ok = true;
    while (inLeft > 0) {
        // iconv moves in and inLeft past what it has consumed, so a retry goes on from there. The
        // output pointer is taken afresh because a resize may move the buffer.
        char* out = output.data() + written;
        size_t outLeft = output.size() - written;
        size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        output.resize(output.size() * 2);
    }
    ::iconv_close(converter);
    if (!ok)
        return std::nullopt;
    output.resize(written);
    return output;
}

// Length of the GB18030 character that starts at `offset`: one byte below
// 0x80, four when the second byte is a digit, two otherwise.
size_t characterLength(std::string_view gb, size_t offset)
{
    if (static_cast<unsigned char>(gb[offset]) < 0x80)
        return 1;
    if (offset + 1 < gb.size() && gb[offset + 1] >= '0' && gb[offset + 1] <= '9')
        return 4;
    return 2;
}

} // namespace

std::optional<std::string> GB18030::fromUTF8(std::string_view utf8)
{
    return convert(utf8, "UTF-8", "GB18030");
}

std::optional<std::string> GB18030::toUTF8(std::string_view gb18030)
{
    return convert(gb18030, "GB18030", "UTF-8");
}

std::optional<size_t> GB18030::byteCount(std::string_view utf8)
{
    auto encoded = fromUTF8(utf8);
    if (!encoded)
        return std::nullopt;
    return encoded->size();
}

std::optional<std::string> GB18030::prefixWithinByteCount(std::string_view utf8, size_t maxBytes)
{
    auto encoded = fromUTF8(utf8);
    if (!encoded)
        return std::nullopt;
    if (encoded->size() <= maxBytes)
        return std::string(utf8);

    // Each code point is one GB18030 character, so both forms can be walked
    // side by side.
    size_t utf8Offset = 0;
    size_t gbOffset = 0;
    // With an ASCII letter, a CJK character and an emoji (1 + 2 + 4 bytes) and a limit of 5,
    // gbOffset goes 0, 1, 3; the next end, 7, exceeds 5, so two characters stay. The encoded text
    // is longer than maxBytes here, so the loop ends before gbOffset passes its end.
    for (;;) {
        size_t nextGbOffset = gbOffset + characterLength(*encoded, gbOffset);
        if (nextGbOffset > maxBytes)
            break;
        TextUtil::nextCodePoint(utf8, utf8Offset);
        gbOffset = nextGbOffset;
    }
    return std::string(utf8.substr(0, utf8Offset));
}
