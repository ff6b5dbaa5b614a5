/*
 * Registers the section list, which adds no properties of its own.
 */
#include "Model/Video/LiveSectionList.h"

const ModelClass& LiveSectionList::classInfo()
{
    static const ModelClass& info = ModelClass::define<LiveSectionList, ModelList>("LiveSectionList", {});
    return info;
}
