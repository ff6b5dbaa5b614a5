/*
 * Registers the author's properties once, on first use, and pairs the key "id" with logerID, the
 * name under which that property is registered.
 */
#include "Model/Video/Vloger.h"

const ModelClass& Vloger::classInfo()
{
    static const ModelClass& info = ModelClass::define<Vloger, ModelBase>("Vloger", {
        ModelProperty::make("logerID", &Vloger::logerID),
        ModelProperty::make("name", &Vloger::name),
        ModelProperty::make("taobao", &Vloger::taobao),
        ModelProperty::make("weixin", &Vloger::weixin),
        ModelProperty::make("blog", &Vloger::blog),
    });
    return info;
}

const ModelKeyMap* Vloger::dictionaryMap() const
{
    // Static, so the returned pointer stays valid after the call.
    static const ModelKeyMap map { { "id", "logerID" } };
    return &map;
}
