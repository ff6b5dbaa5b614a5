/*
 * Turns JSON text into a Value tree and back. Reading copies the text into a padded buffer, lets
 * simdjson check and parse it, then walks the result recursively into Values. A number error leads
 * to a second try with oversized integers widened, and a structure error is looked at again to
 * tell trailing text from bad syntax. Writing appends to one string and checks its UTF-8 at the
 * end. Smaller texts share one parser per thread, so a parsed element must be turned into Values
 * before that thread parses again.
 */
#include "platform/foundation/JSON.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

namespace dom = simdjson::dom;
using simdjson::error_code;

// Objects with at least this many keys look for repeated keys through a hash
// map; smaller ones compare against each earlier key.
constexpr size_t kKeyScanLimit = 16;

bool isJSONSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlank(std::string_view text)
{
    for (char c : text) {
        if (!isJSONSpace(c))
            return false;
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The position after the string whose opening quote is at `at`.
size_t skipString(std::string_view text, size_t at)
{
    // A backslash takes the next character with it, so an escaped quote does not end the string. A
    // text that ends inside the string gives text.size(), even when its last character is a
    // backslash.
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return text.size();
}

// The position after the first value of the text, which starts at `at`,
// found by matching brackets outside strings.
size_t skipFirstValue(std::string_view text, size_t at)
{
    if (text[at] == '"')
        return skipString(text, at);
    // A number or literal runs up to white space or a structural character. A stray closing
    // bracket at the start gives back `at` itself, an empty value that the caller's parse then
    // refuses.
    if (text[at] != '[' && text[at] != '{') {
        while (at < text.size() && !isJSONSpace(text[at]) && !std::strchr("[]{},:\"", text[at]))
            ++at;
        return at;
    }
    // Bracket kinds are not told apart, so "[}" counts as closed. That is enough here because
    // hasTrailingContent parses the piece before trusting it.
    int depth = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '"') {
            at = skipString(text, at);
            continue;
        }
        if (c == '[' || c == '{')
            ++depth;
        else if ((c == ']' || c == '}') && --depth == 0)
            return at + 1;
        ++at;
    }
    return text.size();
}

bool isNumberCharacter(char c)
{
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// An integer token (no fraction, no exponent) outside the int64 range.
bool isOversizedInteger(std::string_view token)
{
    bool negative = token.front() == '-';
    std::string_view digits = token.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    // The int64 limits have 19 digits, so any other length decides at once.
    if (digits.size() != 19)
        return digits.size() > 19;
    // At equal length, comparing as text orders digits as numbers. The negative limit is one
    // higher: -9223372036854775808 still fits, while 9223372036854775808 does not.
    return digits > (negative ? "9223372036854775808" : "9223372036854775807");
}

// simdjson refuses integers beyond 64 bits, which the platform reads as
// doubles. Giving them a fraction makes simdjson read them as doubles too.
std::string widenOversizedIntegers(std::string_view text)
{
    std::string widened;
    widened.reserve(text.size() + 64);
    size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        size_t end = at + 1;
        // Strings are copied whole, so digits inside them are left alone.
        if (c == '"') {
            end = skipString(text, at);
        } else if (c == '-' || isDigit(c)) {
            // The token must take in any fraction and exponent. Stopping at the digits would turn
            // a long "123...0.5" into "123...0.0.5".
            while (end < text.size() && isNumberCharacter(text[end]))
                ++end;
        }
        std::string_view token = text.substr(at, end - at);
        widened += token;
        if ((c == '-' || isDigit(c)) && isOversizedInteger(token))
            widened += ".0";
        at = end;
    }
    return widened;
}

