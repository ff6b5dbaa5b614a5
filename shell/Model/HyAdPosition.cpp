/*
 * Describes a row of the ad-position table to the model framework, tying property names to
 * members.
 */
#include "shell/Model/HyAdPosition.h"

const ModelClass& HyAdPosition::classInfo()
{
    // Created on the first call and then shared, so modelClass returns the same description for
    // every row.
    static const ModelClass& info = ModelClass::define<HyAdPosition, ModelBase>("HyAdPosition", {
        ModelProperty::make("adClientId", &HyAdPosition::adClientId),
        ModelProperty::make("version", &HyAdPosition::version),
        ModelProperty::make("adNums", &HyAdPosition::adNums),
        ModelProperty::make("idenNums", &HyAdPosition::idenNums),
        // The server sends no field for it.
        ModelProperty::makeReadOnly("AdDescription", &HyAdPosition::AdDescription),
        ModelProperty::make("isShow", &HyAdPosition::isShow),
        ModelProperty::make("sequence", &HyAdPosition::sequence),
        ModelProperty::make("type", &HyAdPosition::type),
    });
    return info;
}
