/*
 * Narrows how the model base fills and writes properties, choosing by the property's kind; kinds
 * not singled out here keep the inherited conversion.
 */
#include "foundation/Model/ZRModelBase.h"

#include "platform/foundation/JSON.h"

const ModelClass& ZRModelBase::classInfo()
{
    static const ModelClass& info = ModelClass::define<ZRModelBase, ModelBase>("ZRModelBase", {});
    return info;
}

void ZRModelBase::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    // A null leaves the property at its present value instead of clearing it.
    if (value.isNull() || property.isReadOnly())
        return;
    switch (property.kind()) {
    case ModelPropertyKind::Text:
        // A number or boolean matches neither branch, so the text keeps its old value.
        if (value.isString())
            property.access().set(*this, value);
        else if (value.isDictionary() || value.isArray())
            property.access().set(*this, JSON::write(value).value_or(std::string()));
        return;
    case ModelPropertyKind::Int64:
    case ModelPropertyKind::Untyped:
        return;
    default:
        storeConverted(property, value);
        return;
    }
}

std::optional<Value> ZRModelBase::stringValueForProperty(const ModelProperty& property) const
{
    // The answer is an empty text, not an absent value, so the property still has something to
    // write.
    if (property.kind() == ModelPropertyKind::Int64)
        return Value("");
    return ModelBase::stringValueForProperty(property);
}
