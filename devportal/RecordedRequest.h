#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request as the stand-in received it, for tests to inspect.
struct RecordedRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // One part of a multipart/form-data body; `fileName` is empty for a
    // plain field.
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        Bytes data;

        bool operator==(const Part&) const = default;
    };

    std::string method;
    // Percent-decoded, without the query.
    std::string path;
    // The query as sent, and decoded into its items.
    std::string query;
    Pairs queryItems;
    Pairs headers;
    Pairs cookies;
    // Empty for a multipart body, which comes in `parts` instead.
    Bytes body;
    std::vector<Part> parts;
    // The fixture route that answered; "" when none did.
    std::string routeName;

    // Case-insensitive; "" when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    std::string cookie(std::string_view name) const;
    std::string queryValue(std::string_view name) const;
    std::string bodyText() const { return std::string(body.begin(), body.end()); }
    // A field of a JSON object body (a non-text value as JSON) or of a
    // URL-encoded form body.
    std::optional<std::string> bodyField(const std::string& name) const;

    Value toValue() const;
};
