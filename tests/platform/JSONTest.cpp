/*
 * Writes values as JSON text and parses text back, checking exact bytes, number types, key order,
 * depth limits and error kinds. Writing gives an optional string that is empty when any part of
 * the value has no JSON form. Parsing gives a result with a value, an error and a message, or just
 * a null value through parseOrNull. The later tests join both directions: what is written must
 * parse to an equal value and be written again as the same bytes.
 */
#include "platform/foundation/JSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Closed brackets only: nested(3) is "[[[]]]", three levels deep.
std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The innermost array is already level one, so the loop starts at 1 and wraps depth - 1 times:
// nestedValue(3) wraps twice. Each level is moved into the next, which avoids copying the whole
// nest every time.
Value nestedValue(int depth)
{
    Value value = Value::array();
    for (int i = 1; i < depth; ++i) {
        Array outer;
        outer.push_back(std::move(value));
        value = Value(std::move(outer));
    }
    return value;
}

} // namespace

TEST(JSON, WritesThePlatformsBytes)
{
    struct Case {
        const char* name;
        Value value;
        std::string compact;
        std::string pretty;
    };
    // The keys are deliberately not in alphabetical order, so sorted output would fail.
    Dictionary ordered { { "z", 1 }, { "a", 2 } };
    // Slashes are escaped, but the byte 0x7f and UTF-8 text are written as they are. Whole doubles
    // keep their ".0" so that they are read back as doubles. Strings holding a NUL need an
    // explicit length, because a plain literal would end there. In the pretty form an empty
    // container holds a blank line.
    const Case cases[] = {
        { "empty dictionary", Value::dictionary(), "{}", "{\n\n}" },
        { "empty array", Value::array(), "[]", "[\n\n]" },
        { "insertion order", Value(ordered), R"({"z":1,"a":2})", "{\n  \"z\" : 1,\n  \"a\" : 2\n}" },
        { "nested empties",
            Value::dictionary({ { "a", Value::dictionary() }, { "b", Value::array() } }),
            R"({"a":{},"b":[]})",
            "{\n  \"a\" : {\n\n  },\n  \"b\" : [\n\n  ]\n}" },
        { "scalars in an array",
            Value::array({ true, false, Value(), 0, -7, 0.5 }),
            "[true,false,null,0,-7,0.5]",
            "[\n  true,\n  false,\n  null,\n  0,\n  -7,\n  0.5\n]" },
        { "nesting",
            Value::dictionary({ { "list", Value::array({ Value::dictionary({ { "id", 1 } }) }) } }),
            R"({"list":[{"id":1}]})",
            "{\n  \"list\" : [\n    {\n      \"id\" : 1\n    }\n  ]\n}" },
        { "escapes",
            Value(std::string("a/b\"c\\d\n\r\t\b\f\x01\x1f\x7f", 15)),
            "\"a\\/b\\\"c\\\\d\\n\\r\\t\\b\\f\\u0001\\u001f\x7f\"",
            "\"a\\/b\\\"c\\\\d\\n\\r\\t\\b\\f\\u0001\\u001f\x7f\"" },
        { "nul character", Value(std::string("a\0b", 3)), "\"a\\u0000b\"", "\"a\\u0000b\"" },
        { "raw UTF-8", Value("游戏 é"), "\"游戏 é\"", "\"游戏 é\"" },
        { "address", Value::dictionary({ { "url", "https://a.cn/x?y=1" } }), R"({"url":"https:\/\/a.cn\/x?y=1"})", "{\n  \"url\" : \"https:\\/\\/a.cn\\/x?y=1\"\n}" },
        { "escaped key", Value::dictionary({ { "a/\"", 1 } }), R"({"a\/\"":1})", "{\n  \"a\\/\\\"\" : 1\n}" },
        { "int64 range", Value::array({ std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max() }), "[-9223372036854775808,9223372036854775807]", "[\n  -9223372036854775808,\n  9223372036854775807\n]" },
        { "shortest doubles", Value::array({ 0.1, 1.0, -0.0, 1.5e300, 1e21, 123.456, 5e-324 }), "[0.1,1.0,-0.0,1.5e+300,1e+21,123.456,5e-324]", "[\n  0.1,\n  1.0,\n  -0.0,\n  1.5e+300,\n  1e+21,\n  123.456,\n  5e-324\n]" },
        { "top-level string", Value("x"), "\"x\"", "\"x\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JSON::write(c.value, false), c.compact);
        EXPECT_EQ(JSON::write(c.value, true), c.pretty);
    }
}

