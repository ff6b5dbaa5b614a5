/*
 * Implements the dynamic Value and the insertion-ordered Dictionary it can hold. Typed reads
 * switch on the kind stored in the variant and pass strings to the leading... parsers above, which
 * take a usable prefix and ignore the rest. Dictionary lookups, writes and removals go through
 * indexOf, which scans small tables and uses a lazily built hash index for larger ones; whatever
 * moves entries must drop that index. kind() is the variant's index cast to Kind, so both lists
 * must keep the same order.
 */
#include "platform/foundation/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// Lookups in dictionaries at least this large go through a hash index.
constexpr size_t kIndexThreshold = 16;

const std::string& emptyValueString()
{
    static const std::string empty;
    return empty;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

size_t skipSpaces(std::string_view text, size_t at = 0)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The leading integer of a text as the platform reads it: spaces, an
// optional sign, digits; anything after is ignored; overflow saturates.
int64_t leadingInteger(std::string_view text)
{
    size_t at = skipSpaces(text);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        uint64_t digit = static_cast<uint64_t>(text[at] - '0');
        // Tests before multiplying, so magnitude never wraps. With magnitude 1844674407370955161 a
        // digit 5 still fits, giving the largest uint64_t, while a digit 6 stops the loop.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            overflow = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        // The negative range reaches one further than the positive one. A magnitude of exactly
        // 2^63 is answered directly, because casting it to int64_t and negating would overflow.
        if (overflow || magnitude > maxPositive + 1)
            return std::numeric_limits<int64_t>::min();
        return magnitude == maxPositive + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    if (overflow || magnitude > maxPositive)
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(magnitude);
}

// The leading decimal number of a text: spaces, sign, digits, fraction,
// exponent. No hexadecimal, no "inf" or "nan".
double leadingDouble(std::string_view text)
{
    size_t start = skipSpaces(text);
    size_t at = start;
    auto digits = [&] {
        size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The sign is kept out of the parsed range, since from_chars rejects a leading "+"; it is
    // applied again on return.
    size_t numberStart = at;
    size_t count = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        count += digits();
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, while "." or "-"
    // alone gives 0.
    if (count == 0)
        return 0.0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t mark = at;
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        // An exponent mark without digits is not part of the number, so the end moves back to it:
        // "3e+" reads as 3.
        if (digits() == 0)
            at = mark;
    }
    double result = 0.0;
    auto [end, error] = std::from_chars(text.data() + numberStart, text.data() + at, result);
    (void)end;
    if (error == std::errc::result_out_of_range)
        result = std::numeric_limits<double>::infinity();
    return negative ? -result : result;
}

bool leadingBool(std::string_view text)
{
    size_t at = skipSpaces(text);
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    // Skips leading zeros so that the first other character decides: "007" is true through its 7,
    // "0.5" is false because it stops at the point.
    while (at < text.size() && text[at] == '0')
        ++at;
    if (at >= text.size())
        return false;
    char c = text[at];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int64_t saturatingCast(double d)
{
    if (std::isnan(d))
        return 0;
    // The constant is 2^63 as a double, one above the largest int64_t. Casting a value out of
    // range is undefined, so both ends are caught before the cast; NaN has already become 0.
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

int clampToInt(int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::string formatDouble(double d)
{
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d > 0 ? "inf" : "-inf";
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.5 gives "0.5" and 2.0 gives "2". The longest such text has 24 characters, so the buffer
    // suffices.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
    (void)error;
    return std::string(buffer, end);
}

} // namespace

// MARK: - Dictionary

Dictionary::Dictionary() = default;

Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    m_entries.reserve(entries.size());
    for (const auto& entry : entries)
        set(entry.first, entry.second);
}

// The index is left out of the copy, which builds its own when a lookup first needs one.
Dictionary::Dictionary(const Dictionary& other)
    : m_entries(other.m_entries)
    , m_archiveClassName(other.m_archiveClassName)
{
}

// The index can move along because it holds positions, not pointers, and the entries keep their
// order.
Dictionary::Dictionary(Dictionary&& other) noexcept
    : m_entries(std::move(other.m_entries))
    , m_archiveClassName(std::move(other.m_archiveClassName))
    , m_index(std::move(other.m_index))
{
}

Dictionary& Dictionary::operator=(const Dictionary& other)
{
    if (this == &other)
        return *this;
    m_entries = other.m_entries;
    m_archiveClassName = other.m_archiveClassName;
    // The old index describes the replaced entries and would give wrong positions for the new
    // ones.
    dropIndex();
    return *this;
}

Dictionary& Dictionary::operator=(Dictionary&& other) noexcept
{
    m_entries = std::move(other.m_entries);
    m_archiveClassName = std::move(other.m_archiveClassName);
    m_index = std::move(other.m_index);
    return *this;
}

Dictionary::~Dictionary() = default;

std::ptrdiff_t Dictionary::indexOf(std::string_view key) const
{
    if (m_entries.size() < kIndexThreshold) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == key)
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    // Built on the first lookup at 16 entries or more, even through a const method, so reading can
    // modify m_index. emplace keeps the first position of a repeated key, matching what the linear
    // scan finds.
    if (!m_index) {
        m_index = std::make_unique<std::unordered_map<std::string, size_t>>();
        m_index->reserve(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_index->emplace(m_entries[i].first, i);
    }
    auto it = m_index->find(std::string(key));
    return it == m_index->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

const Value& Dictionary::operator[](std::string_view key) const
{
    const Value* value = find(key);
    return value ? *value : Value::null();
}

const Value* Dictionary::find(std::string_view key) const
{
    auto index = indexOf(key);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)].second;
}

Value* Dictionary::find(std::string_view key)
{
    auto index = indexOf(key);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)].second;
}

