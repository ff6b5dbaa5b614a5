/*
 * Reads a recorded request by name and writes it out as a Value. The lookups share one search that
 * returns the first match; header names ignore case, while cookies and query names must match
 * exactly. A field of the body is parsed afresh on each call, as JSON or as a form.
 */
#include "devportal/RecordedRequest.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"

#include <algorithm>

namespace {

// The pointer leads into the caller's list and is valid only while that list is unchanged.
const std::pair<std::string, std::string>* find(const RecordedRequest::Pairs& pairs, std::string_view name, bool ignoreCase)
{
    auto found = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
        return ignoreCase ? TextUtil::equalsIgnoringASCIICase(pair.first, name) : pair.first == name;
    });
    return found == pairs.end() ? nullptr : &*found;
}

Value dictionaryOf(const RecordedRequest::Pairs& pairs)
{
    Value dictionary = Value::dictionary();
    for (const auto& [name, value] : pairs)
        dictionary.set(name, value);
    return dictionary;
}

}

// A missing header and an empty one both give ""; hasHeader tells them apart.
std::string RecordedRequest::header(std::string_view name) const
{
    auto* found = find(headers, name, true);
    return found ? found->second : std::string();
}

bool RecordedRequest::hasHeader(std::string_view name) const
{
    return find(headers, name, true) != nullptr;
}

std::string RecordedRequest::cookie(std::string_view name) const
{
    auto* found = find(cookies, name, false);
    return found ? found->second : std::string();
}

std::string RecordedRequest::queryValue(std::string_view name) const
{
    auto* found = find(queryItems, name, false);
    return found ? found->second : std::string();
}

Value RecordedRequest::toValue() const
{
    Value value = Value::dictionary({
        { "method", method },
        { "path", path },
        { "query", query },
        { "route", routeName },
        { "headers", dictionaryOf(headers) },
        { "cookies", dictionaryOf(cookies) },
    });
    // Text that is not valid UTF-8 goes under another key as Base64, so the bytes survive in the
    // written value.
    auto text = bodyText();
    if (TextUtil::isValidUTF8(text))
        value.set("body", text);
    else
        value.set("bodyBase64", Base64::encode(body));
    if (parts.empty())
        return value;
    Value partList = Value::array();
    for (const auto& part : parts) {
        // Only the size of a part's data is listed, not its content.
        partList.append(Value::dictionary({
            { "name", part.name },
            { "fileName", part.fileName },
            { "contentType", part.contentType },
            { "size", part.data.size() },
        }));
    }
    value.set("parts", partList);
    return value;
}

std::optional<std::string> RecordedRequest::bodyField(const std::string& name) const
{
    std::string text = bodyText();
    std::string_view body = text;
    Value fields = JSON::parseOrNull(body);
    // A JSON object settles the answer: a name it lacks is not sought as a form field. Strings
    // come back without quotes, other values as JSON text, so 5 gives "5".
    if (fields.isDictionary()) {
        const Value* value = fields.asDictionary().find(name);
        if (!value)
            return std::nullopt;
        return value->isString() ? value->asString() : JSON::write(*value).value_or("");
    }
    size_t start = 0;
    // Looking for b in "a=1&b=2", the first piece ends at 3 and the next starts at 4. A name
    // without '=' is found with an empty value, unlike a missing one.
    while (start < body.size()) {
        auto end = body.find('&', start);
        auto piece = body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        auto equals = piece.find('=');
        if (URLEncoding::decodeForm(piece.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : URLEncoding::decodeForm(piece.substr(equals + 1));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return std::nullopt;
}
