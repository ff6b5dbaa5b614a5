/*
 * Registers the month list without properties and names ServerCompare as its element class.
 */
#include "Model/Game/ServerCompareList.h"

#include "Model/Game/ServerCompare.h"

const ModelClass& ServerCompareList::classInfo()
{
    static const ModelClass& info = ModelClass::define<ServerCompareList, ModelList>("ServerCompareList", {});
    return info;
}

const ModelClass& ServerCompareList::elementClass() const
{
    return ServerCompare::classInfo();
}
