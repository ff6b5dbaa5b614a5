/*
 * Describes one picture to the model layer, from the API's JSON keys to the typed fields.
 * classInfo registers the fields and dictionaryMap translates the keys. Unlike Photos, the class
 * has no bool fields and keeps the base setter.
 */
#include "Model/Picture/Picture.h"

const ModelClass& Picture::classInfo()
{
    // Built on the first call and kept for the rest of the run; the initialisation of a local
    // static is thread-safe in C++. A field without a row here is not part of the class
    // description.
    static const ModelClass& info = ModelClass::define<Picture, ModelBase>("Picture", {
        ModelProperty::make("ID", &Picture::ID),
        ModelProperty::make("type", &Picture::type),
        ModelProperty::make("indexOrder", &Picture::indexOrder),
        ModelProperty::make("title", &Picture::title),
        ModelProperty::make("content", &Picture::content),
        ModelProperty::make("middleUrl", &Picture::middleUrl),
        ModelProperty::make("middleWidth", &Picture::middleWidth),
        ModelProperty::make("middleHeight", &Picture::middleHeight),
        ModelProperty::make("bigUrl", &Picture::bigUrl),
        ModelProperty::make("bigWidth", &Picture::bigWidth),
        ModelProperty::make("bigHeight", &Picture::bigHeight),
        ModelProperty::make("originalUrl", &Picture::originalUrl),
        ModelProperty::make("videoCoverUrl", &Picture::videoCoverUrl),
        ModelProperty::make("viewCount", &Picture::viewCount),
        ModelProperty::make("commentCount", &Picture::commentCount),
        ModelProperty::make("dingCount", &Picture::dingCount),
        ModelProperty::make("caiCount", &Picture::caiCount),
        ModelProperty::make("lastUpdateTime", &Picture::lastUpdateTime),
    });
    return info;
}

const ModelKeyMap* Picture::dictionaryMap() const
{
    // Each key is the property name with a capital first letter, so "MiddleWidth" fills
    // middleWidth. Picture groups use other keys for their covers ("MiddleCover", "BigCover"), so
    // the two maps are not interchangeable. ID has no row.
    static const ModelKeyMap map {
        { "Type", "type" },
        { "IndexOrder", "indexOrder" },
        { "Title", "title" },
        { "Content", "content" },
        { "MiddleUrl", "middleUrl" },
        { "MiddleWidth", "middleWidth" },
        { "MiddleHeight", "middleHeight" },
        { "BigUrl", "bigUrl" },
        { "BigWidth", "bigWidth" },
        { "BigHeight", "bigHeight" },
        { "OriginalUrl", "originalUrl" },
        { "VideoCoverUrl", "videoCoverUrl" },
        { "ViewCount", "viewCount" },
        { "CommentCount", "commentCount" },
        { "DingCount", "dingCount" },
        { "CaiCount", "caiCount" },
        { "LastUpdateTime", "lastUpdateTime" },
    };
    // The map is static, so the pointer stays valid and the caller must not delete it.
    return &map;
}
