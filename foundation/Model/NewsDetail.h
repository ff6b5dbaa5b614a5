#pragma once

#include "foundation/Model/ModelBase.h"
#include "foundation/Model/StrategyBasicInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One news item: the record of every news list, the front page's feed, the
// search results, the favourites and, filled from the article answer, a
// whole article. Besides its fields it keeps the rules several screens share:
// the title fallback, the comment-service source id, the parsing of the
// picture-list texts and the favourite operations.
class NewsDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // The items of a list text such as ["a","b"]: double quotes and square
    // brackets removed, split at ","; empty for an empty text.
    static std::vector<std::string> getArrayWithString(std::string_view text);

    // Takes newsTitle as title when the title is empty.
    void dealNewsTitle();
    // "<newsId>_<newsClass>_<newsChannel>", or "" unless both texts are set.
    std::string getNewsSID() const;
    // The item's source id on the comment service: newsKey when set, else
    // getNewsSID().
    std::string topicSourceId() const;
    // Appends the addresses of contentPicList and contentVpicList to
    // contentPicArray and contentVpicArray.
    void appendListPictures();
    // A topic item opens its topic column or topic page, not an article.
    bool isTopic() const { return topicId != 0 || !topicUrl.empty(); }

    // The personal database's news favourites, by newsId. Adding fails when
    // the article is a favourite already; removing an absent one succeeds.
    bool setFavorite(bool favorite);
    bool isFavorite() const;
    // Newest first.
    static std::vector<std::shared_ptr<NewsDetail>> getFavoriteArray();
    static long getFavoriteCount();
    static bool clearFavoriteNews();

    int64_t newsId = 0;
    std::string title;
    std::string newsTitle;
    std::string keyword;
    std::string lead;
    std::string content;
    std::string gameCode;
    // Ads of a feed item, as the feed sends them.
    Array adList;
    // The promoted game of a feed item, as the feed sends it; the front page
    // reads it as its daily-pick record.
    Dictionary gameLoadInfo;
    std::string gameName;
    std::string gameLogoPic;
    std::string gameSubCount;
    std::string newsKey;
    std::string newsUrl;
    std::string newsPicTitle;
    std::string picUrl;
    std::string addTime;
    std::string author;
    // 1 exclusive, 2 own work, 3 hot.
    int64_t property = 0;
    std::string bigPicUrl;
    std::string bigPicTitle;
    std::string kindName;
    double orderts = 0;
    double nts = 0;
    std::string contentPicList;
    // Picture addresses (texts) parsed from contentPicList.
    Array contentPicArray;
    std::string contentVpicList;
    // Video picture addresses (texts) parsed from contentVpicList.
    Array contentVpicArray;
    std::string newsClass;
    std::string newsChannel;
    std::string iosUrl;
    int32_t topicId = 0;
    std::string topicName;
    std::string topicUrl;
    std::shared_ptr<StrategyBasicInfo> strategyInfo;
    // "/ops/news/", "/cont/popgame/news/" or "/cont/strategy/news/".
    std::string uri;
    // 2: a PC-game article; otherwise a mobile-game one.
    int32_t gameType = 0;
    int64_t isNewsSetTop = 0;
    std::string sid;
    int32_t commentCount = 0;
};
