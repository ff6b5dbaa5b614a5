#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// JSON reading and writing for Value, in the platform's forms: UTF-8 text,
// integers kept apart from doubles, dictionaries in the order their keys
// first appear. Reading never throws; writing fails (nothing) for what JSON
// cannot hold.
class JSON {
public:
    // Containers nested deeper than this are refused, reading and writing.
    static constexpr int maxDepth = 512;

    enum class Error {
        None,
        Empty,           // nothing but white space
        InvalidUTF8,
        TooDeep,
        TrailingContent, // a complete value followed by more text
        Syntax,          // anything else that is not JSON
    };

    struct ParseResult {
        Value value;
        Error error = Error::None;
        std::string message;

        bool ok() const { return error == Error::None; }
    };

    // Integers in int64 range read as integers; larger integers and numbers
    // with a fraction or an exponent read as doubles. When a key repeats in
    // one object, its last value wins at the position of its first.
    static ParseResult parse(std::string_view text);
    // The value of the text, or null when it is not JSON.
    static Value parseOrNull(std::string_view text);

    // Pretty output is the platform's: two-space indentation, "key" : value,
    // empty containers written over an empty line. Nothing for bytes, NaN or
    // infinite doubles, text that is not UTF-8, or nesting beyond maxDepth.
    static std::optional<std::string> write(const Value& value, bool pretty = false);
};