// Builds the Value tree from simdjson's parsed tape, which is already
// checked: syntax, UTF-8, depth.
class ValueReader {
public:
    // Fills `out` in place and recurses through readArray and readObject. The value_unsafe calls
    // are allowed because each follows a match on the element's type.
    void read(dom::element element, Value& out)
    {
        switch (element.type()) {
        case dom::element_type::ARRAY:
            readArray(element.get_array().value_unsafe(), out);
            return;
        case dom::element_type::OBJECT:
            readObject(element.get_object().value_unsafe(), out);
            return;
        case dom::element_type::INT64:
            out = Value(element.get_int64().value_unsafe());
            return;
        // 9223372036854775808, one past the int64 maximum, arrives here and may lose low digits as
        // a double.
        case dom::element_type::UINT64:
            // Only integers beyond int64 come as unsigned.
            out = Value(static_cast<double>(element.get_uint64().value_unsafe()));
            return;
        case dom::element_type::DOUBLE:
            out = Value(element.get_double().value_unsafe());
            return;
        case dom::element_type::STRING:
            out = Value(element.get_string().value_unsafe());
            return;
        case dom::element_type::BOOL:
            out = Value(element.get_bool().value_unsafe());
            return;
        case dom::element_type::NULL_VALUE:
            out = Value();
            return;
        }
    }

private:
    void readArray(dom::array array, Value& out)
    {
        Array items;
        items.reserve(array.size());
        // The reference from emplace_back is filled before the next one is added, so growth of the
        // vector cannot leave it dangling during the read.
        for (dom::element element : array)
            read(element, items.emplace_back());
        out = Value(std::move(items));
    }

    void readObject(dom::object object, Value& out)
    {
        // Keys are views into the parser's string buffer. Nested objects
        // push theirs above ours and pop them before we go on.
        size_t first = m_keys.size();
        // Stays empty until the object reaches kKeyScanLimit keys; findKey fills it.
        std::unordered_map<std::string_view, size_t> positions;
        Dictionary dictionary;
        dictionary.reserve(object.size());
        for (dom::key_value_pair field : object) {
            // Entry i of the dictionary and m_keys[first + i] hold the same key, which makes the
            // index valid for both. {"a":1,"b":2,"a":3} finds index 0 for the second "a" and gives
            // a = 3, b = 2.
            size_t index = findKey(field.key, first, positions);
            if (index == SIZE_MAX) {
                m_keys.push_back(field.key);
                // A null holds the key's place until its value is read. The key is known to be
                // new, as the unchecked append needs.
                dictionary.appendUnchecked(std::string(field.key), Value());
                index = dictionary.size() - 1;
            }
            read(field.value, (dictionary.begin() + static_cast<std::ptrdiff_t>(index))->second);
        }
        // Drops this object's keys so that the enclosing object again sees only its own above its
        // `first`.
        m_keys.resize(first);
        out = Value(std::move(dictionary));
    }

    // The position of key among the keys this object has read so far, or
    // SIZE_MAX.
    size_t findKey(std::string_view key, size_t first, std::unordered_map<std::string_view, size_t>& positions)
    {
        size_t count = m_keys.size() - first;
        if (count < kKeyScanLimit) {
            for (size_t i = 0; i < count; ++i) {
                if (m_keys[first + i] == key)
                    return i;
            }
            return SIZE_MAX;
        }
        // The first lookup with 16 keys present seeds the map with positions 0 to 15; later
        // lookups find it filled.
        if (positions.empty()) {
            for (size_t i = 0; i < count; ++i)
                positions.emplace(m_keys[first + i], i);
        }
        // A new key is recorded at once under the position it is about to get, for example 16 for
        // the 17th key. The caller must therefore append the key whenever the answer is SIZE_MAX,
        // or the map and the dictionary drift apart.
        auto [it, inserted] = positions.emplace(key, count);
        return inserted ? SIZE_MAX : it->second;
    }

    // A stack of the keys of all objects now being read, innermost last. Sharing it spares a
    // vector per object.
    std::vector<std::string_view> m_keys;
};

// The parser needs SIMDJSON_PADDING readable bytes after the text.
struct ParserState {
    // Must be declared before `allocation`, whose initialiser uses it.
    dom::parser parser;
    std::string buffer;
    // Also sets the depth limit that later growth keeps.
    error_code allocation = parser.allocate(simdjson::SIMDJSON_PADDING, JSON::maxDepth);
};

// Texts up to this size reuse a parser kept by their thread; larger ones get
// a parser of their own, so no thread keeps their memory.
constexpr size_t kReusedParserTextSize = 4u << 20;

error_code parseInto(std::string_view text, Value& out);

