/*
 * Registers the list type with no properties of its own and names ActivityListModel as the type of
 * its elements.
 */
#include "Model/Activity/ActivityListModelList.h"

#include "Model/Activity/ActivityListModel.h"

const ModelClass& ActivityListModelList::classInfo()
{
    static const ModelClass& info = ModelClass::define<ActivityListModelList, ModelList>("ActivityListModelList", {});
    return info;
}

const ModelClass& ActivityListModelList::elementClass() const
{
    return ActivityListModel::classInfo();
}
