/*
 * Registers the live list, which adds no properties of its own.
 */
#include "Model/Video/LiveDetailList.h"

const ModelClass& LiveDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<LiveDetailList, ModelList>("LiveDetailList", {});
    return info;
}
