#pragma once

#include "foundation/Model/ModelBase.h"

#include <memory>
#include <vector>

// An ordered list of models of the class that elementClass() names, built
// from a JSON array (or its text). A list class declares classInfo() and
// modelClass() as every model class does, and names its elements:
//
//     const ModelClass& elementClass() const override { return AppProperty::classInfo(); }
//
// The adding operations keep every element of the element class; out of
// range indexes change nothing (and read as nullptr).
class ModelList : public ModelBase {
public:
    using Element = std::shared_ptr<ModelBase>;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    // ModelList itself unless a list class names its element class.
    virtual const ModelClass& elementClass() const { return classInfo(); }

    template<typename T>
    static std::shared_ptr<T> createWithArray(const Value& array)
    {
        auto list = std::make_shared<T>();
        list->setElementsWithArray(array);
        return list;
    }

    // The first entry decides whether the array is read: when it is a
    // dictionary or a text, every entry becomes an element (a dictionary
    // fills it, a text is read as its JSON, anything else leaves the initial
    // values); otherwise nothing changes. Appends to the list.
    virtual void setElementsWithArray(const Value& array);
    // Models: when the first is of the element class the list becomes a copy
    // of the whole array; otherwise nothing changes.
    void setElementsWithArray(const std::vector<Element>& models);

    bool addObject(Element element);
    bool insertObject_atIndex(Element element, size_t index);
    bool replaceObjectAtIndex_withObject(size_t index, Element element);
    // Appends the other list's elements when it is of this list's class (or
    // derives from it).
    bool addObjectFromModelList(const ModelList& other);
    void removeLastObject();
    void removeObjectAtIndex(size_t index);

    size_t count() const { return array.size(); }
    Element objectAtIndex(size_t index) const { return index < array.size() ? array[index] : nullptr; }
    template<typename T>
    std::shared_ptr<T> objectAtIndex(size_t index) const { return std::dynamic_pointer_cast<T>(objectAtIndex(index)); }

    std::vector<Element>::const_iterator begin() const { return array.begin(); }
    std::vector<Element>::const_iterator end() const { return array.end(); }

    // A list has no dictionary of its own; its elements write out through
    // arrayString (an array of their dictionaries).
    Dictionary dictionary() const override { return {}; }
    Array arrayString() const;
    std::string description() const override;

    std::vector<Element> array;

protected:
    bool fillWithJson(std::string_view json) override;
    void encodeWithCoder(Dictionary& archive) const override;
    void initWithCoder(const Dictionary& archive) override;

private:
    bool isElement(const Element& element) const;
};
