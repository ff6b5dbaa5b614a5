/*
 * Describes a picture like PicModel does, but with a 64-bit orderts, so the two types are not
 * interchangeable.
 */
#include "Model/PCGame/PopGamePicture.h"

const ModelClass& PopGamePicture::classInfo()
{
    static const ModelClass& info = ModelClass::define<PopGamePicture, ModelBase>("PopGamePicture", {
        ModelProperty::make("orderts", &PopGamePicture::orderts),
        ModelProperty::make("title", &PopGamePicture::title),
        ModelProperty::make("picUrl", &PopGamePicture::picUrl),
    });
    return info;
}
