/*
 * Checks how models are filled from JSON, archives, other models and database rows, and how they
 * are written back as dictionaries of texts. TestKinds offers properties of many kinds for the
 * conversion rules, while TestProperty and TestDerivedProperty show what happens along a class
 * chain. The ways of passing a model on differ in what they carry: the dictionary form leaves out
 * inherited properties and the content of bools, whereas copies and archives keep them. The last
 * test runs statements on the test database and reads the results back with separate queries.
 */
#include "DatabaseTestSupport.h"
#include "TestModels.h"

#include "foundation/Model/Sqlite/Statement.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/KeyedArchive.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A text that does not parse is recorded as a failure, but the test goes on with whatever value
// the parser returned.
Value json(std::string_view text)
{
    auto parsed = JSON::parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.value;
}

// Fills one property of a fresh model from a JSON value and answers the
// property written back out (nothing when it is omitted).
std::optional<Value> fillAndWrite(std::string_view property, std::string_view jsonValue)
{
    // The value is pasted in as JSON source, so a text needs its own quotes: number with "12abc"
    // in quotes becomes {"number": "12abc"} and is written back as "12". The property must exist
    // in TestKinds, because the lookup on the next line is dereferenced unchecked.
    auto model = ModelBase::createWithDictionary<TestKinds>(json("{\"" + std::string(property) + "\": " + std::string(jsonValue) + "}"));
    return model->stringValueForProperty(*TestKinds::classInfo().propertyNamed(property));
}

} // namespace

// The JSON key "id" fills propertyID, and a key the class does not know is ignored.
TEST(ModelBase, FillsTheAppPropertyShape)
{
    auto property = ModelBase::createWithDictionary<TestProperty>(json(R"({"id": 7, "key": "tab_pay", "value": "1", "other": 2})"));
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->propertyID, 7);
    EXPECT_EQ(property->key, "tab_pay");
    EXPECT_EQ(property->value, "1");
}

