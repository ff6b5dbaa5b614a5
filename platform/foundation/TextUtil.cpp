/*
 * Decodes and encodes UTF-8 and builds measuring, cutting, trimming and repairing on top. These
 * walk the text with nextCodePoint(), which moves at least one byte per call before the end, so
 * their loops finish even on invalid input. The substring methods turn UTF-16 indexes into byte
 * offsets through byteOffsetOfUTF16Index(). The ASCII case, splitting and replacing methods work
 * on plain bytes without decoding.
 */
#include "platform/foundation/TextUtil.h"

#include <algorithm>
#include <cstdint>

namespace {

struct LeadByte {
    int length;          // bytes in the whole sequence
    char32_t bits;       // payload of the lead byte
    unsigned char low;   // allowed range of the second byte; it excludes
    unsigned char high;  // overlongs, surrogates and values above U+10FFFF
};

// Gives nullopt for bytes that cannot start a longer sequence: continuation bytes 0x80 to 0xBF,
// 0xC0 and 0xC1, which could lead only to overlong forms, and 0xF5 upwards. ASCII is handled by
// the caller beforehand.
std::optional<LeadByte> classifyLead(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return LeadByte { 2, byte & 0x1Fu, 0x80, 0xBF };
    // After 0xE0 a second byte below 0xA0 would give a value under 0x800, which fits in two bytes.
    if (byte == 0xE0)
        return LeadByte { 3, byte & 0x0Fu, 0xA0, 0xBF };
    // Must come before the 0xE1 to 0xEF test, which contains 0xED and would let the surrogates
    // from U+D800 on through.
    if (byte == 0xED)
        return LeadByte { 3, byte & 0x0Fu, 0x80, 0x9F };
    if (byte >= 0xE1 && byte <= 0xEF)
        return LeadByte { 3, byte & 0x0Fu, 0x80, 0xBF };
    if (byte == 0xF0)
        return LeadByte { 4, byte & 0x07u, 0x90, 0xBF };
    // 0xF4 0x90 would already be U+110000, so the second byte stops at 0x8F.
    if (byte == 0xF4)
        return LeadByte { 4, byte & 0x07u, 0x80, 0x8F };
    if (byte >= 0xF1 && byte <= 0xF3)
        return LeadByte { 4, byte & 0x07u, 0x80, 0xBF };
    return std::nullopt;
}

bool isAsciiSpaceOrNewline(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// UTF-16 units of the character starting at `offset`, moving past it.
size_t nextUnits(std::string_view text, size_t& offset)
{
    auto codePoint = TextUtil::nextCodePoint(text, offset);
    // Code points above 0xFFFF take a surrogate pair. An invalid prefix counts one unit as a
    // whole, even when it is two or three bytes long.
    return codePoint && *codePoint > 0xFFFF ? 2 : 1;
}

char textAsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::optional<char32_t> TextUtil::nextCodePoint(std::string_view text, size_t& offset)
{
    if (offset >= text.size())
        return std::nullopt;
    auto lead = static_cast<unsigned char>(text[offset]);
    // Moving on before any check guarantees progress when the lead byte is rejected.
    ++offset;
    if (lead < 0x80)
        return lead;
    auto shape = classifyLead(lead);
    if (!shape)
        return std::nullopt;
    char32_t codePoint = shape->bits;
    for (int i = 1; i < shape->length; ++i) {
        if (offset >= text.size())
            return std::nullopt;
        auto byte = static_cast<unsigned char>(text[offset]);
        unsigned char low = i == 1 ? shape->low : 0x80;
        unsigned char high = i == 1 ? shape->high : 0xBF;
        // The offending byte is left unread because it may start the next character: E4 41 gives
        // nullopt, then 'A'.
        if (byte < low || byte > high)
            return std::nullopt;
        // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        ++offset;
    }
    return codePoint;
}

// The value is not checked, so callers must pass a real code point; a surrogate half would come
// out as three invalid bytes. U+FFFD takes the three-byte branch and becomes EF BF BD.
void TextUtil::appendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool TextUtil::isValidUTF8(std::string_view text)
{
    size_t offset = 0;
    while (offset < text.size()) {
        if (!nextCodePoint(text, offset))
            return false;
    }
    return true;
}

std::string TextUtil::repairUTF8(std::string_view text)
{
    std::string result;
    // A first guess at the size: U+FFFD takes three bytes, so replacing single bad bytes can make
    // the result longer than the text.
    result.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size()) {
        size_t start = offset;
        if (nextCodePoint(text, offset))
            result.append(text.substr(start, offset - start));
        else
            appendUTF8(result, 0xFFFD);
    }
    return result;
}

size_t TextUtil::utf16Length(std::string_view text)
{
    size_t units = 0;
    size_t offset = 0;
    while (offset < text.size())
        units += nextUnits(text, offset);
    return units;
}

size_t TextUtil::byteOffsetOfUTF16Index(std::string_view text, size_t index)
{
    size_t units = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        size_t start = offset;
        units += nextUnits(text, offset);
        // The first character whose units reach past `index` contains it. In "a", an emoji, "b",
        // indexes 1 and 2 both give byte 1, the emoji's start, and index 3 gives byte 5.
        if (units > index)
            return start;
    }
    return text.size();
}

