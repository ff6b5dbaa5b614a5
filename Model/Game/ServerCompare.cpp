/*
 * Registers the month's key text and its entry count as model properties.
 */
#include "Model/Game/ServerCompare.h"

const ModelClass& ServerCompare::classInfo()
{
    static const ModelClass& info = ModelClass::define<ServerCompare, ModelBase>("ServerCompare", {
        ModelProperty::make("key", &ServerCompare::key),
        ModelProperty::make("number", &ServerCompare::number),
    });
    return info;
}
