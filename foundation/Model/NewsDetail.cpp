/*
 * Describes a news record to the model system and adds helpers for its title, identifiers, picture
 * addresses and favourite state. Filling and archiving go by the property names registered in
 * classInfo(). The picture lists arrive as text and become array entries only when
 * appendListPictures() is called, just as the title fallback applies only after dealNewsTitle().
 * Favourites are not kept in the record: those methods pass through to the shared
 * PersonalDatabaseManager.
 */
#include "foundation/Model/NewsDetail.h"

#include "foundation/Model/PersonalDatabaseManager.h"

const ModelClass& NewsDetail::classInfo()
{
    // The strings are the names that lookups and archives use, so renaming a member does not
    // require changing its string. A member left out of this table is unknown to propertyNamed()
    // and allProperties().
    static const ModelClass& info = ModelClass::define<NewsDetail, ModelBase>("NewsDetail", {
        ModelProperty::make("newsId", &NewsDetail::newsId),
        ModelProperty::make("title", &NewsDetail::title),
        ModelProperty::make("newsTitle", &NewsDetail::newsTitle),
        ModelProperty::make("keyword", &NewsDetail::keyword),
        ModelProperty::make("lead", &NewsDetail::lead),
        ModelProperty::make("content", &NewsDetail::content),
        ModelProperty::make("gameCode", &NewsDetail::gameCode),
        ModelProperty::make("adList", &NewsDetail::adList),
        ModelProperty::make("gameLoadInfo", &NewsDetail::gameLoadInfo),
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
        ModelProperty::make("contentPicArray", &NewsDetail::contentPicArray),
        ModelProperty::make("contentVpicList", &NewsDetail::contentVpicList),
        ModelProperty::make("contentVpicArray", &NewsDetail::contentVpicArray),
        ModelProperty::make("newsClass", &NewsDetail::newsClass),
        ModelProperty::make("newsChannel", &NewsDetail::newsChannel),
        ModelProperty::make("iosUrl", &NewsDetail::iosUrl),
        ModelProperty::make("topicId", &NewsDetail::topicId),
        ModelProperty::make("topicName", &NewsDetail::topicName),
        ModelProperty::make("topicUrl", &NewsDetail::topicUrl),
        ModelProperty::make("strategyInfo", &NewsDetail::strategyInfo),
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
    // Each right-hand name must match a property registered in classInfo(). The map is static
    // because callers receive its address.
    static const ModelKeyMap map {
        { "id", "newsId" },
        { "newsSetTop", "isNewsSetTop" },
    };
    return &map;
}

// Splits a bracketed, quoted list without parsing it as JSON: ["a","b"] is first reduced to a,b
// and then gives a and b. Quotes and brackets are dropped wherever they occur, spaces are kept,
// and every comma separates.
std::vector<std::string> NewsDetail::getArrayWithString(std::string_view text)
{
    if (text.empty())
        return {};
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        if (c != '"' && c != '[' && c != ']')
            cleaned.push_back(c);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = cleaned.find(',', start);
        // For a,b the first comma is at 1, giving one character from 0; the search resumes at 2,
        // finds no comma and takes the rest. Empty pieces are kept, so a,,b gives three.
        parts.push_back(cleaned.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        // After a trailing comma start equals the length, which substr accepts, giving a last
        // empty piece.
        start = comma + 1;
    }
}

void NewsDetail::dealNewsTitle()
{
    // An existing title wins; newsTitle only fills a gap.
    if (title.empty())
        title = newsTitle;
}

std::string NewsDetail::getNewsSID() const
{
    // Both parts are required, so an empty result means no identifier could be formed. With newsId
    // 12, class x and channel y the result is 12_x_y.
    if (newsClass.empty() || newsChannel.empty())
        return {};
    return std::to_string(newsId) + "_" + newsClass + "_" + newsChannel;
}

std::string NewsDetail::topicSourceId() const
{
    // May still be empty, when newsKey is empty and the class or channel is missing.
    return newsKey.empty() ? getNewsSID() : newsKey;
}

void NewsDetail::appendListPictures()
{
    // Adds to what the arrays already hold, so a second call appends the same addresses again. An
    // empty list text adds nothing.
    for (auto& address : getArrayWithString(contentPicList))
        contentPicArray.push_back(Value(std::move(address)));
    for (auto& address : getArrayWithString(contentVpicList))
        contentVpicArray.push_back(Value(std::move(address)));
}

bool NewsDetail::setFavorite(bool favorite)
{
    // The store only reads the record during the call, so it borrows it.
    std::shared_ptr<NewsDetail> self(std::shared_ptr<NewsDetail>(), this);
    // self shares no ownership and deletes nothing, so this works even for a record not held by a
    // shared_ptr. A copy of it kept beyond the record's lifetime would dangle.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->setFavorited_withNews(favorite, self);
}

bool NewsDetail::isFavorite() const
{
    // Asks by newsId alone, so records with the same id get the same answer whatever their other
    // fields hold.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->newsIsFavoriteWithID(newsId);
}

std::vector<std::shared_ptr<NewsDetail>> NewsDetail::getFavoriteArray()
{
    // A missing result becomes an empty vector, so callers cannot tell it from having no
    // favourites.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->getAllFavoriteNews().value_or(std::vector<std::shared_ptr<NewsDetail>> {});
}

long NewsDetail::getFavoriteCount()
{
    // A separate request to the store, not the size of getFavoriteArray().
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->getFavoriteNewsCount();
}

bool NewsDetail::clearFavoriteNews()
{
    // Concerns the store's favourites as a whole and uses no field of a record.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->clearFavoriteNews();
}
