/*
 * Registers the carousel list without properties of its own and names FocusImage as its element
 * type.
 */
#include "Model/Strategy/FocusImagesList.h"

#include "Model/Strategy/FocusImage.h"

const ModelClass& FocusImagesList::classInfo()
{
    static const ModelClass& info = ModelClass::define<FocusImagesList, ModelList>("FocusImagesList", {});
    return info;
}

const ModelClass& FocusImagesList::elementClass() const
{
    return FocusImage::classInfo();
}
