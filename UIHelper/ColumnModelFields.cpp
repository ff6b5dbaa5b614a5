/*
 * Looks a property up by name in the model's class and converts what its accessor returns, or a
 * default Value when the class has no such property.
 */
#include "UIHelper/ColumnModelFields.h"

#include "foundation/Model/ModelBase.h"

namespace {

Value propertyValue(const ModelBase& model, std::string_view name)
{
    const ModelProperty* property = model.modelClass().propertyNamed(name);
    return property ? property->access().get(model) : Value();
}

}

std::string ColumnModelFields::name(const ModelBase& column)
{
    return propertyValue(column, "name").stringValue();
}

bool ColumnModelFields::isMark(const ModelBase& column)
{
    return propertyValue(column, "isMark").boolValue();
}
