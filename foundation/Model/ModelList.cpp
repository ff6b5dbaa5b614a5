/*
 * Holds models in order and guards what goes in by comparing each element's runtime class with
 * elementClass(). Input comes from JSON text, a parsed array, ready models or an archive; JSON
 * text is parsed and then takes the parsed array's path. Because the array member is public, it
 * can hold empty pointers, and the writing methods allow for them.
 */
#include "foundation/Model/ModelList.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"

const ModelClass& ModelList::classInfo()
{
    static const ModelClass& info = ModelClass::define<ModelList, ModelBase>("ModelList", {});
    return info;
}

bool ModelList::isElement(const Element& element) const
{
    // An empty pointer is refused here too, so callers need no null check of their own.
    return element && element->modelClass().isKindOfClass(elementClass());
}

void ModelList::setElementsWithArray(const Value& entries)
{
    const Array& items = entries.asArray();
    if (items.empty())
        return;
    if (!items.front().isDictionary() && !items.front().isString())
        return;
    const ModelClass& element = elementClass();
    array.reserve(array.size() + items.size());
    for (const auto& item : items) {
        Element made = item.isString() ? createWithJson(element, item.asString()) : createWithDictionary(element, item);
        // An entry that yields no model still gets a fresh one, so each entry adds one element and
        // order is kept: three entries added to a list of two give five, with the first entry at
        // index 2.
        array.push_back(made ? std::move(made) : element.create());
    }
}

void ModelList::setElementsWithArray(const std::vector<Element>& models)
{
    // Returning early on an empty vector means this overload cannot be used to clear the list.
    // Unlike the overload taking a Value, it replaces the contents instead of appending.
    if (models.empty() || !isElement(models.front()))
        return;
    array = models;
}

bool ModelList::addObject(Element element)
{
    if (!isElement(element)) {
        Log::error("{}: refused an element of another class", modelClass().name());
        return false;
    }
    array.push_back(std::move(element));
    return true;
}

bool ModelList::insertObject_atIndex(Element element, size_t index)
{
    // An index equal to the size is allowed and appends: with three elements, 3 is accepted and 4
    // refused. Replacing needs an existing element, so there 3 is refused as well.
    if (!isElement(element) || index > array.size()) {
        Log::error("{}: refused an element of another class or out of range", modelClass().name());
        return false;
    }
    array.insert(array.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
    return true;
}

bool ModelList::replaceObjectAtIndex_withObject(size_t index, Element element)
{
    if (!isElement(element) || index >= array.size()) {
        Log::error("{}: refused an element of another class or out of range", modelClass().name());
        return false;
    }
    array[index] = std::move(element);
    return true;
}

bool ModelList::addObjectFromModelList(const ModelList& other)
{
    // Compares the classes of the lists, not of their elements, so an empty list of an unrelated
    // class is refused too.
    if (!other.modelClass().isKindOfClass(modelClass())) {
        Log::error("{}: refused a list of class {}", modelClass().name(), other.modelClass().name());
        return false;
    }
    array.insert(array.end(), other.array.begin(), other.array.end());
    return true;
}

void ModelList::removeLastObject()
{
    if (!array.empty())
        array.pop_back();
}

void ModelList::removeObjectAtIndex(size_t index)
{
    if (index < array.size())
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
}

Array ModelList::arrayString() const
{
    Array written;
    written.reserve(array.size());
    for (const auto& element : array) {
        // Empty slots are skipped, so the result can be shorter than count(): three slots with the
        // middle one empty write two dictionaries.
        if (element)
            written.emplace_back(element->dictionary());
    }
    return written;
}

std::string ModelList::description() const
{
    std::string text = modelClass().name() + ":(";
    for (size_t index = 0; index < array.size(); ++index)
        text += (index ? ", " : "") + (array[index] ? array[index]->description() : std::string("(null)"));
    return text + ")";
}

bool ModelList::fillWithJson(std::string_view json)
{
    Value parsed = JSON::parseOrNull(json);
    // The result tells whether the text was an array, not whether elements were added: [1, 2]
    // returns true and adds nothing, since its first entry is a number.
    if (!parsed.isArray())
        return false;
    setElementsWithArray(parsed);
    return true;
}

void ModelList::encodeWithCoder(Dictionary& archive) const
{
    ModelBase::encodeWithCoder(archive);
    Array elements;
    elements.reserve(array.size());
    for (const auto& element : array) {
        if (element)
            elements.push_back(element->archivedValue());
    }
    // initWithCoder reads the elements back under this same key, so the two must change together.
    archive.set("array", Value(std::move(elements)));
}

void ModelList::initWithCoder(const Dictionary& archive)
{
    ModelBase::initWithCoder(archive);
    for (const auto& archived : archive["array"].asArray()) {
        auto element = unarchive(archived);
        if (element)
            array.push_back(std::move(element));
    }
}