// Each row fills one property of a fresh model and reads it back as text, so a row covers both
// directions of the conversion and no row depends on another.
TEST(ModelBase, ConversionTable)
{
    struct Case {
        const char* property;
        const char* jsonValue;
        // Nothing means the property is left out of the output; an empty text means it is written,
        // but without content. The rows rely on that difference.
        std::optional<Value> written;
    };
    // Some rows worked out: 12.9 is cut to 12, and 1e20 is clamped to 2147483647, the largest
    // 32-bit integer. "9223372036854775808" is one above the largest 64-bit integer and comes back
    // as that maximum. For tiny, 66 is the character code of "B". In "#80ff0000" the first pair is
    // the alpha: 0x80 is 128, and 128 / 255 gives 0.501961. A children value of 5 leaves an empty
    // list, while the text "{}" leaves no list at all.
    const Case cases[] = {
        // texts: numbers as their description; null and "<null>" skipped
        { "text", "7", Value("7") },
        { "text", "1.5", Value("1.5") },
        { "text", "true", Value("1") },
        { "text", "\"abc\"", Value("abc") },
        { "text", "null", std::nullopt },
        { "text", "\"<null>\"", std::nullopt },
        { "optionalText", "\"\"", Value("") },
        // integers: the number at the start of a text, saturating
        { "number", "\"12abc\"", Value("12") },
        { "number", "\"abc\"", Value("0") },
        { "number", "\"  -5\"", Value("-5") },
        { "number", "12.9", Value("12") },
        { "number", "1e20", Value("2147483647") },
        { "number", "\"99999999999\"", Value("2147483647") },
        { "number", "true", Value("1") },
        { "number", "[1]", Value("0") },
        { "big", "42", Value("42") },
        { "big", "\"9223372036854775808\"", Value("9223372036854775807") },
        { "big", "-1e30", Value("-9223372036854775808") },
        { "small", "\"-5\"", Value("-5") },
        { "tiny", "\"A\"", Value("A") },
        { "tiny", "66", Value("B") },
        { "score", "1.5", Value("1.500000") },
        { "score", "\"2.5x\"", Value("2.500000") },
        { "ratio", "0.25", Value("0.250000") },
        // bools and unsigned integers are not filled and write out as ""
        { "flag", "true", Value("") },
        { "count", "5", Value("") },
        // structures from their texts only
        { "size", "\"{3, 4}\"", Value("{3, 4}") },
        { "size", "3", Value("{0, 0}") },
        { "frame", "\"{{1, 2}, {3.5, 4}}\"", Value("{{1, 2}, {3.5, 4}}") },
        { "point", "\"{1,-2}\"", Value("{1, -2}") },
        { "transform", "\"[1, 0, 0, 1, 5, 6]\"", Value("[1, 0, 0, 1, 5, 6]") },
        // colours from hex texts
        { "color", "\"#ff0000\"", Value("[255,0,0,1.000000]") },
        { "color", "\"#80ff0000\"", Value("[255,0,0,0.501961]") },
        { "color", "\"xyz12\"", Value("") },
        { "color", "7", Value("") },
        // plain objects write out as ""
        { "items", "[1, 2]", Value("") },
        { "anything", "5", Value("") },
        // nested models and lists, from objects, arrays or their JSON text
        { "child", R"({"id": 3, "key": "k"})", json(R"({"propertyID": "3", "key": "k"})") },
        { "child", R"("{\"id\": 4}")", json(R"({"propertyID": "4"})") },
        { "child", "5", std::nullopt },
        { "child", "\"\"", std::nullopt },
        { "children", R"([{"id": 1}, {"id": 2}])", json(R"([{"propertyID": "1"}, {"propertyID": "2"}])") },
        { "children", R"("[{\"id\": 1}]")", json(R"([{"propertyID": "1"}])") },
        { "children", "5", json("[]") },
        { "children", "\"{}\"", std::nullopt },
        // read-only properties keep their value
        { "fixed", "\"changed\"", Value("fixed") },
    };
    for (const auto& [property, jsonValue, written] : cases)
        EXPECT_EQ(fillAndWrite(property, jsonValue), written) << property << " = " << jsonValue;
}

// Covers values whose kind does not match the property. A container put into a text is kept as
// JSON, but a container of the wrong sort is dropped.
TEST(ModelBase, ObjectsIntoTextsArePrettyJSONAndPlainObjectsAreKept)
{
    auto model = ModelBase::createWithDictionary<TestKinds>(json(R"({"text": {"a": [1]}, "items": [1, "x"], "info": {"k": 1},
        "anything": {"k": 1}, "when": 5, "unknown": 1})"));
    // The true asks the writer for the indented form, so the text is not the compact one found in
    // the source.
    EXPECT_EQ(model->text, JSON::write(json(R"({"a": [1]})"), true));
    EXPECT_EQ(model->items, (Array { 1, "x" }));
    EXPECT_EQ(model->info, (Dictionary { { "k", 1 } }));
    // Neither the untyped property nor the date is filled from JSON, whatever the value.
    EXPECT_TRUE(model->anything.isNull());
    EXPECT_FALSE(model->when);

    auto wrongKinds = ModelBase::createWithDictionary<TestKinds>(json(R"({"items": {"k": 1}, "info": [1], "text": null})"));
    EXPECT_TRUE(wrongKinds->items.empty());
    EXPECT_TRUE(wrongKinds->info.empty());
}

// The dictionary form lists the properties declared by the model's own class. Unset texts and
// models are missing from it, while the read-only property is written like the others.
TEST(ModelBase, DictionaryWritesTheOwnClassOnly)
{
    TestKinds kinds;
    kinds.big = 42;
    kinds.number = 42;
    kinds.score = 1.5;
    Dictionary written = kinds.dictionary();
    EXPECT_EQ(written["big"], Value("42"));
    EXPECT_EQ(written["number"], Value("42"));
    EXPECT_EQ(written["score"], Value("1.500000"));
    EXPECT_FALSE(written.contains("text"));
    EXPECT_FALSE(written.contains("child"));
    EXPECT_EQ(written["fixed"], Value("fixed"));

    TestDerivedProperty derived;
    derived.key = "inherited";
    derived.extra = "own";
    derived.enabled = true;
    // The inherited key is absent although it was set, and the bool appears as an empty text
    // although it is true.
    EXPECT_EQ(derived.dictionary(), (Dictionary { { "extra", "own" }, { "enabled", "" } }));
    EXPECT_NE(derived.description().find("<TestDerivedProperty>"), std::string::npos);
}

// A copy is a new object that, unlike the dictionary form, carries inherited properties and the
// values of bools.
TEST(ModelBase, CopyKeepsTheWholeClassChainAndBools)
{
    auto derived = std::make_shared<TestDerivedProperty>();
    derived->propertyID = 9;
    derived->key = "k";
    derived->extra = "e";
    derived->enabled = true;
    auto copy = derived->copyAs<TestDerivedProperty>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, derived);
    EXPECT_EQ(copy->propertyID, 9);
    EXPECT_EQ(copy->key, "k");
    EXPECT_EQ(copy->extra, "e");
    EXPECT_TRUE(copy->enabled);
}

// Sends a fully filled model through the archive bytes and back. The values are ones a detour
// through text or floating point would spoil: 9007199254740993 is 2^53 + 1, which a double cannot
// hold, and 4000000000 is above the largest signed 32-bit integer.
TEST(ModelBase, ArchivesEveryKindLosslessly)
{
    auto kinds = ModelBase::createWithDictionary<TestKinds>(json(R"({"text": "t", "optionalText": "", "tiny": 66,
        "small": 7, "number": -3, "big": 9007199254740993, "ratio": 0.1, "score": 2.75, "size": "{1, 2}",
        "frame": "{{1, 2}, {3, 4}}", "point": "{5, 6}", "transform": "[2, 0, 0, 2, 1, 1]", "color": "#336699",
        "items": [1, "two"], "info": {"k": [true]}, "child": {"id": 1}, "children": [{"id": 2}, {"key": "x"}]})"));
    // These properties are set directly because filling from a dictionary does not reach them.
    kinds->flag = true;
    kinds->count = 4000000000u;
    kinds->when = Date(1700000000.5);
    kinds->anything = Value::array({ 1, nullptr });
    kinds->fixed = "changed";

    // Goes all the way to bytes, so kinds that the encoder could not store would show up here as
    // well.
    auto bytes = KeyedArchive::encode(Dictionary { { "kinds", kinds->archivedValue() } });
    ASSERT_TRUE(bytes);
    auto decoded = KeyedArchive::decode(*bytes);
    ASSERT_TRUE(decoded);
    auto restored = ModelBase::unarchive<TestKinds>((*decoded)["kinds"]);
    ASSERT_NE(restored, nullptr);

    EXPECT_EQ(restored->archivedValue(), kinds->archivedValue());
    EXPECT_EQ(restored->dictionary(), kinds->dictionary());
    EXPECT_TRUE(restored->flag);
    EXPECT_EQ(restored->count, 4000000000u);
    EXPECT_EQ(restored->optionalText, "");
    EXPECT_EQ(restored->when, Date(1700000000.5));
    EXPECT_EQ(restored->color, kinds->color);
    // An archive restores the read-only property too, although filling from JSON leaves it alone.
    EXPECT_EQ(restored->fixed, "changed");
    ASSERT_NE(restored->children, nullptr);
    ASSERT_EQ(restored->children->count(), 2u);
    EXPECT_EQ(restored->children->objectAtIndex<TestProperty>(1)->key, "x");
    // Compares pointers: the restored child is an object of its own.
    EXPECT_NE(restored->child, kinds->child);
}

// An archive without a known class gives no model. One with a known class but unusable values
// gives a model in which those properties keep their defaults.
TEST(ModelBase, DamagedArchivesGiveNothingOrDefaults)
{
    EXPECT_EQ(ModelBase::unarchive(Value("x")), nullptr);
    Dictionary unknown;
    unknown.setArchiveClassName("NoSuchModel");
    EXPECT_EQ(ModelBase::unarchive(Value(unknown)), nullptr);

    // The archived form is a dictionary that carries the class name and holds the property values
    // under the key "dictionary".
    Dictionary wrongKinds { { "dictionary", Value::dictionary({ { "number", "abc" }, { "child", 5 }, { "size", "x" } }) } };
    wrongKinds.setArchiveClassName("TestKinds");
    auto model = ModelBase::unarchive<TestKinds>(Value(wrongKinds));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->number, 0);
    EXPECT_EQ(model->child, nullptr);
    EXPECT_EQ(model->size, CGSizeZero);

    // A nested model of another class is refused.
    Dictionary otherChild { { "dictionary", Value::dictionary({ { "child", TestKinds().archivedValue() } }) } };
    otherChild.setArchiveClassName("TestKinds");
    // TestKinds is a model class, but not the one child is declared with, so the property stays
    // empty.
    EXPECT_EQ(ModelBase::unarchive<TestKinds>(Value(otherChild))->child, nullptr);
}

// Only an empty text gives no model. A text of another kind, or one that does not parse, gives a
// model with its initial values, so callers cannot take a non-null result as proof of good input.
TEST(ModelBase, BuildsFromJsonText)
{
    EXPECT_EQ(ModelBase::createWithJson<TestProperty>(""), nullptr);
    auto fromArray = ModelBase::createWithJson<TestProperty>("[1,2]");
    ASSERT_NE(fromArray, nullptr);
    EXPECT_EQ(fromArray->propertyID, 0);
    // The closing brace is missing, so the id that can be read in the text is not taken over.
    auto broken = ModelBase::createWithJson<TestProperty>("{\"id\": 5");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->propertyID, 0);
    EXPECT_EQ(ModelBase::createWithJson<TestProperty>("{\"id\": \"5\"}")->propertyID, 5);
    EXPECT_EQ(ModelBase::createWithDictionary<TestProperty>(Value("not a dictionary"))->propertyID, 0);
}

