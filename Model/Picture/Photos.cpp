/*
 * Maps a picture group between the picture API's capitalised JSON keys and the C++ fields.
 * classInfo names the properties with their member pointers, dictionaryMap leads from a JSON key
 * to one of those names, and the setter override then decides how the value is stored.
 */
#include "Model/Picture/Photos.h"

const ModelClass& Photos::classInfo()
{
    static const ModelClass& info = ModelClass::define<Photos, ModelBase>("Photos", {
        ModelProperty::make("ID", &Photos::ID),
        ModelProperty::make("section", &Photos::section),
        ModelProperty::make("type", &Photos::type),
        ModelProperty::make("title", &Photos::title),
        ModelProperty::make("content", &Photos::content),
        ModelProperty::make("middleUrl", &Photos::middleUrl),
        ModelProperty::make("bigUrl", &Photos::bigUrl),
        ModelProperty::make("picCount", &Photos::picCount),
        ModelProperty::make("viewCount", &Photos::viewCount),
        ModelProperty::make("rantCount", &Photos::rantCount),
        ModelProperty::make("commentCount", &Photos::commentCount),
        ModelProperty::make("dingCount", &Photos::dingCount),
        ModelProperty::make("caiCount", &Photos::caiCount),
        ModelProperty::make("isRead", &Photos::isRead),
        ModelProperty::make("isHot", &Photos::isHot),
        ModelProperty::make("isNew", &Photos::isNew),
        ModelProperty::make("isAd", &Photos::isAd),
        ModelProperty::make("editor", &Photos::editor),
        ModelProperty::make("publicDate", &Photos::publicDate),
        ModelProperty::make("lastUpdateTime", &Photos::lastUpdateTime),
    });
    return info;
}

const ModelKeyMap* Photos::dictionaryMap() const
{
    // Several keys differ from their property by more than the capital: "Count" fills picCount and
    // "MiddleCover" fills middleUrl. The right-hand names are plain strings the compiler cannot
    // check, so they must match classInfo letter for letter. ID has no row.
    static const ModelKeyMap map {
        { "Section", "section" },
        { "Type", "type" },
        { "Title", "title" },
        { "Content", "content" },
        { "MiddleCover", "middleUrl" },
        { "BigCover", "bigUrl" },
        { "Count", "picCount" },
        { "ViewCount", "viewCount" },
        { "RantCount", "rantCount" },
        { "CommentCount", "commentCount" },
        { "DingCount", "dingCount" },
        { "CaiCount", "caiCount" },
        { "HaveRead", "isRead" },
        { "Hot", "isHot" },
        { "New", "isNew" },
        { "AD", "isAd" },
        { "Editor", "editor" },
        { "PublicDate", "publicDate" },
        { "LastUpdateTime", "lastUpdateTime" },
    };
    return &map;
}

void Photos::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    // storeFlag gets the value first; the base setter runs only when it returns false. The
    // ModelBase:: prefix is needed, as a plain call would come back to this override without end.
    if (!storeFlag(property, value))
        ModelBase::setValueForProperty_Value(property, value);
}