// An existing key keeps its place in the order. Appending may reallocate the entries, so pointers
// and references obtained earlier from find, slot or operator[] must not be kept across it.
void Dictionary::set(std::string key, Value value)
{
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    appendUnchecked(std::move(key), std::move(value));
}

Value& Dictionary::slot(std::string_view key)
{
    if (Value* existing = find(key))
        return *existing;
    appendUnchecked(std::string(key), Value());
    return m_entries.back().second;
}

void Dictionary::appendUnchecked(std::string key, Value value)
{
    // Runs before the entry is added: the current size is the position the entry will get, and key
    // is still intact because it is moved only on the next step.
    if (m_index)
        m_index->emplace(key, m_entries.size());
    m_entries.emplace_back(std::move(key), std::move(value));
}

bool Dictionary::remove(std::string_view key)
{
    auto index = indexOf(key);
    if (index < 0)
        return false;
    m_entries.erase(m_entries.begin() + index);
    // Erasing shifts each later entry down by one, so their indexed positions no longer hold.
    dropIndex();
    return true;
}

void Dictionary::clear()
{
    m_entries.clear();
    dropIndex();
}

std::vector<std::string> Dictionary::keys() const
{
    std::vector<std::string> result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        result.push_back(entry.first);
    return result;
}

// Order does not matter, but the archive class name does. Looking up one side's keys in the other
// is enough because sizes are equal and keys are expected to be distinct.
bool Dictionary::operator==(const Dictionary& other) const
{
    if (size() != other.size() || m_archiveClassName != other.m_archiveClassName)
        return false;
    for (const auto& [key, value] : m_entries) {
        const Value* theirs = other.find(key);
        if (!theirs || !(value == *theirs))
            return false;
    }
    return true;
}

// MARK: - Value

const Value& Value::null()
{
    static const Value nullValue;
    return nullValue;
}

bool Value::boolValue() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_data);
    case Kind::Integer:
        return std::get<int64_t>(m_data) != 0;
    case Kind::Double:
        // NaN differs from 0.0 and so counts as true, although longValue() turns it into 0.
        return std::get<double>(m_data) != 0.0;
    case Kind::String:
        return leadingBool(std::get<std::string>(m_data));
    default:
        return false;
    }
}

long Value::longValue() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_data) ? 1 : 0;
    case Kind::Integer:
        return std::get<int64_t>(m_data);
    case Kind::Double:
        return saturatingCast(std::get<double>(m_data));
    case Kind::String:
        return leadingInteger(std::get<std::string>(m_data));
    default:
        return 0;
    }
}

int Value::intValue() const
{
    // Narrows in a second saturating step: the text "3000000000" is 3000000000 as a long and
    // 2147483647 here.
    return clampToInt(longValue());
}

