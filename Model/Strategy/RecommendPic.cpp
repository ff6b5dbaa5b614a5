/*
 * Registers the properties of a recommended carousel item; there is no key map here, so the class
 * adds no renamed keys of its own.
 */
#include "Model/Strategy/RecommendPic.h"

const ModelClass& RecommendPic::classInfo()
{
    static const ModelClass& info = ModelClass::define<RecommendPic, ModelBase>("RecommendPic", {
        ModelProperty::make("linkType", &RecommendPic::linkType),
        ModelProperty::make("link", &RecommendPic::link),
        ModelProperty::make("title", &RecommendPic::title),
        ModelProperty::make("sort", &RecommendPic::sort),
        ModelProperty::make("type", &RecommendPic::type),
        ModelProperty::make("imageUrl", &RecommendPic::imageUrl),
    });
    return info;
}
