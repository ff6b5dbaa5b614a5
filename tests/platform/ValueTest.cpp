/*
 * Pins down how a Value converts, compares and stores its contents. Scalars are read through a
 * table of conversions, while reads and writes of the wrong kind must give an empty or false
 * result rather than fail. The dictionary tests then check order, lookups after edits and the
 * independence of copies, on which the deep comparison at the end relies.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Value, TypedReadsFollowThePlatformConversions)
{
    struct Case {
        Value value;
        int intValue;
        bool boolValue;
        double doubleValue;
        std::string stringValue;
    };
    // Text is read from its leading number, and the integer and double readings can part: "
    // -7.5e1x" stops at the point for the integer, giving -7, but takes the exponent for the
    // double, giving -75. An integer too large for its type stops at the limit instead of
    // wrapping.
    const Case cases[] = {
        { Value("12abc"), 12, true, 12.0, "12abc" },
        { Value("  -7.5e1x"), -7, true, -75.0, "  -7.5e1x" },
        { Value("YES"), 0, true, 0.0, "YES" },
        { Value("true"), 0, true, 0.0, "true" },
        { Value("no"), 0, false, 0.0, "no" },
        { Value("007"), 7, true, 7.0, "007" },
        { Value("0"), 0, false, 0.0, "0" },
        { Value(""), 0, false, 0.0, "" },
        { Value("99999999999"), INT_MAX, true, 99999999999.0, "99999999999" },
        { Value(true), 1, true, 1.0, "1" },
        { Value(42), 42, true, 42.0, "42" },
        { Value(0.5), 0, true, 0.5, "0.5" },
        { Value(-3.9), -3, true, -3.9, "-3.9" },
        { Value(), 0, false, 0.0, "" },
        { Value::array({ 1, 2 }), 0, false, 0.0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stringValue);
        EXPECT_EQ(c.value.intValue(), c.intValue);
        EXPECT_EQ(c.value.boolValue(), c.boolValue);
        EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.doubleValue);
        EXPECT_EQ(c.value.stringValue(), c.stringValue);
    }
    // Both numbers lie beyond the range of long, one as text and one as a double, and both end at
    // the nearest limit.
    EXPECT_EQ(Value("-99999999999999999999").longValue(), LONG_MIN);
    EXPECT_EQ(Value(1e300).longValue(), LONG_MAX);
}

TEST(Value, WrongKindReadsAsEmpty)
{
    Value number(5);
    EXPECT_TRUE(number.asString().empty());
    EXPECT_TRUE(number.asArray().empty());
    EXPECT_TRUE(number.asDictionary().empty());
    EXPECT_TRUE(number["key"].isNull());
    EXPECT_TRUE(number[0].isNull());
    // A number refuses to become a container. A null Value does not: the next test calls set on
    // one and gets a dictionary.
    EXPECT_FALSE(number.set("k", 1));
    EXPECT_FALSE(number.append(1));

    Value list = Value::array({ "a" });
    EXPECT_TRUE(list[1].isNull());
    EXPECT_TRUE(list[-1].isNull());
    EXPECT_EQ(list[0].asString(), "a");
}

TEST(Value, DictionaryKeepsInsertionOrderAndReplacesInPlace)
{
    Value d;
    d.set("b", 1);
    d.set("a", 2);
    d.set("b", 3);
    // Setting "b" again changes its value but leaves it in first place.
    ASSERT_EQ(d.asDictionary().keys(), (std::vector<std::string> { "b", "a" }));
    EXPECT_EQ(d["b"].intValue(), 3);
    EXPECT_TRUE(d.remove("b"));
    EXPECT_FALSE(d.contains("b"));
    EXPECT_EQ(d.size(), 1u);
}

TEST(Value, LargeDictionaryLookupsStayCorrectThroughEdits)
{
    Dictionary d;
    for (int i = 0; i < 100; ++i)
        d.set("k" + std::to_string(i), i);
    EXPECT_EQ(d["k77"].intValue(), 77);
    // Removing an early key must not upset the lookup of a later one.
    d.remove("k10");
    EXPECT_EQ(d["k77"].intValue(), 77);
    EXPECT_TRUE(d["k10"].isNull());
    d.set("new", 1);
    d.set("k5", 500);
    EXPECT_EQ(d["new"].intValue(), 1);
    EXPECT_EQ(d["k5"].intValue(), 500);
    // 100 keys, less "k10", plus "new"; setting "k5" replaces a value and adds nothing.
    EXPECT_EQ(d.size(), 100u);
    Dictionary copy = d;
    EXPECT_EQ(copy, d);
    EXPECT_EQ(copy["k99"].intValue(), 99);
}

TEST(Value, EqualityIsDeepAndNumeric)
{
    Value a = Value::dictionary({ { "x", Value::array({ 1, "s", Value() }) }, { "y", 2.0 } });
    Value b = a;
    EXPECT_EQ(a, b);
    // The edit goes through a pointer into b, so a keeping its three elements shows that the copy
    // shares no visible state.
    b.dictionaryPtr()->slot("x").append(4);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a["x"].size(), 3u);
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_FALSE(Value("1") == Value(1));

    // The archive class name takes part in equality, even when the entries are the same.
    Dictionary tagged = a.asDictionary();
    tagged.setArchiveClassName("NewsDetail");
    EXPECT_FALSE(Value(tagged) == a);
}
