/*
 * Gives the gift list its element class, QGGift4GameDetail, and registers it without properties of
 * its own.
 */
#include "Model/Game/QGGift4GameDetailList.h"

#include "Model/Game/QGGift4GameDetail.h"

const ModelClass& QGGift4GameDetailList::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGGift4GameDetailList, ModelList>("QGGift4GameDetailList", {});
    return info;
}

const ModelClass& QGGift4GameDetailList::elementClass() const
{
    return QGGift4GameDetail::classInfo();
}
