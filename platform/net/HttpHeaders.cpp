/*
 * Keeps header fields in a plain list and searches it from the front, so the order and repeated
 * names survive. addLine() fills the list from raw response lines through add(), while set()
 * reduces a name to one field.
 */
#include "platform/net/HttpHeaders.h"

#include "platform/foundation/TextUtil.h"

#include <algorithm>

namespace {

// Line ends are cut at the back only, where a raw header line carries them. The result is a view
// into the caller's text.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}

// A missing field and an empty one both give ""; contains() tells them apart.
std::string HttpHeaders::value(std::string_view name) const
{
    for (const auto& [fieldName, fieldValue] : m_fields) {
        if (TextUtil::equalsIgnoringASCIICase(fieldName, name))
            return fieldValue;
    }
    return {};
}

std::vector<std::string> HttpHeaders::values(std::string_view name) const
{
    std::vector<std::string> found;
    for (const auto& [fieldName, fieldValue] : m_fields) {
        if (TextUtil::equalsIgnoringASCIICase(fieldName, name))
            found.push_back(fieldValue);
    }
    return found;
}

bool HttpHeaders::contains(std::string_view name) const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [&](const Field& field) {
        return TextUtil::equalsIgnoringASCIICase(field.first, name);
    });
}

void HttpHeaders::set(std::string name, std::string value)
{
    auto first = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field& field) {
        return TextUtil::equalsIgnoringASCIICase(field.first, name);
    });
    if (first == m_fields.end()) {
        // `name` is moved only now, after the search that compares against it has ended.
        add(std::move(name), std::move(value));
        return;
    }
    *first = { std::move(name), std::move(value) };
    // `name` has been moved from, so the comparison uses the name now stored in the first field.
    // Starting one behind it keeps that field in place: setting "A" on A, X, a leaves A, X.
    auto rest = std::remove_if(first + 1, m_fields.end(), [&](const Field& field) {
        return TextUtil::equalsIgnoringASCIICase(field.first, first->first);
    });
    m_fields.erase(rest, m_fields.end());
}

void HttpHeaders::add(std::string name, std::string value)
{
    m_fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name)
{
    std::erase_if(m_fields, [&](const Field& field) { return TextUtil::equalsIgnoringASCIICase(field.first, name); });
}

void HttpHeaders::addLine(std::string_view line)
{
    // Comes before the search for a colon, because a continuation may contain one. With no field
    // to extend, it is dropped.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!m_fields.empty()) {
            auto continuation = trimBlanks(line);
            if (!continuation.empty())
                m_fields.back().second += " " + std::string(continuation);
        }
        return;
    }
    auto colon = line.find(':');
    // This also passes over the status line "HTTP/1.1 200 OK" and the blank line that ends the
    // headers. A line that begins with the colon has no name and is ignored.
    if (colon == std::string_view::npos || colon == 0)
        return;
    // Only the first colon divides the line: "Host: a:80" gives "Host" and "a:80".
    add(std::string(trimBlanks(line.substr(0, colon))), std::string(trimBlanks(line.substr(colon + 1))));
}
