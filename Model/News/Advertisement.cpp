/*
 * Describes an ad item by two integers, turn and position, under those same names.
 */
#include "Model/News/Advertisement.h"

const ModelClass& Advertisement::classInfo()
{
    static const ModelClass& info = ModelClass::define<Advertisement, ModelBase>("Advertisement", {
        ModelProperty::make("turn", &Advertisement::turn),
        ModelProperty::make("position", &Advertisement::position),
    });
    return info;
}