error_code parseWith(ParserState& state, std::string_view text, Value& out)
{
    // The allocation is tried once, when the state is made, so a failure is reported by each later
    // parse with that state.
    if (state.allocation != simdjson::SUCCESS)
        return state.allocation;
    state.buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(state.buffer.data(), text.data(), text.size());
    dom::element root;
    // The false tells simdjson that the padding is already there, so it need not make its own
    // copy. `root` points into the parser and lasts only until its next parse.
    error_code error = state.parser.parse(state.buffer.data(), text.size(), false).get(root);
    // A longer copy means some integer was widened, as 18446744073709551616 becomes
    // 18446744073709551616.0. On the second try those tokens have a fraction and are not widened
    // again, so the length stays equal and the recursion ends.
    if (error == simdjson::NUMBER_ERROR) {
        std::string widened = widenOversizedIntegers(text);
        if (widened.size() != text.size())
            return parseInto(widened, out);
    }
    if (error != simdjson::SUCCESS)
        return error;
    ValueReader().read(root, out);
    return simdjson::SUCCESS;
}

error_code parseInto(std::string_view text, Value& out)
{
    // The limit is 4 MiB. A widened copy goes through this choice again and may cross it.
    if (text.size() > kReusedParserTextSize)
        return parseWith(*std::make_unique<ParserState>(), text, out);
    thread_local ParserState state;
    return parseWith(state, text, out);
}

// Whether a structure error comes from text after a complete value.
bool hasTrailingContent(std::string_view text)
{
    // The text must hold something besides white space, since this loop has no end check; parse
    // refuses blank text first.
    size_t start = 0;
    while (isJSONSpace(text[start]))
        ++start;
    size_t end = skipFirstValue(text, start);
    if (isBlank(text.substr(end)))
        return false;
    // The piece must parse by itself. {"a":1} x splits after 7 characters and the first part is
    // valid, so the rest is trailing content; in {"a" 1} the value takes the whole text, so the
    // error stays one of syntax.
    Value ignored;
    return parseInto(text.substr(0, end), ignored) == simdjson::SUCCESS;
}

JSON::Error errorKind(error_code code)
{
    switch (code) {
    case simdjson::EMPTY:
        return JSON::Error::Empty;
    case simdjson::UTF8_ERROR:
        return JSON::Error::InvalidUTF8;
    case simdjson::DEPTH_ERROR:
        return JSON::Error::TooDeep;
    // Structure errors land here too, once parse has ruled out trailing content.
    default:
        return JSON::Error::Syntax;
    }
}

JSON::ParseResult failure(JSON::Error error, std::string message)
{
    JSON::ParseResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
}

// MARK: - Writing

// Control characters, the quote, the backslash and the slash.
constexpr auto kNeedsEscape = [] {
    // Built at compile time and indexed by unsigned byte. Bytes from 0x80 up stay false, so UTF-8
    // sequences pass through unchanged.
    std::array<bool, 256> table {};
    for (int byte = 0; byte < 0x20; ++byte)
        table[byte] = true;
    table['"'] = table['\\'] = table['/'] = true;
    return table;
}();

class ValueWriter {
public:
    explicit ValueWriter(bool pretty)
        : m_pretty(pretty)
    {
    }

    // For one use per writer, since the result is moved out of m_out. A failure at any depth drops
    // the partial text.
    std::optional<std::string> write(const Value& value)
    {
        if (!writeValue(value, 0))
            return std::nullopt;
        // Bytes outside strings are ASCII, so this checks every string.
        if (!simdjson::validate_utf8(m_out.data(), m_out.size()))
            return std::nullopt;
        return std::move(m_out);
    }

private:
    // `depth` counts the containers around the value, 0 at the root. A false result is passed
    // straight up through the enclosing containers.
    bool writeValue(const Value& value, int depth)
    {
        switch (value.kind()) {
        case Value::Kind::Null:
            m_out += "null";
            return true;
        case Value::Kind::Bool:
            m_out += value.boolValue() ? "true" : "false";
            return true;
        case Value::Kind::Integer:
            writeInteger(value.longLongValue());
            return true;
        case Value::Kind::Double:
            return writeDouble(value.doubleValue());
        case Value::Kind::String:
            writeString(value.asString());
            return true;
        case Value::Kind::Bytes:
            // JSON has no form for raw bytes, so one such value fails the whole write.
            return false;
        case Value::Kind::Array:
            return writeArray(value.asArray(), depth + 1);
        case Value::Kind::Dictionary:
            return writeDictionary(value.asDictionary(), depth + 1);
        }
        return false;
    }