TEST(JSON, WritingFailsForWhatJSONCannotHold)
{
    // One bad part spoils the whole text: the dictionary with a good "ok" entry gives nothing
    // either. The byte 0xff never occurs in UTF-8, and 0xc3 needs a second byte after it.
    const Value cases[] = {
        Value(Bytes { 1, 2 }),
        Value::dictionary({ { "ok", 1 }, { "data", Bytes { 1 } } }),
        Value(std::nan("")),
        Value::array({ std::numeric_limits<double>::infinity() }),
        Value(-std::numeric_limits<double>::infinity()),
        Value("\xff"),
        Value::dictionary({ { "caf\xc3", 1 } }),
        nestedValue(JSON::maxDepth + 1),
    };
    for (const auto& value : cases) {
        EXPECT_EQ(JSON::write(value, false), std::nullopt);
        EXPECT_EQ(JSON::write(value, true), std::nullopt);
    }
    // The limit itself is still allowed, and one level more is not.
    EXPECT_TRUE(JSON::write(nestedValue(JSON::maxDepth)).has_value());
}

TEST(JSON, KeepsIntegersApartFromDoubles)
{
    // A number stays an integer if it has no fraction or exponent and fits into 64 signed bits. So
    // 1e2 is a double although it is whole, and 9223372036854775808, one past the maximum, becomes
    // a double too. Digits inside a string must stay text however many there are.
    auto result = JSON::parse(R"({"int":42,"neg":-5,"zero":-0,"double":1.5,"exp":1e2,"max":9223372036854775807,
        "min":-9223372036854775808,"over":9223372036854775808,"u64":18446744073709551615,
        "huge":123456789012345678901234567890,"negHuge":-99999999999999999999,"fraction":0.1234567890123456789012,
        "digits":"123456789012345678901234567890"})");
    ASSERT_TRUE(result.ok()) << result.message;
    const Value& v = result.value;
    struct Case {
        const char* key;
        bool integer;
        double value;
    };
    const Case cases[] = {
        { "int", true, 42 },
        { "neg", true, -5 },
        { "zero", true, 0 },
        { "double", false, 1.5 },
        { "exp", false, 100 },
        { "over", false, 9223372036854775808.0 },
        { "u64", false, 18446744073709551615.0 },
        { "huge", false, 123456789012345678901234567890.0 },
        { "negHuge", false, -99999999999999999999.0 },
        { "fraction", false, 0.1234567890123456789012 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(v[c.key].isInteger(), c.integer);
        EXPECT_EQ(v[c.key].isDouble(), !c.integer);
        EXPECT_EQ(v[c.key].doubleValue(), c.value);
    }
    // Compared as integers, because as a double the maximum would round up to 9223372036854775808
    // and hide an error in the last digits.
    EXPECT_EQ(v["max"].longLongValue(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(v["min"].longLongValue(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(v["digits"].asString(), "123456789012345678901234567890");
}

TEST(JSON, RepeatedKeyKeepsItsFirstPlaceAndLastValue)
{
    // The later "x" replaces the earlier one entirely, without merging, and stays in second place.
    auto small = JSON::parse(R"({"a":1,"x":{"k":1,"k":2},"b":2,"a":3,"x":{"k":5}})");
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.value.asDictionary().keys(), (std::vector<std::string> { "a", "x", "b" }));
    EXPECT_EQ(small.value["a"].intValue(), 3);
    EXPECT_EQ(small.value["x"], Value::dictionary({ { "k", 5 } }));

    // The same rule with many keys. Forty numbered keys and "inner" make 41, and the repeated k3
    // and k39 add none. The repeated k1 sits in the inner object and must not reach the outer k1.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("inner":{"k1":1,"k1":2},"k3":-3,"k39":-39})";
    auto large = JSON::parse(text);
    ASSERT_TRUE(large.ok());
    const Dictionary& d = large.value.asDictionary();
    EXPECT_EQ(d.size(), 41u);
    EXPECT_EQ(d.entries()[3].first, "k3");
    EXPECT_EQ(d["k3"].intValue(), -3);
    EXPECT_EQ(d["k39"].intValue(), -39);
    EXPECT_EQ(d["inner"], Value::dictionary({ { "k1", 2 } }));
}

TEST(JSON, ReportsEachKindOfError)
{
    struct Case {
        std::string text;
        JSON::Error error;
    };
    // Content counts as trailing once a complete value has been read, as in "{}}", while a text
    // that breaks off or goes wrong inside its first value is a syntax error. A brace within a
    // string does not close the object, and a NUL after "[1]" is content, not an end mark. A
    // number too large for a double is refused, not read as infinity.
    const Case cases[] = {
        { "", JSON::Error::Empty },
        { " \n\t ", JSON::Error::Empty },
        { "[\"\xff\"]", JSON::Error::InvalidUTF8 },
        { "{\"caf\xc3\":1}", JSON::Error::InvalidUTF8 },
        { nested(JSON::maxDepth + 1), JSON::Error::TooDeep },
        { "[1] x", JSON::Error::TrailingContent },
        { "{}}", JSON::Error::TrailingContent },
        { "1 2", JSON::Error::TrailingContent },
        { "{\"a\":\"}\"} {", JSON::Error::TrailingContent },
        { "[1,]", JSON::Error::Syntax },
        { "{\"a\":1,}", JSON::Error::Syntax },
        { "{\"a\" 1}", JSON::Error::Syntax },
        { "[1 2]", JSON::Error::Syntax },
        { "[", JSON::Error::Syntax },
        { "{'a':1}", JSON::Error::Syntax },
        { "\"open", JSON::Error::Syntax },
        { "tru", JSON::Error::Syntax },
        { "nulll", JSON::Error::Syntax },
        { "01", JSON::Error::Syntax },
        { "1.", JSON::Error::Syntax },
        { "-", JSON::Error::Syntax },
        { "NaN", JSON::Error::Syntax },
        { "1e400", JSON::Error::Syntax },
        { "[0123456789012345678901234]", JSON::Error::Syntax },
        { "[123456789012345678901234x]", JSON::Error::Syntax },
        { "\"\\x\"", JSON::Error::Syntax },
        { "\"a\x01\"", JSON::Error::Syntax },
        { std::string("[1]\0", 4), JSON::Error::TrailingContent },
        { std::string("\0", 1), JSON::Error::Syntax },
        { "<html>502</html>", JSON::Error::Syntax },
    };
    for (const auto& c : cases) {
        // Shortened because the deeply nested text would flood the output.
        SCOPED_TRACE(c.text.substr(0, 40));
        auto result = JSON::parse(c.text);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(result.value.isNull());
        // A failure looks the same here as the valid text "null", so callers who must tell them
        // apart need parse.
        EXPECT_TRUE(JSON::parseOrNull(c.text).isNull());
    }
    EXPECT_TRUE(JSON::parse(nested(JSON::maxDepth)).ok());
}

TEST(JSON, EveryCutOfADocumentIsAnError)
{
    // The text ends with the brace that closes it, so no shorter piece is complete. Some cuts fall
    // inside a Chinese character or an escape, and length 0 covers the empty text.
    const std::string text = R"({"list":[{"id":1,"t":"游戏\n","u":null,"f":[true,false,-1.5e3]}],"n":{}})";
    ASSERT_TRUE(JSON::parse(text).ok());
    for (size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(JSON::parse(std::string_view(text).substr(0, length)).ok()) << length;
}

TEST(JSON, RoundTripsThroughText)
{
    // The id is above 2^53, where a double can no longer hold every integer, so a detour through
    // double would change it.
    Value value = Value::dictionary({
        { "id", 6011137637762729475 },
        { "title", "新闻 \"quoted\" / \\ \t" },
        { "score", 64.12537612838516 },
        { "whole", 3.0 },
        { "negativeZero", -0.0 },
        { "flags", Value::array({ true, false, Value() }) },
        { "nested", Value::dictionary({ { "empty", Value::array() }, { "e", Value::dictionary() } }) },
    });
    for (bool pretty : { false, true }) {
        auto text = JSON::write(value, pretty);
        ASSERT_TRUE(text);
        auto parsed = JSON::parse(*text);
        ASSERT_TRUE(parsed.ok()) << parsed.message;
        EXPECT_EQ(parsed.value, value);
        EXPECT_EQ(parsed.value.asDictionary().keys(), value.asDictionary().keys());
        EXPECT_TRUE(parsed.value["id"].isInteger());
        EXPECT_TRUE(parsed.value["score"].isDouble());
        EXPECT_TRUE(parsed.value["whole"].isDouble());
        EXPECT_TRUE(parsed.value["negativeZero"].isDouble());
        // Equality cannot show a lost sign, since -0.0 == 0.0, so the sign bit is read directly.
        EXPECT_TRUE(std::signbit(parsed.value["negativeZero"].doubleValue()));
        EXPECT_TRUE(parsed.value["flags"][0].isBool());
        EXPECT_EQ(JSON::write(parsed.value, pretty), text);
    }
    // The other direction: this text already has the writer's own escapes and spacing, so it must
    // come back unchanged.
    const std::string compact = R"({"a":[1,2.5,"\u0001\/"],"b":{"c":null}})";
    EXPECT_EQ(JSON::write(JSON::parseOrNull(compact)), compact);
}

TEST(JSON, ReadsTextsLargerThanTheReusedParserTakes)
{
    // 5 << 20 is 5242880 characters in a single string. The short text parsed afterwards shows
    // that the large one does not disturb the next call.
    const std::string text = "[\"" + std::string(5u << 20, 'a') + "\",1]";
    auto result = JSON::parse(text);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value[0].size(), 5u << 20);
    EXPECT_TRUE(JSON::parse("[2]").ok());
}
