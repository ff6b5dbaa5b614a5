/*
 * Describes a picture list with no properties of its own whose elements are PicModel records.
 */
#include "Model/PCGame/PicList.h"

#include "Model/PCGame/PicModel.h"

const ModelClass& PicList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PicList, ModelList>("PicList", {});
    return info;
}

const ModelClass& PicList::elementClass() const
{
    return PicModel::classInfo();
}
