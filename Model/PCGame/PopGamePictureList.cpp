/*
 * Describes a picture list with no properties of its own whose elements are PopGamePicture
 * records.
 */
#include "Model/PCGame/PopGamePictureList.h"

#include "Model/PCGame/PopGamePicture.h"

const ModelClass& PopGamePictureList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PopGamePictureList, ModelList>("PopGamePictureList", {});
    return info;
}

const ModelClass& PopGamePictureList::elementClass() const
{
    return PopGamePicture::classInfo();
}
