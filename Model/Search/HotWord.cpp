/*
 * Registers the fields of a promoted search term and maps the JSON key "id" to wordID.
 */
#include "Model/Search/HotWord.h"

const ModelClass& HotWord::classInfo()
{
    // isAd and suggestWord are registered as int32_t, not bool, so this class needs no
    // flag-storing setter as Photos and Section have.
    static const ModelClass& info = ModelClass::define<HotWord, ModelBase>("HotWord", {
        ModelProperty::make("wordID", &HotWord::wordID),
        ModelProperty::make("createDate", &HotWord::createDate),
        ModelProperty::make("lastReqDate", &HotWord::lastReqDate),
        ModelProperty::make("reqCount", &HotWord::reqCount),
        ModelProperty::make("status", &HotWord::status),
        ModelProperty::make("type", &HotWord::type),
        ModelProperty::make("word", &HotWord::word),
        ModelProperty::make("suggestWord", &HotWord::suggestWord),
        ModelProperty::make("isAd", &HotWord::isAd),
    });
    return info;
}

const ModelKeyMap* HotWord::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "wordID" } };
    return &map;
}
