/*
 * Checks free functions that add behaviour to arbitrary objects: JSON conversion, delayed blocks,
 * text measuring, associated slots and calls by method name. Several of them keep state outside
 * the object, found through the owner or its class, so the tests look closely at when that state
 * ends. Delayed blocks run on a test clock that is moved by hand together with the main run loop.
 */
#include "foundation/Category/NSObject+Addition.h"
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
    // The plain form and option 1 are the same text, and it spans several lines, unlike the
    // compact one above.
    EXPECT_EQ(parseJSONString(value), JSONStringWithOption(value, 1));
    EXPECT_NE(parseJSONString(value)->find('\n'), std::string::npos);
    // Raw bytes have no JSON form, so the result is empty and not a text.
    EXPECT_EQ(JSONStringRepresentation(Value(Bytes { 1 })), std::nullopt);
    EXPECT_EQ(JSONObject(R"({"a":[1,"x"]})"), value);
    EXPECT_TRUE(JSONObject("{broken").isNull());
    EXPECT_EQ(JSONData(std::string_view("[1]")), Value::array({ 1 }));
}

// A delay of 0 runs the block before the call returns. Longer delays need the clock to move and
// the main run loop to run, so the test does both each time.
TEST(ObjectCategory, DelayedBlocksRunOrAreCancelled)
{
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    // Only its address is used: it ties the blocks to an owner, so they can be cancelled together.
    int owner = 0;
    std::vector<std::string> ran;
    performBlock_AfterDelay(&owner, [&] { ran.push_back("now"); }, 0);
    EXPECT_EQ(ran, std::vector<std::string> { "now" });
    performBlock_Param(&owner, [&](const Value& param) { ran.push_back(param.stringValue()); }, Value("with a parameter"));
    EXPECT_EQ(ran.back(), "with a parameter");
    // Taken out again so that the final comparison concerns the delayed blocks only.
    ran.pop_back();

    performBlock_AfterDelay(&owner, [&] { ran.push_back("cancelled"); }, 1);
    clock->advance(0.5);
    RunLoop::main().runUntilIdle();
    cancelBlockRequested(&owner);
    // Asked for at 0.5 with a delay of 1, so it is due at 1.5, just where the next advance ends.
    // The cancelled block was due at 1 and would have run by then as well.
    performBlock_AfterDelay(&owner, [&] { ran.push_back("later"); }, 1);
    clock->advance(1);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string> { "now", "later" }));
    // The clock is shared by the process, so it is taken out again for the tests that follow.
    Clock::setCurrent(nullptr);
}

// Heights are compared with each other and not with fixed numbers, which would tie the test to the
// exact metrics of a font.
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
    // Two lines are allowed, and 2.5 times a single line leaves room for spacing but not for a
    // third line.
    EXPECT_LT(limited.size.height, oneLine.size.height * 2.5);
}

// Each owner has two slots: one shares ownership of its object, the other only refers to it.
TEST(ObjectCategory, AssociatedSlotsOwnOrOnlyReferToTheirObjects)
{
    // A class with a base of its own, to show that either view of the
    // owner finds the same slots.
    struct Base {
        virtual ~Base() = default;
        int base = 0;
    };
    struct Owner : Base {
        int own = 0;
    };
    auto owner = std::make_shared<Owner>();
    auto kept = std::make_shared<std::string>("kept");
    auto referred = std::make_shared<std::string>("referred");
    std::weak_ptr<std::string> keptWatch = kept;
    EXPECT_FALSE(associatedObjectRetain(*owner));
    EXPECT_FALSE(associatedObject(*owner));

    // The pointer is moved in, leaving the slot as the only owner, so the weak pointer tells when
    // the slot lets go.
    setAssociatedObjectRetain(owner, std::move(kept));
    setAssociatedObject(std::static_pointer_cast<Base>(owner), referred);
    const Base& asBase = *owner;
    // A slot forgets the type of its object, so the reader must cast back to exactly the type that
    // was stored. Reading through the base finds what was set through the derived pointer.
    EXPECT_EQ(*std::static_pointer_cast<std::string>(associatedObjectRetain(asBase)), "kept");
    EXPECT_EQ(associatedObject(*owner), referred);

    // The non-owning slot lets its object go; the owning one keeps its own
    // until it is replaced.
    referred.reset();
    EXPECT_FALSE(associatedObject(*owner));
    EXPECT_FALSE(keptWatch.expired());
    setAssociatedObjectRetain(owner, std::make_shared<int>(2));
    // Replacing the object releases the old one at once.
    EXPECT_TRUE(keptWatch.expired());
    EXPECT_EQ(*std::static_pointer_cast<int>(associatedObjectRetain(*owner)), 2);

    // An owner that goes takes its slots with it; a new object never sees
    // them, even at the same address.
    auto last = std::make_shared<std::string>("last");
    std::weak_ptr<std::string> lastWatch = last;
    setAssociatedObjectRetain(owner, std::move(last));
    owner.reset();
    auto next = std::make_shared<Owner>();
    EXPECT_FALSE(associatedObjectRetain(*next));
    setAssociatedObject(next, nullptr);
    // Looked at only after the new owner has used its slots, so the test does not require the old
    // object to go at the very moment its owner does.
    EXPECT_TRUE(lastWatch.expired());
}

namespace {

// A receiver that lists two of its methods for calls by name.
struct Counter {
    // Holds the last sum, so a call that reaches no method can be seen to leave it unchanged.
    long total = 0;
    int touches = 0;

    // A null argument counts as 0, which the calls with missing objects rely on.
    Value add_to(const Value& amount, const Value& base)
    {
        total = base.longValue() + amount.longValue();
        return Value(total);
    }
    void touch() { ++touches; }
};

} // namespace

TEST(ObjectCategory, MethodsAreCalledByNameWithTheirObjectsInOrder)
{
    // The registered count of 2 is what lets the block index both arguments unchecked: a call with
    // fewer objects is filled up with nulls, and extra ones are cut off.
    SelectorTable<Counter>::registerSelector("add:to:", 2, [](Counter& counter, const Array& arguments) {
        return counter.add_to(arguments[0], arguments[1]);
    });
    SelectorTable<Counter>::registerSelector("touch", 0, [](Counter& counter, const Array& arguments) {
        EXPECT_TRUE(arguments.empty());
        counter.touch();
        return Value();
    });
    Counter counter;
    struct Case {
        const char* selector;
        Array objects;
        Value result;
        long total;
    };
    // All rows share one counter, so their order matters: the total goes 42, 3, 5 and stays at 5
    // in the last two rows, which do not add.
    const Case cases[] = {
        { "add:to:", { 2, 40 }, Value(42), 42 },
        // Objects beyond the arguments are not passed; missing ones are null.
        { "add:to:", { 1, 2, 3 }, Value(3), 3 },
        { "add:to:", { 5 }, Value(5), 5 },
        { "touch", { "ignored" }, Value(), 5 },
        // A name the class does not list calls nothing.
        { "reset", { 1 }, Value(), 5 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(performSelector_withObjects(counter, c.selector, c.objects), c.result) << c.selector;
        EXPECT_EQ(counter.total, c.total) << c.selector;
    }
    // Only the row that names touch may have reached it; the unlisted name must not.
    EXPECT_EQ(counter.touches, 1);
}
