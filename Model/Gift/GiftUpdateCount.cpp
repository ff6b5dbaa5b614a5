/*
 * Describes three of today's gift figures as a model whose property names differ from the keys
 * they are paired with in dictionaryMap().
 */
#include "Model/Gift/GiftUpdateCount.h"

const ModelClass& GiftUpdateCount::classInfo()
{
    static const ModelClass& info = ModelClass::define<GiftUpdateCount, ModelBase>("GiftUpdateCount", {
        ModelProperty::make("todayUpdateCount", &GiftUpdateCount::todayUpdateCount),
        ModelProperty::make("todayQiangCount", &GiftUpdateCount::todayQiangCount),
        ModelProperty::make("todayTaoCount", &GiftUpdateCount::todayTaoCount),
    });
    return info;
}

const ModelKeyMap* GiftUpdateCount::dictionaryMap() const
{
    // The right-hand names must match the strings given in classInfo(), so a renamed property has
    // to change in both places.
    static const ModelKeyMap map {
        { "perday", "todayUpdateCount" },
        { "totalQiang", "todayQiangCount" },
        { "totalTao", "todayTaoCount" },
    };
    return &map;
}