    bool writeArray(const Array& items, int depth)
    {
        // The outermost container has depth 1, so 512 nested levels are written and the 513th is
        // refused.
        if (depth > JSON::maxDepth)
            return false;
        m_out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            startItem(i, depth);
            if (!writeValue(items[i], depth))
                return false;
        }
        finishContainer(items.empty(), depth, ']');
        return true;
    }

    bool writeDictionary(const Dictionary& dictionary, int depth)
    {
        if (depth > JSON::maxDepth)
            return false;
        m_out += '{';
        size_t index = 0;
        for (const auto& [key, item] : dictionary) {
            startItem(index++, depth);
            writeString(key);
            m_out += m_pretty ? " : " : ":";
            if (!writeValue(item, depth))
                return false;
        }
        finishContainer(dictionary.empty(), depth, '}');
        return true;
    }

    void startItem(size_t index, int depth)
    {
        if (index > 0)
            m_out += ',';
        if (m_pretty)
            newline(depth);
    }

    // The platform writes an empty container over an empty line when
    // pretty printing: "{\n\n}".
    void finishContainer(bool empty, int depth, char close)
    {
        // The closing bracket lines up with the line that opened the container, one level out from
        // its items: [1] becomes "[\n  1\n]".
        if (m_pretty) {
            if (empty)
                m_out += '\n';
            newline(depth - 1);
        }
        m_out += close;
    }

    void newline(int depth)
    {
        m_out += '\n';
        m_out.append(static_cast<size_t>(depth) * 2, ' ');
    }

    void writeInteger(int64_t integer)
    {
        // The longest int64, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room.
        char buffer[24];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, integer);
        (void)error;
        m_out.append(buffer, end);
    }

    bool writeDouble(double number)
    {
        // JSON has no NaN or infinity. Refusing them here also keeps "inf" and "nan" from the test
        // for a whole number below.
        if (!std::isfinite(number))
            return false;
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double, at most 24 characters.
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
        (void)error;
        m_out.append(buffer, end);
        // The shortest form of a whole double ("1", "-0") would read back as
        // an integer and lose a negative zero's sign.
        if (std::find_if(buffer, end, [](char c) { return c == '.' || c == 'e'; }) == end)
            m_out += ".0";
        return true;
    }

    void writeString(std::string_view text)
    {
        m_out += '"';
        // Characters that need no escape are copied in runs. For a/b the loop appends "a" and the
        // escaped slash, and the append after it adds "b".
        size_t runStart = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            auto byte = static_cast<unsigned char>(text[i]);
            if (!kNeedsEscape[byte])
                continue;
            m_out.append(text.data() + runStart, i - runStart);
            writeEscape(byte);
            runStart = i + 1;
        }
        m_out.append(text.data() + runStart, text.size() - runStart);
        m_out += '"';
    }

    void writeEscape(unsigned char byte)
    {
        switch (byte) {
        case '"':
            m_out += "\\\"";
            return;
        case '\\':
            m_out += "\\\\";
            return;
        case '/':
            m_out += "\\/";
            return;
        case '\n':
            m_out += "\\n";
            return;
        case '\r':
            m_out += "\\r";
            return;
        case '\t':
            m_out += "\\t";
            return;
        case '\b':
            m_out += "\\b";
            return;
        case '\f':
            m_out += "\\f";
            return;
        default:
            static constexpr char hex[] = "0123456789abcdef";
            m_out += "\\u00";
            m_out += hex[byte >> 4];
            m_out += hex[byte & 0xf];
        }
    }

    std::string m_out;
    bool m_pretty;
};

} // namespace

JSON::ParseResult JSON::parse(std::string_view text)
{
    // Besides naming the error, this check gives hasTrailingContent the non-blank text it relies
    // on.
    if (isBlank(text))
        return failure(Error::Empty, "no JSON text");
    ParseResult result;
    error_code error = parseInto(text, result.value);
    // The second look costs another scan and parse, so it is made only for the error that trailing
    // text causes.
    if (error == simdjson::TAPE_ERROR && hasTrailingContent(text))
        return failure(Error::TrailingContent, "text after the JSON value");
    if (error != simdjson::SUCCESS)
        return failure(errorKind(error), simdjson::error_message(error));
    return result;
}

Value JSON::parseOrNull(std::string_view text)
{
    // The text "null" and a text that fails both give null; callers who must tell them apart need
    // parse.
    ParseResult result = parse(text);
    return result.ok() ? std::move(result.value) : Value();
}

std::optional<std::string> JSON::write(const Value& value, bool pretty)
{
    return ValueWriter(pretty).write(value);
}
