/*
 * Fills the list from an array whose first entry decides how the rest are read, stopping at the
 * first one that gives no element.
 */
#include "foundation/Model/ZRModelList.h"

#include "platform/foundation/JSON.h"

const ModelClass& ZRModelList::classInfo()
{
    static const ModelClass& info = ModelClass::define<ZRModelList, ModelList>("ZRModelList", {});
    return info;
}

void ZRModelList::setElementsWithArray(const Value& entries)
{
    const Array& items = entries.asArray();
    if (items.empty())
        return;
    bool fromTexts = items.front().isString();
    if (!fromTexts && !items.front().isDictionary())
        return;
    for (const auto& item : items) {
        Element element;
        if (fromTexts && item.isString() && !item.asString().empty())
            element = createWithJson(elementClass(), item.asString());
        else if (!fromTexts && item.isDictionary())
            element = createWithDictionary(elementClass(), item);
        // Elements already added stay: two dictionaries, a text and a third dictionary leave two
        // elements. An empty text also ends the reading.
        if (!element)
            return;
        array.push_back(std::move(element));
    }
}
