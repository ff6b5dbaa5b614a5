/*
 * Describes the list to the model system once, on first use, with no properties of its own.
 */
#include "Model/Video/VideoInfoList.h"

const ModelClass& VideoInfoList::classInfo()
{
    static const ModelClass& info = ModelClass::define<VideoInfoList, ModelList>("VideoInfoList", {});
    return info;
}
