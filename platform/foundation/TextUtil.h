#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers over UTF-8 strings that count and cut as the platform's
// strings do: in UTF-16 code units, so a character outside the Basic
// Multilingual Plane (most emoji) counts 2 and a CJK character 1.
//
// A byte that does not start a valid UTF-8 sequence counts as one unit and is
// copied as it is; repairUTF8 turns such bytes into U+FFFD first when a caller
// needs clean text.
class TextUtil {
public:
    // Reads the code point at `offset` and moves `offset` past it. An invalid
    // sequence (overlong, surrogate, above U+10FFFF, truncated) gives nullopt
    // and moves past its longest invalid prefix, at least one byte.
    static std::optional<char32_t> nextCodePoint(std::string_view text, size_t& offset);
    static void appendUTF8(std::string& out, char32_t codePoint);

    static bool isValidUTF8(std::string_view text);
    // Each invalid sequence becomes one U+FFFD.
    static std::string repairUTF8(std::string_view text);

    static size_t utf16Length(std::string_view text);
    // Indexes are UTF-16 units and are clamped to the text. A boundary that
    // falls between the two halves of a surrogate pair moves to the start of
    // that pair, so the results are always valid UTF-8 and
    // substringToIndex(i) + substringFromIndex(i) is the whole text.
    static std::string substringToIndex(std::string_view text, size_t index);
    static std::string substringFromIndex(std::string_view text, size_t index);
    static std::string substringWithRange(std::string_view text, size_t location, size_t length);
    // The byte offset of a UTF-16 index, with the same rounding and clamping.
    static size_t byteOffsetOfUTF16Index(std::string_view text, size_t index);

    // The platform's white space and newline set: the Unicode separators
    // (Zs, Zl, Zp: blank, NBSP, U+3000 ideographic space, ...), tab, line
    // feed, vertical tab, form feed, carriage return and U+0085.
    static bool isWhitespaceOrNewline(char32_t codePoint);
    static std::string trimWhitespaceAndNewlines(std::string_view text);

    static std::string toLowerASCII(std::string_view text);
    static std::string toUpperASCII(std::string_view text);
    static bool equalsIgnoringASCIICase(std::string_view a, std::string_view b);
    static bool hasPrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool hasSuffix(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

    // As the platform splits: an empty text gives one empty component, an
    // empty separator gives the whole text as the only component.
    static std::vector<std::string> componentsSeparatedByString(std::string_view text, std::string_view separator);
    // An empty target leaves the text unchanged.
    static std::string replaceOccurrences(std::string_view text, std::string_view target, std::string_view replacement);
};
