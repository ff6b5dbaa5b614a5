#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

class GameList;
class LiveDetailList;
class QGGameDetailList;
class QGGameDownloadInfoList;
class QGGift4GameDetailList;

// One mobile game as the mobile-game API describes it: the full record of
// the detail page, and also a server-opening or test schedule entry, a
// batch lookup's brief record, a category row, the game bar under news,
// video and live pages, search results and subscriptions. Texts take JSON
// strings or numbers; whole numbers take numbers or numeric text.
class QGGameDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;
    // Also lets "isBindGift" stand for the gift mark of answers that carry
    // no "isExistGift", since list rows show their gift mark from the latter.
    void setAttributesWithDictionary(const Value& dictionary) override;

    // The game is not in the local subscription store yet.
    bool isNeedSubscribe() const;
    // The height in points of the detail screen's information row at the
    // screen's width.
    double contentCellHeight() const;
    // A store link: present and not a direct ".ipa" package.
    static bool isStoreLink(const std::string& address);
    bool hasStoreLink() const { return isStoreLink(storeURL); }

    int64_t serverCount = 0;
    // The game code: the game's identity everywhere.
    int64_t gameID = 0;
    // Bytes.
    int64_t gameSize = 0;
    int64_t typeID = 0;
    int64_t downloadCount = 0;
    int64_t commentCount = 0;
    // The game's strategy zone; 0 for none.
    int64_t strategyCode = 0;
    // 0 to 100.
    int64_t score = 0;
    std::string gameName;
    std::string logo;
    std::string developerCompany;
    std::string introduce;
    std::string categoryName;
    std::string storeURL;
    std::string packageURL;
    std::string packageName;
    std::shared_ptr<QGGameDownloadInfoList> downloadInfoList;
    std::string shareLink;
    std::string evaluationTitle;
    std::string version;
    std::string commentId;
    std::string chargeModeName;
    // The price, or for charge mode 5 a comma list whose last part is it.
    std::string chargeKind;
    std::string price;
    // 3 paid, 4 limited-time free, 5 price list, others free.
    int64_t chargeMode = 0;
    int64_t subscribeCount = 0;
    // The game's videos as the answer lists them.
    Array videos;
    std::shared_ptr<QGGift4GameDetailList> giftDispatching;
    std::shared_ptr<LiveDetailList> liveVideos;
    // Screenshot addresses in display order.
    Array screenshots;
    std::string gameIntro;
    std::string appPic;
    std::string gameScore;
    std::string gameType;
    std::string posterImg;
    bool isHasStrategy = false;
    // Set by the game bar from its own content answer; the JSON key of the
    // same name fills strategyCode.
    int32_t strategyId = 0;
    int64_t isExistGift = 0;
    int64_t isBindGift = 0;
    int64_t isBindLive = 0;
    std::string serverName;
    // Unix seconds as text.
    std::string serverTime;
    int64_t serverStatus = 0;
    std::string serverStatusName;
    std::string testStatus;
    std::string testStatusName;
    std::string testIschk;
    // Unix seconds as text.
    std::string testTime;
    std::string testID;
    std::string serverID;
    std::shared_ptr<QGGameDetailList> serverList;
    std::shared_ptr<QGGameDetailList> testList;
    std::shared_ptr<GameList> recommendList;
    // Non-zero as a number: recommended.
    std::string isBindRecommend;
    // The extra height of an expanded introduction.
    double introduceExpand = 0;
};
