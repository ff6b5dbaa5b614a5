#pragma once

#include "foundation/Model/ModelBase.h"

#include <memory>
#include <string>

// A column model as the feature screens hand the column bars: a name, a
// marked flag and an id.
class TestColumn : public ModelBase {
public:
    static const ModelClass& classInfo()
    {
        static const ModelClass& info = ModelClass::define<TestColumn, ModelBase>("TestColumn", {
            ModelProperty::make("columnId", &TestColumn::columnId),
            ModelProperty::make("name", &TestColumn::name),
            ModelProperty::make("isMark", &TestColumn::isMark),
        });
        return info;
    }
    const ModelClass& modelClass() const override { return classInfo(); }

    static std::shared_ptr<TestColumn> make(long id, std::string name, bool marked = false)
    {
        auto column = std::make_shared<TestColumn>();
        column->columnId = id;
        column->name = std::move(name);
        column->isMark = marked;
        return column;
    }

    long columnId = 0;
    std::string name;
    bool isMark = false;
};