std::string TextUtil::substringToIndex(std::string_view text, size_t index)
{
    return std::string(text.substr(0, byteOffsetOfUTF16Index(text, index)));
}

std::string TextUtil::substringFromIndex(std::string_view text, size_t index)
{
    return std::string(text.substr(byteOffsetOfUTF16Index(text, index)));
}

std::string TextUtil::substringWithRange(std::string_view text, size_t location, size_t length)
{
    size_t start = byteOffsetOfUTF16Index(text, location);
    // The test comes before the addition because the sum could wrap around; a length of SIZE_MAX
    // thus means up to the end.
    size_t end = length > SIZE_MAX - location ? text.size() : byteOffsetOfUTF16Index(text, location + length);
    return std::string(text.substr(start, end - start));
}

bool TextUtil::isWhitespaceOrNewline(char32_t c)
{
    if (c < 0x80)
        return isAsciiSpaceOrNewline(c);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
        || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string TextUtil::trimWhitespaceAndNewlines(std::string_view text)
{
    // Starting with the bounds crossed leaves them crossed when nothing but white space is found,
    // which gives the empty result below.
    size_t start = text.size();
    size_t end = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        size_t characterStart = offset;
        auto codePoint = nextCodePoint(text, offset);
        // An invalid sequence has no code point, so it counts as content and is kept.
        if (codePoint && isWhitespaceOrNewline(*codePoint))
            continue;
        // `start` sticks to the first content and `end` follows the latest, so inner blanks stay:
        // " a b " gives 1 and 4.
        start = std::min(start, characterStart);
        end = offset;
    }
    if (start >= end)
        return {};
    return std::string(text.substr(start, end - start));
}

// Bytes of multi-byte characters lie outside the ASCII letters, so they pass unchanged and valid
// UTF-8 stays valid.
std::string TextUtil::toLowerASCII(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = textAsciiLower(c);
    return result;
}

std::string TextUtil::toUpperASCII(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = asciiUpper(c);
    return result;
}

bool TextUtil::equalsIgnoringASCIICase(std::string_view a, std::string_view b)
{
    // Folding ASCII case keeps the length, so texts of different sizes cannot match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (textAsciiLower(a[i]) != textAsciiLower(b[i]))
            return false;
    }
    return true;
}

std::vector<std::string> TextUtil::componentsSeparatedByString(std::string_view text, std::string_view separator)
{
    // An empty separator would be found at the same place forever.
    if (separator.empty())
        return { std::string(text) };
    std::vector<std::string> components;
    size_t start = 0;
    for (;;) {
        size_t found = text.find(separator, start);
        if (found == std::string_view::npos)
            break;
        components.emplace_back(text.substr(start, found - start));
        // Matches do not overlap: "aaa" split by "aa" gives "" and "a".
        start = found + separator.size();
    }
    // Added even when empty, so "a," split by "," gives "a" and "".
    components.emplace_back(text.substr(start));
    return components;
}

std::string TextUtil::replaceOccurrences(std::string_view text, std::string_view target, std::string_view replacement)
{
    if (target.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (;;) {
        size_t found = text.find(target, start);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(start, found - start));
        result.append(replacement);
        // The search goes on in the source text, so a replacement containing the target is not
        // replaced again: "a" to "aa" turns "aa" into "aaaa".
        start = found + target.size();
    }
    result.append(text.substr(start));
    return result;
}
