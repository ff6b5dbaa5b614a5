/*
 * Describes the share test item to the model layer by pairing each field's name with its member.
 */
#include "ShareTestItem.h"

const ModelClass& ShareTestItem::classInfo()
{
    // The local static defines the class once, on the first call, and later calls return the same
    // object. A field added to the class needs an entry here too.
    static const ModelClass& info = ModelClass::define<ShareTestItem, ModelBase>("ShareTestItem", {
        ModelProperty::make("title", &ShareTestItem::title),
        ModelProperty::make("content", &ShareTestItem::content),
        ModelProperty::make("picUrl", &ShareTestItem::picUrl),
        ModelProperty::make("giftName", &ShareTestItem::giftName),
        ModelProperty::make("useRule", &ShareTestItem::useRule),
        ModelProperty::make("giftImg", &ShareTestItem::giftImg),
        ModelProperty::make("gameName", &ShareTestItem::gameName),
        ModelProperty::make("bigUrl", &ShareTestItem::bigUrl),
        ModelProperty::make("introduce", &ShareTestItem::introduce),
        ModelProperty::make("logo", &ShareTestItem::logo),
        ModelProperty::make("storeURL", &ShareTestItem::storeURL),
    });
    return info;
}