// Building from another model takes the properties of the source's own class: an inherited key and
// a bool are left behind, just as in the dictionary form.
TEST(ModelBase, BuildsFromTheOwnPropertiesOfAnotherModel)
{
    TestDerivedProperty derived;
    derived.key = "inherited";
    derived.extra = "own";
    derived.enabled = true;
    auto fromDerived = ModelBase::createWithObject<TestDerivedProperty>(derived);
    EXPECT_EQ(fromDerived->extra, "own");
    EXPECT_EQ(fromDerived->key, "");
    EXPECT_FALSE(fromDerived->enabled);

    TestKinds kinds;
    kinds.number = 5;
    kinds.child = std::make_shared<TestProperty>();
    kinds.color = UIColor(1, 0, 0, 1);
    kinds.when = Date(10);
    auto fromKinds = ModelBase::createWithObject<TestKinds>(kinds);
    EXPECT_EQ(fromKinds->number, 5);
    // The child is shared with the source, not copied, so a change made through one model shows in
    // the other.
    EXPECT_EQ(fromKinds->child, kinds.child);
    EXPECT_EQ(fromKinds->color, kinds.color);
    // A date does pass from model to model, although JSON cannot fill one.
    EXPECT_EQ(fromKinds->when, Date(10));
}

// The text is 32 upper-case hex digits without dashes. Index 12 follows the first groups of 8 and
// 4 digits and holds the version, which is 4 for a random UUID.
TEST(ModelBase, GeneratesUUIDTexts)
{
    std::string first = ModelBase::generateUUID();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(first[12], '4');
    EXPECT_NE(ModelBase::generateUUID(), first);
}

