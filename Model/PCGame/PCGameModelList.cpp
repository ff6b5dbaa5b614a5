/*
 * Describes a list with no properties of its own whose elements are PCGameModel records.
 */
#include "Model/PCGame/PCGameModelList.h"

#include "Model/PCGame/PCGameModel.h"

const ModelClass& PCGameModelList::classInfo()
{
    static const ModelClass& info = ModelClass::define<PCGameModelList, ModelList>("PCGameModelList", {});
    return info;
}

const ModelClass& PCGameModelList::elementClass() const
{
    return PCGameModel::classInfo();
}
