/*
 * Text helpers for hashing, Base64, measuring, byte-limited cutting, URL coding and matching, plus
 * file and folder sizes. Hashing and byte counting stop at the first NUL, as C strings do. Most
 * helpers report failure as nothing, while the counts and sizes give 0.
 */
#include "foundation/Category/NSString+Extension.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/GB18030.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <climits>

namespace {

// Without a NUL, find() gives npos and substr() keeps the whole text.
std::string_view untilFirstNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// The 6-bit value of a Base64 character, or -1 for any other, including "=".
int base64Index(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<std::string> stringFromMD5(std::string_view text)
{
    // Only this variant refuses an empty text; the other two hash it.
    if (text.empty())
        return std::nullopt;
    return stringDecodingByMD5(text);
}

std::string stringDecodingByMD5(std::string_view text)
{
    return Crypto::md5Hex(untilFirstNul(text));
}

// Hashes, despite its name. The data cache names its files with it, so a change here would make
// existing copies unfindable.
std::string md5DecodingString(std::string_view text)
{
    return stringDecodingByMD5(text);
}

std::string base64Encode(ByteView data)
{
    return Base64::encode(data);
}

// Gathers four 6-bit values and writes them as three bytes. "TWFu" gives 19, 22, 5 and 46, which
// become 77, 97 and 110: "Man".
std::optional<std::string> base64Decode(std::string_view text)
{
    std::string bytes;
    int values[4] = {};
    int collected = 0;
    for (char c : text) {
        if (c == '=')
            break;
        int value = base64Index(c);
        // Line breaks, spaces and other foreign characters are skipped, not treated as errors.
        if (value < 0)
            continue;
        values[collected++] = value;
        if (collected < 4)
            continue;
        bytes.push_back(static_cast<char>((values[0] << 2) | (values[1] >> 4)));
        bytes.push_back(static_cast<char>(((values[1] & 0x0f) << 4) | (values[2] >> 2)));
        bytes.push_back(static_cast<char>(((values[2] & 0x03) << 6) | values[3]));
        collected = 0;
    }
    // Only a "=" finishes a short last group; without it the group is lost.
    bool padded = text.find('=') != std::string_view::npos;
    // Two values hold one byte and three hold two: "TQ==" gives "M" and "TWE=" gives "Ma". A
    // single value has too few bits for a byte.
    if (padded && collected >= 2)
        bytes.push_back(static_cast<char>((values[0] << 2) | (values[1] >> 4)));
    if (padded && collected == 3)
        bytes.push_back(static_cast<char>(((values[1] & 0x0f) << 4) | (values[2] >> 2)));
    // The result is text, so Base64 of binary data that is not UTF-8 gives nothing.
    if (!TextUtil::isValidUTF8(bytes))
        return std::nullopt;
    return bytes;
}

CGRect heightForString_Size_Font_Lines(std::string_view text, CGSize size, const UIFont& font, long lines)
{
    if (text.empty())
        return CGRectZero;
    // One label is made on first use and shared by all calls, so calls must not overlap. Every
    // property that is set below is set again each time, leaving nothing from the previous
    // measurement.
    static auto* measuringLabel = new std::shared_ptr<UILabel>(std::make_shared<UILabel>());
    UILabel& label = **measuringLabel;
    label.setFrame(CGRectMake(0, 0, size.width, size.height));
    label.setFont(font);
    label.setText(std::string(text));
    label.setNumberOfLines(lines);
    CGRect rect = label.textRectForBounds_limitedToNumberOfLines(label.bounds(), lines);
    rect.size.width = std::max<CGFloat>(rect.size.width, 0);
    rect.size.height = std::max<CGFloat>(rect.size.height, 0);
    return rect;
}

CGRect heightForString_Size_Font(std::string_view text, CGSize size, const UIFont& font)
{
    // 0 lines means no limit in UILabel.
    return heightForString_Size_Font_Lines(text, size, font, 0);
}

// The length in GB18030, where ASCII takes one byte and common Chinese characters two: "a中" counts
// 3. A text that cannot be converted counts 0.
int32_t byteCount(std::string_view text)
{
    auto encoded = GB18030::fromUTF8(untilFirstNul(text));
    if (!encoded)
        return 0;
    return static_cast<int32_t>(std::min<size_t>(encoded->size(), INT32_MAX));
}

std::optional<std::string> substringWithMaxByteCount(std::string_view text, int64_t maxBytes)
{
    // Bytes that are not UTF-8 have no GB18030 length; cut the repaired text
    // instead of letting such a text through whole.
    std::string clean = TextUtil::isValidUTF8(text) ? std::string(text) : TextUtil::repairUTF8(text);
    if (byteCount(clean) <= maxBytes)
        return clean;
    // Must come before the cast below, which would turn a negative limit into a huge one. An empty
    // text with limit 0 has already been returned above.
    if (maxBytes <= 0)
        return std::nullopt;
    auto prefix = GB18030::prefixWithinByteCount(clean, static_cast<size_t>(maxBytes));
    if (!prefix || prefix->empty())
        return std::nullopt;
    return prefix;
}

std::optional<std::string> trimString(std::string_view text)
{
    std::string trimmed = TextUtil::trimWhitespaceAndNewlines(text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

std::string URLEncodingUTF8String(std::string_view text)
{
    return URLEncoding::encodeComponent(text);
}

std::optional<std::string> URLDecodingUTF8String(std::string_view text)
{
    return URLEncoding::decodeUTF8(text);
}

bool isContainString(std::string_view text, std::string_view pattern)
{
    // The pattern is a regular expression, not plain text: "a.c" also finds "abc". The added "+"
    // repeats only the last element, so "ab" becomes "ab+". A pattern that does not compile gives
    // false.
    auto expression = RegularExpression::compile(std::string(pattern) + "+");
    return expression && expression->isMatch(text);
}

// Bytes become hex digits; a text such as "<0a1b 2c3d>" loses its brackets and spaces and becomes
// "0a1b2c3d".
std::string tokenString(const Value& token)
{
    if (token.isBytes())
        return Crypto::hexString(token.asBytes());
    std::string result;
    for (char c : token.stringValue()) {
        if (c != '<' && c != '>' && c != ' ')
            result.push_back(c);
    }
    return result;
}

std::optional<std::string> findIDInUrl(std::string_view url)
{
    size_t at = url.find("/id");
    if (at == std::string_view::npos)
        return std::nullopt;
    // Skips the three characters of the first "/id" and takes the next nine, whatever they are:
    // "app/id123456789?x" gives "123456789". Fewer than nine gives nothing.
    std::string_view rest = url.substr(at + 3);
    if (TextUtil::utf16Length(rest) < 9)
        return std::nullopt;
    return TextUtil::substringToIndex(rest, 9);
}

int64_t fileSizeAtPath2(const std::string& path)
{
    auto attributes = FileSystem::attributes(path);
    // A file whose attributes cannot be read gives 0, the same as an empty one.
    return attributes ? static_cast<int64_t>(attributes->size) : 0;
}

int64_t folderSizeAtPath2(const std::string& path)
{
    return static_cast<int64_t>(FileSystem::folderSize(path));
}

int64_t fileSizeAtPath1(const std::string& path)
{
    return fileSizeAtPath2(path);
}

int64_t folderSizeAtPath1(const std::string& path)
{
    return folderSizeAtPath2(path);
}

int64_t folderSizeAtPath3(const std::string& path)
{
    // The file system's own walk joins paths of any length; entries other
    // than folders, files and links have no size to add.
    return static_cast<int64_t>(FileSystem::folderSize(path));
}
