/*
 * Registers the fields of a strategy picture and renames the JSON key "id" to pictureId.
 */
#include "Model/Picture/StrategyPicture.h"

const ModelClass& StrategyPicture::classInfo()
{
    // "orginUrl" is spelled like the field and has no row in dictionaryMap, so changing this
    // string changes the name the model layer knows.
    static const ModelClass& info = ModelClass::define<StrategyPicture, ModelBase>("StrategyPicture", {
        ModelProperty::make("pictureId", &StrategyPicture::pictureId),
        ModelProperty::make("orginUrl", &StrategyPicture::orginUrl),
        ModelProperty::make("smallUrl", &StrategyPicture::smallUrl),
        ModelProperty::make("bigUrl", &StrategyPicture::bigUrl),
        ModelProperty::make("picGroupId", &StrategyPicture::picGroupId),
    });
    return info;
}

const ModelKeyMap* StrategyPicture::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "pictureId" } };
    return &map;
}