// Gives the row tests a suite name of their own on top of the database fixture.
class ModelBaseDatabase : public DatabaseTest { };

TEST_F(ModelBaseDatabase, FillsFromARowAndUpdatesByTextKeys)
{
    for (const char* sql : { "CREATE TABLE props (id TEXT, key TEXT, value TEXT)", "INSERT INTO props VALUES ('7', 'k', NULL)" }) {
        // A statement that returns no rows is finished after one step, so SQLITE_DONE shows that
        // it ran.
        Statement statement = Statement::statementWithsql(sql);
        ASSERT_EQ(statement.step(), SQLITE_DONE) << sql;
    }
    Statement select = Statement::statementWithsql("SELECT id, key, value FROM props");
    // The statement has to stand on a row before a model can be read from it.
    ASSERT_EQ(select.step(), SQLITE_ROW);
    auto property = ModelBase::createWithStatement<TestProperty>(select);
    // Columns match the same names as JSON keys: id fills propertyID, with the text '7' converted
    // to a number. The NULL leaves value empty.
    EXPECT_EQ(property->propertyID, 7);
    EXPECT_EQ(property->key, "k");
    EXPECT_EQ(property->value, "");

    // The row to change is found through the model's own key property, which holds "k". The new
    // text goes to the database.
    property->updateValue_ForColumn_Key_TableName("v1", "value", "key", "props");
    EXPECT_EQ(query(DBConnection::getDBPath(), "SELECT value FROM props"), std::vector<std::string> { "v1" });
    // The key property holds a number: nothing runs.
    property->updateValue_ForColumn_Key_TableName("v2", "value", "propertyID", "props");
    EXPECT_EQ(query(DBConnection::getDBPath(), "SELECT value FROM props"), std::vector<std::string> { "v1" });
    // Here the caller passes the key value, so the column id can be used although the matching
    // property is a number.
    property->updateValue_ForColumn_Key_KeyValue_TableName("v3", "value", "id", "7", "props");
    EXPECT_EQ(query(DBConnection::getDBPath(), "SELECT value FROM props"), std::vector<std::string> { "v3" });
}
