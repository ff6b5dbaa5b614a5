/*
 * Ties a page of messages to its element type, PushCenterModel; the list itself registers no
 * properties.
 */
#include "Model/Personal/PushCenterModelList.h"

#include "Model/Personal/PushCenterModel.h"

const ModelClass& PushCenterModelList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PushCenterModelList, ModelList>("PushCenterModelList", {});
    return info;
}

const ModelClass& PushCenterModelList::elementClass() const
{
    return PushCenterModel::classInfo();
}
