/*
 * Checks how records and lists built on ZRModelBase and ZRModelList treat JSON of an unexpected
 * type. Two small fixture classes describe themselves through a ModelClass, and the tests feed
 * them parsed JSON, then compare the fields or the element count, and in one case the dictionary
 * written back.
 */
#include "foundation/Model/ZRModelBase.h"
#include "foundation/Model/ZRModelList.h"
#include "platform/foundation/JSON.h"

#include <gtest/gtest.h>

namespace {

class ZRTestRecord : public ZRModelBase {
public:
    static const ModelClass& classInfo()
    {
        static const ModelClass& info = ModelClass::define<ZRTestRecord, ZRModelBase>("ZRTestRecord", {
            ModelProperty::make("text", &ZRTestRecord::text),
            ModelProperty::make("big", &ZRTestRecord::big),
            ModelProperty::make("number", &ZRTestRecord::number),
        });
        return info;
    }
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string text;
    int64_t big = 0;
    int32_t number = 0;
};

class ZRTestRecordList : public ZRModelList {
public:
    static const ModelClass& classInfo()
    {
        static const ModelClass& info = ModelClass::define<ZRTestRecordList, ZRModelList>("ZRTestRecordList", {});
        return info;
    }
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return ZRTestRecord::classInfo(); }
};

} // namespace

TEST(ZRModelBase, DiffersFromTheModelBase)
{
    // Input that is not a dictionary gives a null pointer, not a record with default fields.
    EXPECT_EQ(ZRModelBase::createWithDictionary<ZRTestRecord>(Value("not a dictionary")), nullptr);
    struct Case {
        const char* json;
        std::string text;
        int64_t big;
        int32_t number;
    };
    // A number does not become text, while a nested object is kept as its compact JSON. The 64-bit
    // field stays 0 even for a plain 42, and the 32-bit field takes the leading digits, so "12abc"
    // gives 12.
    const Case cases[] = {
        { R"({"text": "<null>"})", "<null>", 0, 0 },
        { R"({"text": 7})", "", 0, 0 },
        { R"({"text": {"a": [1]}})", R"({"a":[1]})", 0, 0 },
        { R"({"big": 42, "number": "12abc"})", "", 0, 12 },
    };
    for (const auto& [json, text, big, number] : cases) {
        auto record = ZRModelBase::createWithDictionary<ZRTestRecord>(JSON::parseOrNull(json));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->text, text) << json;
        EXPECT_EQ(record->big, big) << json;
        EXPECT_EQ(record->number, number) << json;
    }
    ZRTestRecord record;
    record.big = 42;
    record.number = 42;
    // The empty text is left out altogether. The 64-bit field is written as an empty string
    // although it holds 42, and the 32-bit one as the string "42".
    EXPECT_EQ(record.dictionary(), (Dictionary { { "big", "" }, { "number", "42" } }));
}

TEST(ZRModelList, StopsAtTheFirstUnusableEntry)
{
    // The count is the number of entries before the first unusable one, so in the first row the
    // valid fourth entry is never reached and the count is 2. An entry may also be a string that
    // holds a JSON object; an empty string ends the list just as a bare number does.
    const std::pair<const char*, size_t> cases[] = {
        { R"([{"number": 1}, {"number": 2}, 3, {"number": 4}])", 2 },
        { R"(["{\"number\": 1}", "{\"number\": 2}", "", "{\"number\": 4}"])", 2 },
        { R"(["{\"number\": 1}", 5])", 1 },
        { R"([5, {"number": 1}])", 0 },
    };
    for (const auto& [json, count] : cases) {
        auto list = ModelList::createWithArray<ZRTestRecordList>(JSON::parseOrNull(json));
        EXPECT_EQ(list->count(), count) << json;
    }
}
