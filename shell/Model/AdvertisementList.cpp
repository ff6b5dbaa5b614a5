/*
 * Makes Advertisement the element class of this list model, which adds no properties of its own to
 * ModelList.
 */
#include "shell/Model/AdvertisementList.h"

#include "shell/Model/Advertisement.h"

const ModelClass& AdvertisementList::classInfo()
{
    static const ModelClass& info = ModelClass::define<AdvertisementList, ModelList>("AdvertisementList", {});
    return info;
}

const ModelClass& AdvertisementList::elementClass() const
{
    return Advertisement::classInfo();
}
