/*
 * Makes CmsAdData the element class of this list model, with no properties added to ModelList.
 */
#include "shell/Model/CmsAdDataList.h"

#include "shell/Model/CmsAdData.h"

const ModelClass& CmsAdDataList::classInfo()
{
    static const ModelClass& info = ModelClass::define<CmsAdDataList, ModelList>("CmsAdDataList", {});
    return info;
}

const ModelClass& CmsAdDataList::elementClass() const
{
    return CmsAdData::classInfo();
}
