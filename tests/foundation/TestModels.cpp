/*
 * Describes the test models to the model base by pairing each property name with a member pointer.
 * ModelClass::define takes the model and its parent as template arguments, and each classInfo()
 * keeps the resulting descriptor for all later calls. A field has to be listed here to be
 * reachable by name.
 */
#include "TestModels.h"

const ModelClass& TestProperty::classInfo()
{
    // A local static is initialized once, on the first call, even with several threads, so the
    // class is defined a single time.
    static const ModelClass& info = ModelClass::define<TestProperty, ModelBase>("TestProperty", {
        ModelProperty::make("propertyID", &TestProperty::propertyID),
        ModelProperty::make("key", &TestProperty::key),
        ModelProperty::make("value", &TestProperty::value),
    });
    return info;
}

const ModelKeyMap* TestProperty::dictionaryMap() const
{
    // Only the differing name needs an entry; "key" and "value" match their properties. Being
    // static, the map outlives the call that returns its address.
    static const ModelKeyMap map { { "id", "propertyID" } };
    return &map;
}

const ModelClass& TestPropertyList::classInfo()
{
    static const ModelClass& info = ModelClass::define<TestPropertyList, ModelList>("TestPropertyList", {});
    // The list adds no properties of its own; what it holds is settled by elementClass().
    return info;
}

const ModelClass& TestDerivedProperty::classInfo()
{
    // Naming TestProperty as parent links in its properties, so only the two new ones are listed.
    static const ModelClass& info = ModelClass::define<TestDerivedProperty, TestProperty>("TestDerivedProperty", {
        ModelProperty::make("extra", &TestDerivedProperty::extra),
        ModelProperty::make("enabled", &TestDerivedProperty::enabled),
    });
    return info;
}

const ModelClass& TestKinds::classInfo()
{
    // Each entry covers a different C++ type. "fixed" is registered as read-only, unlike the rest.
    static const ModelClass& info = ModelClass::define<TestKinds, ModelBase>("TestKinds", {
        ModelProperty::make("text", &TestKinds::text),
        ModelProperty::make("optionalText", &TestKinds::optionalText),
        ModelProperty::make("tiny", &TestKinds::tiny),
        ModelProperty::make("small", &TestKinds::small),
        ModelProperty::make("number", &TestKinds::number),
        ModelProperty::make("big", &TestKinds::big),
        ModelProperty::make("ratio", &TestKinds::ratio),
        ModelProperty::make("score", &TestKinds::score),
        ModelProperty::make("flag", &TestKinds::flag),
        ModelProperty::make("count", &TestKinds::count),
        ModelProperty::make("size", &TestKinds::size),
        ModelProperty::make("frame", &TestKinds::frame),
        ModelProperty::make("point", &TestKinds::point),
        ModelProperty::make("transform", &TestKinds::transform),
        ModelProperty::make("color", &TestKinds::color),
        ModelProperty::make("items", &TestKinds::items),
        ModelProperty::make("info", &TestKinds::info),
        ModelProperty::make("when", &TestKinds::when),
        ModelProperty::make("anything", &TestKinds::anything),
        ModelProperty::make("child", &TestKinds::child),
        ModelProperty::make("children", &TestKinds::children),
        ModelProperty::makeReadOnly("fixed", &TestKinds::fixed),
    });
    return info;
}
