#pragma once

#include "platform/foundation/ByteView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class UIFont;

// String helpers shared by every layer: digests, Base64, GB18030 budgets,
// trimming, percent-encoding, a few small parsers and sizes on disk.

// 32 lower-case hex digits of the MD5 of the text's bytes up to its first
// NUL; nothing for an empty text.
std::optional<std::string> stringFromMD5(std::string_view text);
// The same, but an empty text gives the digest of no bytes.
std::string stringDecodingByMD5(std::string_view text);
std::string md5DecodingString(std::string_view text);

// Standard Base64, padded, without line breaks; "" for no bytes.
std::string base64Encode(ByteView data);
// A lenient decoder: characters outside the alphabet are skipped, the first
// "=" ends the text and an unfinished last group is dropped. Nothing when
// the decoded bytes are not UTF-8.
std::optional<std::string> base64Decode(std::string_view text);

// The rectangle the text takes in a label of that size, font and line limit
// (0: no limit), measured by one shared label; the zero rectangle for an
// empty text. Main thread.
CGRect heightForString_Size_Font_Lines(std::string_view text, CGSize size, const UIFont& font, long lines);
CGRect heightForString_Size_Font(std::string_view text, CGSize size, const UIFont& font);

// The length of the text in GB18030 bytes (up to a NUL); 0 when the text
// has no GB18030 form.
int32_t byteCount(std::string_view text);
// The longest prefix of whole characters within `maxBytes` GB18030 bytes;
// nothing when that prefix is empty (an empty text stays empty).
std::optional<std::string> substringWithMaxByteCount(std::string_view text, int64_t maxBytes);

// Without white space and line breaks at either end; nothing when nothing
// is left.
std::optional<std::string> trimString(std::string_view text);

// Every byte but ASCII letters, digits and "-", "_", ".", "~" as %XX; a
// blank becomes %20.
std::string URLEncodingUTF8String(std::string_view text);
// Percent escapes decoded; "+" stays. Nothing when the result is not UTF-8.
std::optional<std::string> URLDecodingUTF8String(std::string_view text);

// Whether the text holds a match of the pattern followed by "+" (for a
// plain pattern: whether it contains it). False for an invalid pattern.
bool isContainString(std::string_view text, std::string_view pattern);

// A push token as one run of hex digits: bytes in lower-case hex, anything
// else as its text without "<", ">" and blanks.
std::string tokenString(const Value& token);

// The nine characters after the first "/id" of an App Store address.
std::optional<std::string> findIDInUrl(std::string_view url);

// Sizes on disk in bytes, 0 when the path does not exist. A file's size is
// its own (a link is not followed); a folder's size adds up every item below
// it, the entries of sub-folders included.
int64_t fileSizeAtPath2(const std::string& path);
int64_t folderSizeAtPath2(const std::string& path);
// The same from a path's item attributes, which do not follow a final link
// either.
int64_t fileSizeAtPath1(const std::string& path);
int64_t folderSizeAtPath1(const std::string& path);
// A walk of the folder itself: sub-folders (their totals and their own
// entries), regular files and links count, other entries and unreadable
// ones do not; 0 when the folder cannot be opened. Paths of any length.
int64_t folderSizeAtPath3(const std::string& path);
