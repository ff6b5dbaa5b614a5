/*
 * Describes the ad item to the model framework: classInfo ties property names to members, and
 * dictionaryMap lists the reply keys that are spelled differently.
 */
#include "shell/Model/Advertisement.h"

const ModelClass& Advertisement::classInfo()
{
    // Built on the first call and shared by every instance. A new member needs an entry here to be
    // part of the class description.
    static const ModelClass& info = ModelClass::define<Advertisement, ModelBase>("Advertisement", {
        ModelProperty::make("advertisementId", &Advertisement::advertisementId),
        ModelProperty::make("words", &Advertisement::words),
        ModelProperty::make("pic", &Advertisement::pic),
        ModelProperty::make("status", &Advertisement::status),
        ModelProperty::make("creDate", &Advertisement::creDate),
        ModelProperty::make("effDate", &Advertisement::effDate),
        ModelProperty::make("expDate", &Advertisement::expDate),
        ModelProperty::make("showSecond", &Advertisement::showSecond),
        ModelProperty::make("type", &Advertisement::type),
        ModelProperty::make("action", &Advertisement::action),
        ModelProperty::make("url", &Advertisement::url),
        ModelProperty::make("targetType", &Advertisement::targetType),
        ModelProperty::make("targetId", &Advertisement::targetId),
        ModelProperty::make("turn", &Advertisement::turn),
        ModelProperty::make("position", &Advertisement::position),
    });
    return info;
}

const ModelKeyMap* Advertisement::dictionaryMap() const
{
    // Reply key first, property name second, so "picId" goes to pic. The map is static because its
    // address is handed out.
    static const ModelKeyMap map { { "id", "advertisementId" }, { "picId", "pic" }, { "urlIos", "url" } };
    return &map;
}
