/*
 * Percent-encodes text for different places in an address and decodes it again. The component,
 * form and path encoders share one loop and differ in the characters they keep and in how they
 * write a blank. Query strings are built from encoded names and values, and are split at their
 * delimiters before any piece is decoded.
 */
#include "platform/foundation/URLEncoding.h"

#include "platform/foundation/TextUtil.h"

namespace {

// Bytes above 127 match none of these ranges, so UTF-8 text is escaped byte by byte.
bool isUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == '~';
}

bool isPathCharacter(unsigned char c)
{
    // "?", "#" and "%" are absent, so they are escaped and can't end the path or start an escape.
    return isUnreserved(c) || std::string_view("/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template<typename Keep>
std::string encode(std::string_view text, Keep keep, bool blankAsPlus)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 even for bytes above 127.
        auto byte = static_cast<unsigned char>(c);
        if (keep(byte)) {
            result += c;
        } else if (blankAsPlus && c == ' ') {
            result += '+';
        } else {
            result += '%';
            result += digits[byte >> 4];
            result += digits[byte & 0xF];
        }
    }
    return result;
}

} // namespace

std::string URLEncoding::encodeComponent(std::string_view text)
{
    return encode(text, isUnreserved, false);
}

std::string URLEncoding::encodeFormComponent(std::string_view text)
{
    return encode(text, isUnreserved, true);
}

std::string URLEncoding::encodePath(std::string_view text)
{
    return encode(text, isPathCharacter, false);
}

std::string URLEncoding::encodeAddress(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    static constexpr std::string_view delimiters = ":/?#[]@!$&'()*+,;=";
    std::string result;
    result.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // Complete escapes are kept and a lone "%" is escaped: "a b%20" becomes "a%20b%20", and
        // "100%" becomes "100%25". Encoding the result again changes nothing.
        bool escape = byte == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
        if (isUnreserved(byte) || delimiters.find(static_cast<char>(byte)) != std::string_view::npos || escape) {
            result += static_cast<char>(byte);
            continue;
        }
        result += '%';
        result += digits[byte >> 4];
        result += digits[byte & 0xF];
    }
    return result;
}

std::string URLEncoding::decode(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An incomplete or malformed escape is copied as it stands. The text is read once, so
        // "%2541" gives "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
            continue;
        }
        result += text[i];
    }
    return result;
}

std::optional<std::string> URLEncoding::decodeUTF8(std::string_view text)
{
    // Checked after decoding, as the escapes may spell bytes that are not UTF-8.
    std::string decoded = decode(text);
    if (!TextUtil::isValidUTF8(decoded))
        return std::nullopt;
    return decoded;
}

std::string URLEncoding::decodeForm(std::string_view text)
{
    // Plus signs are replaced first, so that an escaped one, "%2B", still decodes to "+".
    return decode(TextUtil::replaceOccurrences(text, "+", " "));
}

std::string URLEncoding::queryString(const QueryItems& items)
{
    std::string result;
    for (const auto& [name, value] : items) {
        if (!result.empty())
            result += '&';
        result += encodeComponent(name);
        result += '=';
        result += encodeComponent(value);
    }
    return result;
}

QueryItems URLEncoding::parseQuery(std::string_view query)
{
    QueryItems items;
    for (const auto& piece : TextUtil::componentsSeparatedByString(query, "&")) {
        // Empty pieces are skipped: "a=1&&b" gives "a" with "1" and "b" with an empty value.
        if (piece.empty())
            continue;
        // Only the first "=" separates, so "a=b=c" has the value "b=c". A "+" stays a plus here,
        // unlike in decodeForm().
        size_t equals = piece.find('=');
        if (equals == std::string::npos) {
            items.emplace_back(decode(piece), std::string());
            continue;
        }
        items.emplace_back(decode(piece.substr(0, equals)), decode(piece.substr(equals + 1)));
    }
    return items;
}