double Value::doubleValue() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Kind::Integer:
        return static_cast<double>(std::get<int64_t>(m_data));
    case Kind::Double:
        return std::get<double>(m_data);
    case Kind::String:
        return leadingDouble(std::get<std::string>(m_data));
    default:
        return 0.0;
    }
}

std::string Value::stringValue() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_data) ? "1" : "0";
    case Kind::Integer:
        return std::to_string(std::get<int64_t>(m_data));
    case Kind::Double:
        return formatDouble(std::get<double>(m_data));
    case Kind::String:
        return std::get<std::string>(m_data);
    default:
        return {};
    }
}

// Does no conversion, unlike stringValue(): the integer 12 gives "" here and "12" there. The
// fallback is a static, so the returned reference stays valid after the call.
const std::string& Value::asString() const
{
    if (const auto* s = std::get_if<std::string>(&m_data))
        return *s;
    return emptyValueString();
}

const Bytes& Value::asBytes() const
{
    static const Bytes empty;
    if (const auto* b = std::get_if<Bytes>(&m_data))
        return *b;
    return empty;
}

const Array& Value::asArray() const
{
    static const Array empty;
    if (const auto* a = std::get_if<Array>(&m_data))
        return *a;
    return empty;
}

const Dictionary& Value::asDictionary() const
{
    static const Dictionary empty;
    if (const auto* d = std::get_if<Dictionary>(&m_data))
        return *d;
    return empty;
}

std::string* Value::stringPtr()
{
    // Asking for the pointer is itself a change: a null value becomes an empty string and is no
    // longer null, even if the caller writes nothing.
    if (isNull())
        m_data = std::string();
    return std::get_if<std::string>(&m_data);
}

Array* Value::arrayPtr()
{
    if (isNull())
        m_data = Array();
    return std::get_if<Array>(&m_data);
}

Dictionary* Value::dictionaryPtr()
{
    if (isNull())
        m_data = Dictionary();
    return std::get_if<Dictionary>(&m_data);
}

size_t Value::size() const
{
    switch (kind()) {
    case Kind::String:
        return std::get<std::string>(m_data).size();
    case Kind::Bytes:
        return std::get<Bytes>(m_data).size();
    case Kind::Array:
        return std::get<Array>(m_data).size();
    case Kind::Dictionary:
        return std::get<Dictionary>(m_data).size();
    default:
        return 0;
    }
}

// A miss or a wrong kind answers the shared null, which can be indexed again, so chained lookups
// such as value["a"]["b"] need no checks in between.
const Value& Value::operator[](std::string_view key) const
{
    if (const auto* d = std::get_if<Dictionary>(&m_data))
        return (*d)[key];
    return null();
}

const Value& Value::operator[](size_t index) const
{
    if (const auto* a = std::get_if<Array>(&m_data)) {
        if (index < a->size())
            return (*a)[index];
    }
    return null();
}

// A key stored with a null value counts as present, which operator[] cannot tell from a missing
// one.
bool Value::contains(std::string_view key) const
{
    const auto* d = std::get_if<Dictionary>(&m_data);
    return d && d->contains(key);
}

bool Value::set(std::string key, Value value)
{
    Dictionary* d = dictionaryPtr();
    if (!d)
        return false;
    d->set(std::move(key), std::move(value));
    return true;
}

bool Value::append(Value value)
{
    Array* a = arrayPtr();
    if (!a)
        return false;
    a->push_back(std::move(value));
    return true;
}

// Reads the variant directly instead of calling dictionaryPtr(), so removing from a null value
// leaves it null.
bool Value::remove(std::string_view key)
{
    auto* d = std::get_if<Dictionary>(&m_data);
    return d && d->remove(key);
}

bool Value::operator==(const Value& other) const
{
    // Numbers compare across kinds: true, 1 and 1.0 are equal. Without a double involved they
    // compare as integers, since as doubles 9007199254740993 and 9007199254740992 would be the
    // same.
    if (isNumber() && other.isNumber()) {
        if (!isDouble() && !other.isDouble())
            return longValue() == other.longValue();
        return doubleValue() == other.doubleValue();
    }
    // Different kinds are unequal here, so the string "1" is not the integer 1. Arrays and
    // dictionaries compare their elements with this operator again, so [1] equals [1.0].
    return m_data == other.m_data;
}
