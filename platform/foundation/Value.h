#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class Value;

using Bytes = std::vector<uint8_t>;
using Array = std::vector<Value>;

// An insertion-ordered dictionary with string keys: the platform's dictionary
// kind. Small dictionaries are searched linearly; larger ones build a hash
// index on first lookup. A dictionary can carry the class name of an archived
// object (see KeyedArchive), which JSON ignores.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary();
    Dictionary(std::initializer_list<Entry> entries);
    Dictionary(const Dictionary& other);
    Dictionary(Dictionary&& other) noexcept;
    Dictionary& operator=(const Dictionary& other);
    Dictionary& operator=(Dictionary&& other) noexcept;
    ~Dictionary();

    size_t size() const;
    bool empty() const;

    // Null when the key is missing.
    const Value& operator[](std::string_view key) const;
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Replaces the value of an existing key in place, otherwise appends.
    void set(std::string key, Value value);
    // The value under key, inserted as null when missing.
    Value& slot(std::string_view key);
    bool remove(std::string_view key);
    void clear();

    std::vector<std::string> keys() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    std::vector<Entry>::iterator begin();
    std::vector<Entry>::iterator end();
    const std::vector<Entry>& entries() const { return m_entries; }

    const std::string& archiveClassName() const { return m_archiveClassName; }
    void setArchiveClassName(std::string name) { m_archiveClassName = std::move(name); }

    bool operator==(const Dictionary& other) const;

    // Appends without looking for an existing key. For builders that know the
    // keys are distinct (the JSON reader dedupes itself).
    void appendUnchecked(std::string key, Value value);
    void reserve(size_t count);

private:
    std::ptrdiff_t indexOf(std::string_view key) const;
    void dropIndex() const { m_index.reset(); }

    std::vector<Entry> m_entries;
    std::string m_archiveClassName;
    mutable std::unique_ptr<std::unordered_map<std::string, size_t>> m_index;
};

// The one dynamic value of the platform layer: null, bool, 64-bit integer,
// double, UTF-8 string, bytes, array or ordered dictionary. Typed reads never
// throw: a value of another kind reads as the kind's empty value, with the
// platform's number and text conversions where they apply.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Double, String, Bytes, Array, Dictionary };

    Value() = default;
    Value(std::nullptr_t) { }
    Value(bool b) : m_data(b) { }
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T i) : m_data(static_cast<int64_t>(i)) { }
    Value(double d) : m_data(d) { }
    Value(float f) : m_data(static_cast<double>(f)) { }
    Value(const char* s) : m_data(std::string(s ? s : "")) { }
    Value(std::string s) : m_data(std::move(s)) { }
    Value(std::string_view s) : m_data(std::string(s)) { }
    Value(Bytes b) : m_data(std::move(b)) { }
    Value(Array a) : m_data(std::move(a)) { }
    Value(Dictionary d) : m_data(std::move(d)) { }

    static Value array(std::initializer_list<Value> items = {}) { return Value(Array(items)); }
    static Value dictionary(std::initializer_list<Dictionary::Entry> entries = {}) { return Value(Dictionary(entries)); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isDouble() const { return kind() == Kind::Double; }
    // Bool, integer or double: the platform's number kind.
    bool isNumber() const { return isBool() || isInteger() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // Conversions as a number or a string answers them: "12abc" is 12,
    // "YES", "true" and "1" are true; other kinds give 0, false or "".
    bool boolValue() const;
    int intValue() const;
    long longValue() const;
    int64_t longLongValue() const { return longValue(); }
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // Strings as they are, numbers as their description ("12", "0.5", "1" for
    // true), everything else "".
    std::string stringValue() const;

    // Direct views of one kind; other kinds read as a shared empty value.
    const std::string& asString() const;
    const Bytes& asBytes() const;
    const Array& asArray() const;
    const Dictionary& asDictionary() const;

    // Mutable access, converting a null value to the kind asked for first.
    // Nullptr when the value holds another kind.
    std::string* stringPtr();
    Array* arrayPtr();
    Dictionary* dictionaryPtr();

    // Element counts of strings (bytes), bytes, arrays and dictionaries.
    size_t size() const;
    bool empty() const { return size() == 0; }

    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    const Value& operator[](size_t index) const;
    const Value& operator[](int index) const { return index < 0 ? null() : (*this)[static_cast<size_t>(index)]; }
    bool contains(std::string_view key) const;

    // A null value becomes a dictionary (set) or an array (append) first; on
    // other kinds these do nothing and answer false.
    bool set(std::string key, Value value);
    bool append(Value value);
    bool remove(std::string_view key);

    bool operator==(const Value& other) const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Bytes, Array, Dictionary> m_data;
};

// Bodies that touch the entries need a complete Value.
inline size_t Dictionary::size() const { return m_entries.size(); }
inline bool Dictionary::empty() const { return m_entries.empty(); }
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return m_entries.begin(); }
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return m_entries.end(); }
inline std::vector<Dictionary::Entry>::iterator Dictionary::begin() { return m_entries.begin(); }
inline std::vector<Dictionary::Entry>::iterator Dictionary::end() { return m_entries.end(); }
inline void Dictionary::reserve(size_t count) { m_entries.reserve(count); }
