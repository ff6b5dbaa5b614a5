#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding of address components. Every encoder writes each byte it
// does not keep as "%" and two upper-case hex digits; a "%" in the input is
// always encoded again, so encoding never depends on what the text already
// holds.
class URLEncoding {
public:
    // A query name or value, a search keyword: keeps only ASCII letters,
    // digits and "-", "_", ".", "~"; a blank becomes %20.
    static std::string encodeComponent(std::string_view text);
    // A form field (application/x-www-form-urlencoded): as encodeComponent,
    // but a blank becomes "+".
    static std::string encodeFormComponent(std::string_view text);
    // A path: also keeps "/" and the characters a path segment may hold
    // ("!$&'()*+,;=:@").
    static std::string encodePath(std::string_view text);
    // Whole address text as a person or a server wrote it: encodes only what
    // an address cannot hold as written (blanks, control characters, bytes
    // outside ASCII, '"<>\\^`{|}', a "%" without two hex digits) and keeps
    // every delimiter, so that the text becomes a valid address with the
    // same parts.
    static std::string encodeAddress(std::string_view text);

    // Replaces every "%" followed by two hex digits by its byte; a "%" that
    // is not, and every "+", stay as they are. The result may be any bytes.
    static std::string decode(std::string_view text);
    // The same, as text: nullopt when the decoded bytes are not UTF-8.
    static std::optional<std::string> decodeUTF8(std::string_view text);
    // A form field: "+" is a blank, then decode.
    static std::string decodeForm(std::string_view text);

    // "name=value" pairs joined by "&", each side encoded with
    // encodeComponent, in the given order.
    static std::string queryString(const QueryItems& items);
    // Splits at "&" (empty pieces are skipped) and each piece at its first
    // "="; a piece without "=" is a name with an empty value. Names and
    // values are decoded with decode(). Order and repeated names are kept.
    static QueryItems parseQuery(std::string_view query);
};
