/*
 * Describes the list to the model system once, on first use, with no properties of its own.
 */
#include "Model/Video/VlogerList.h"

const ModelClass& VlogerList::classInfo()
{
    static const ModelClass& info = ModelClass::define<VlogerList, ModelList>("VlogerList", {});
    return info;
}
