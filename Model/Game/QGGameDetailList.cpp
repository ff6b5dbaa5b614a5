/*
 * Makes QGGameDetail the element class, which lets a detail record hold lists of its own kind.
 */
#include "Model/Game/QGGameDetailList.h"

#include "Model/Game/QGGameDetail.h"

const ModelClass& QGGameDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGGameDetailList, ModelList>("QGGameDetailList", {});
    return info;
}

const ModelClass& QGGameDetailList::elementClass() const
{
    return QGGameDetail::classInfo();
}
