#include "foundation/Model/NewsDetail.h"

const ModelClass& NewsDetail::classInfo()
{
    static const ModelClass& info = ModelClass::define<NewsDetail, ModelBase>("NewsDetail", {
        ModelProperty::make("newsId", &NewsDetail::newsId),
        ModelProperty::make("title", &NewsDetail::title),
        ModelProperty::make("newsTitle", &NewsDetail::newsTitle),
        ModelProperty::make("keyword", &NewsDetail::keyword),
        ModelProperty::make("lead", &NewsDetail::lead),
        ModelProperty::make("content", &NewsDetail::content),
        ModelProperty::make("gameCode", &NewsDetail::gameCode),
        ModelProperty::make("gameName", &NewsDetail::gameName),
        ModelProperty::make("gameLogoPic", &NewsDetail::gameLogoPic),
        ModelProperty::make("gameSubCount", &NewsDetail::gameSubCount),
        ModelProperty::make("newsKey", &NewsDetail::newsKey),
        ModelProperty::make("newsUrl", &NewsDetail::newsUrl),
        ModelProperty::make("newsPicTitle", &NewsDetail::newsPicTitle),
        ModelProperty::make("picUrl", &NewsDetail::picUrl),
        ModelProperty::make("addTime", &NewsDetail::addTime),
        ModelProperty::make("author", &NewsDetail::author),
        ModelProperty::make("property", &NewsDetail::property),
        ModelProperty::make("bigPicUrl", &NewsDetail::bigPicUrl),
        ModelProperty::make("bigPicTitle", &NewsDetail::bigPicTitle),
        ModelProperty::make("kindName", &NewsDetail::kindName),
        ModelProperty::make("orderts", &NewsDetail::orderts),
        ModelProperty::make("nts", &NewsDetail::nts),
        ModelProperty::make("contentPicList", &NewsDetail::contentPicList),
        ModelProperty::make("contentVpicList", &NewsDetail::contentVpicList),
        ModelProperty::make("newsClass", &NewsDetail::newsClass),
        ModelProperty::make("newsChannel", &NewsDetail::newsChannel),
        ModelProperty::make("iosUrl", &NewsDetail::iosUrl),
        ModelProperty::make("topicId", &NewsDetail::topicId),
        ModelProperty::make("topicName", &NewsDetail::topicName),
        ModelProperty::make("topicUrl", &NewsDetail::topicUrl),
        ModelProperty::make("uri", &NewsDetail::uri),
        ModelProperty::make("gameType", &NewsDetail::gameType),
        ModelProperty::make("isNewsSetTop", &NewsDetail::isNewsSetTop),
        ModelProperty::make("sid", &NewsDetail::sid),
        ModelProperty::make("commentCount", &NewsDetail::commentCount),
    });
    return info;
}

const ModelKeyMap* NewsDetail::dictionaryMap() const
{
    static const ModelKeyMap map {
        { "id", "newsId" },
        { "newsSetTop", "isNewsSetTop" },
    };
    return &map;
}
