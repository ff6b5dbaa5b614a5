/*
 * Describes a carousel item to the model layer: classInfo() ties property names to fields, and
 * dictionaryMap() covers the two dictionary keys that differ from them.
 */
#include "Model/Strategy/FocusImage.h"

const ModelClass& FocusImage::classInfo()
{
    static const ModelClass& info = ModelClass::define<FocusImage, ModelBase>("FocusImage", {
        ModelProperty::make("ID", &FocusImage::ID),
        ModelProperty::make("strategyId", &FocusImage::strategyId),
        ModelProperty::make("picUrl", &FocusImage::picUrl),
        ModelProperty::make("linkType", &FocusImage::linkType),
        ModelProperty::make("linkData", &FocusImage::linkData),
        ModelProperty::make("imagedescription", &FocusImage::imagedescription),
        ModelProperty::make("sort", &FocusImage::sort),
    });
    return info;
}

const ModelKeyMap* FocusImage::dictionaryMap() const
{
    // The second name of each pair must match a property registered above, so rename both
    // together.
    static const ModelKeyMap map { { "id", "ID" }, { "description", "imagedescription" } };
    return &map;
}
