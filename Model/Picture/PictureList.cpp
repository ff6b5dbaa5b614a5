/*
 * Gives the pictures of a group their element type, Picture, and registers nothing else.
 */
#include "Model/Picture/PictureList.h"

#include "Model/Picture/Picture.h"

const ModelClass& PictureList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PictureList, ModelList>("PictureList", {});
    return info;
}

const ModelClass& PictureList::elementClass() const
{
    return Picture::classInfo();
}
