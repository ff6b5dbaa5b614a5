/*
 * Describes the list to the model system once, on first use, with no properties of its own.
 */
#include "Model/Video/VideoList.h"

const ModelClass& VideoList::classInfo()
{
    static const ModelClass& info = ModelClass::define<VideoList, ModelList>("VideoList", {});
    return info;
}
