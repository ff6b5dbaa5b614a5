/*
 * Binds a gift's id and its two show flags to the model layer, with one key renamed on the way in.
 */
#include "Model/Game/QGGift4GameDetail.h"

const ModelClass& QGGift4GameDetail::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGGift4GameDetail, ModelBase>("QGGift4GameDetail", {
        ModelProperty::make("giftID", &QGGift4GameDetail::giftID),
        ModelProperty::make("taoShow", &QGGift4GameDetail::taoShow),
        ModelProperty::make("qiangShow", &QGGift4GameDetail::qiangShow),
    });
    return info;
}

const ModelKeyMap* QGGift4GameDetail::dictionaryMap() const
{
    // The answer spells the id "giftId"; the property is giftID.
    static const ModelKeyMap map { { "giftId", "giftID" } };
    return &map;
}
