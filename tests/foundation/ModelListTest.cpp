/*
 * Checks typed model lists: how they are built from arrays and JSON text, which elements they
 * accept and how they are written out again. TestPropertyList takes TestProperty and classes
 * derived from it, while the base ModelList has lists as its elements. Adding single objects
 * checks each of them, but adopting a whole array looks at the first element only, so a list can
 * end up holding an object of another class.
 */
#include "TestModels.h"

#include "platform/foundation/JSON.h"

#include <gtest/gtest.h>

namespace {

// Reduces a list to its ids for comparison. An element of another class, or a null one, gives -1,
// which stays distinct from the 0 of an element with initial values.
std::vector<long> ids(const TestPropertyList& list)
{
    std::vector<long> found;
    for (const auto& element : list) {
        auto property = std::dynamic_pointer_cast<TestProperty>(element);
        found.push_back(property ? property->propertyID : -1);
    }
    return found;
}

} // namespace

// The first entry decides whether the array is read as dictionaries, as JSON texts or not at all.
// Later entries that do not fit still give an element, so positions are kept: [{"id": 1}, 5]
// becomes the ids 1 and 0.
TEST(ModelList, BuildsElementsFromTheFirstEntrysKind)
{
    struct Case {
        const char* json;
        std::vector<long> ids;
    };
    const Case cases[] = {
        { R"([{"id": 1}, {"id": 2}])", { 1, 2 } },
        { R"([{"id": 1}, 5])", { 1, 0 } },              // a later non-dictionary: initial values
        { R"(["{\"id\": 3}", "not json", ""])", { 3, 0, 0 } }, // texts are read as JSON
        { R"([5, {"id": 1}])", {} },                     // the first entry decides: nothing
        { "[]", {} },
    };
    for (const auto& [text, expected] : cases) {
        auto list = ModelList::createWithArray<TestPropertyList>(JSON::parseOrNull(text));
        EXPECT_EQ(ids(*list), expected) << text;
    }
}

TEST(ModelList, BuildsFromJsonTextOfAnArrayOnly)
{
    // An object is refused here, whereas a plain model built from a text of the wrong kind is
    // created with initial values.
    EXPECT_EQ(ModelBase::createWithJson<TestPropertyList>("{}"), nullptr);
    EXPECT_EQ(ModelBase::createWithJson<TestPropertyList>("nope"), nullptr);
    auto empty = ModelBase::createWithJson<TestPropertyList>("[]");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count(), 0u);
    EXPECT_EQ(ids(*ModelBase::createWithJson<TestPropertyList>(R"([{"id": 4}])")), std::vector<long> { 4 });

    // The base list's elements are lists themselves.
    auto plain = ModelList::createWithArray<ModelList>(JSON::parseOrNull(R"([{"id": 1}])"));
    ASSERT_EQ(plain->count(), 1u);
    // Classes are compared by the address of their class info.
    EXPECT_EQ(&plain->objectAtIndex(0)->modelClass(), &ModelList::classInfo());
}

// Changes that are refused report false and leave the list as it was; the expected contents after
// each group show this.
TEST(ModelList, AddingKeepsTheElementClass)
{
    TestPropertyList list;
    auto first = std::make_shared<TestProperty>();
    first->propertyID = 1;
    auto derived = std::make_shared<TestDerivedProperty>();
    derived->propertyID = 2;

    EXPECT_TRUE(list.addObject(first));
    // An object of a derived class counts as one of the element class.
    EXPECT_TRUE(list.addObject(derived));
    EXPECT_FALSE(list.addObject(std::make_shared<TestKinds>()));
    EXPECT_FALSE(list.addObject(nullptr));
    EXPECT_EQ(ids(list), (std::vector<long> { 1, 2 }));

    // The list has two elements, so index 2 is its end and appends. After that the count is 3 and
    // index 4 lies beyond the end.
    EXPECT_TRUE(list.insertObject_atIndex(derived, 2));
    EXPECT_FALSE(list.insertObject_atIndex(derived, 4));
    // Index 3 equals the count: allowed when inserting, but there is nothing to replace.
    EXPECT_FALSE(list.replaceObjectAtIndex_withObject(3, first));
    EXPECT_TRUE(list.replaceObjectAtIndex_withObject(0, derived));
    EXPECT_EQ(ids(list), (std::vector<long> { 2, 2, 2 }));

    list.removeObjectAtIndex(1);
    // An index out of range removes nothing, so the count goes 3, 2, 2 and then 1.
    list.removeObjectAtIndex(7);
    list.removeLastObject();
    EXPECT_EQ(list.count(), 1u);
    EXPECT_EQ(list.objectAtIndex(1), nullptr);
    list.removeLastObject();
    // Removing from a list that is already empty has no effect.
    list.removeLastObject();
    EXPECT_EQ(list.count(), 0u);
}

TEST(ModelList, AdoptsModelsAndJoinsListsOfItsClass)
{
    auto property = std::make_shared<TestProperty>();
    TestPropertyList list;
    // The first element is of the wrong class, so the valid one behind it is not taken either.
    list.setElementsWithArray(std::vector<ModelList::Element> { std::make_shared<TestKinds>(), property });
    EXPECT_EQ(list.count(), 0u);
    // A first element of the element class adopts the whole array.
    list.setElementsWithArray(std::vector<ModelList::Element> { property, std::make_shared<TestKinds>() });
    EXPECT_EQ(list.count(), 2u);
    // The second element is there, as the count shows, but asking for it as a TestProperty gives
    // null. Code that walks an adopted list has to expect this.
    EXPECT_EQ(list.objectAtIndex<TestProperty>(1), nullptr);

    TestPropertyList other;
    other.addObject(property);
    EXPECT_TRUE(list.addObjectFromModelList(other));
    EXPECT_EQ(list.count(), 3u);
    // The base list has another element class, so joining it is refused even though it is empty.
    EXPECT_FALSE(other.addObjectFromModelList(ModelList()));
    EXPECT_EQ(other.count(), 1u);
}

TEST(ModelList, WritesItsElementsAsAnArrayOfDictionaries)
{
    auto list = ModelList::createWithArray<TestPropertyList>(JSON::parseOrNull(R"([{"id": 1, "key": "a"}, {"id": 2}])"));
    // The elements are not properties, so the dictionary form has no place for them; arrayString
    // writes them instead.
    EXPECT_TRUE(list->dictionary().empty());
    EXPECT_EQ(Value(list->arrayString()), JSON::parseOrNull(R"([{"propertyID": "1", "key": "a"}, {"propertyID": "2"}])"));
    // A search from the end limited to position 0 succeeds only if the text starts with the class
    // name.
    EXPECT_EQ(list->description().rfind("TestPropertyList:", 0), 0u);

    // Unlike the dictionary form, copies and archives keep the elements.
    auto copy = list->copyAs<TestPropertyList>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ids(*copy), (std::vector<long> { 1, 2 }));
    // The copy holds elements of its own, not the same pointers.
    EXPECT_NE(copy->objectAtIndex(0), list->objectAtIndex(0));
}
