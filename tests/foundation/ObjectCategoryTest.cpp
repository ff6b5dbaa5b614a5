#include "foundation/Category/NSObject+Extention.h"
#include "foundation/Category/NSObject+JSONParse.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/UIFont.h"

#include <gtest/gtest.h>

TEST(ObjectCategory, JSONConversions)
{
    Value value = Value::dictionary({ { "a", Value::array({ 1, "x" }) } });
    EXPECT_EQ(JSONStringRepresentation(value), R"({"a":[1,"x"]})");
    EXPECT_EQ(parseJSONString(value), JSONStringWithOption(value, 1));
    EXPECT_NE(parseJSONString(value)->find('\n'), std::string::npos);
    EXPECT_EQ(JSONStringRepresentation(Value(Bytes { 1 })), std::nullopt);
    EXPECT_EQ(JSONObject(R"({"a":[1,"x"]})"), value);
    EXPECT_TRUE(JSONObject("{broken").isNull());
    EXPECT_EQ(JSONData(std::string_view("[1]")), Value::array({ 1 }));
}

TEST(ObjectCategory, DelayedBlocksRunOrAreCancelled)
{
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    int owner = 0;
    std::vector<std::string> ran;
    performBlock_AfterDelay(&owner, [&] { ran.push_back("now"); }, 0);
    EXPECT_EQ(ran, std::vector<std::string> { "now" });
    performBlock_Param(&owner, [&](const Value& param) { ran.push_back(param.stringValue()); }, Value("with a parameter"));
    EXPECT_EQ(ran.back(), "with a parameter");
    ran.pop_back();

    performBlock_AfterDelay(&owner, [&] { ran.push_back("cancelled"); }, 1);
    clock->advance(0.5);
    RunLoop::main().runUntilIdle();
    cancelBlockRequested(&owner);
    performBlock_AfterDelay(&owner, [&] { ran.push_back("later"); }, 1);
    clock->advance(1);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string> { "now", "later" }));
    Clock::setCurrent(nullptr);
}

TEST(ObjectCategory, MeasuresTextAsALabelWould)
{
    UIFont font = UIFont::systemFontOfSize(15);
    EXPECT_EQ(heightForString_Size_Font("", CGSizeMake(100, 100), font), CGRectZero);
    CGRect oneLine = heightForString_Size_Font("短", CGSizeMake(300, 1000), font);
    CGRect wrapped = heightForString_Size_Font(std::string(200, 'w'), CGSizeMake(100, 1000), font);
    CGRect limited = heightForString_Size_Font_Lines(std::string(200, 'w'), CGSizeMake(100, 1000), font, 2);
    EXPECT_GT(oneLine.size.height, 0);
    EXPECT_GT(wrapped.size.height, oneLine.size.height * 3);
    EXPECT_LE(wrapped.size.width, 100);
    EXPECT_LT(limited.size.height, oneLine.size.height * 2.5);
}
