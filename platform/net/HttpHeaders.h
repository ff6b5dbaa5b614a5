#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// HTTP header fields in the order they were added. Names compare without
// regard to ASCII case, as HTTP reads them; a name may occur more than once
// (Set-Cookie does).
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // The first value under `name`, or "" when there is none.
    std::string value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;
    bool contains(std::string_view name) const;

    // Replaces every field of that name by one field, kept at the place of the
    // first.
    void set(std::string name, std::string value);
    void add(std::string name, std::string value);
    void remove(std::string_view name);
    void clear() { m_fields.clear(); }

    bool empty() const { return m_fields.empty(); }
    size_t size() const { return m_fields.size(); }
    std::vector<Field>::const_iterator begin() const { return m_fields.begin(); }
    std::vector<Field>::const_iterator end() const { return m_fields.end(); }

    // Reads one header line of a response ("Name: value" with its line end);
    // lines without a colon are ignored, a continuation line extends the last
    // field.
    void addLine(std::string_view line);

private:
    std::vector<Field> m_fields;
};
