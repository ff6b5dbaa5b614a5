#pragma once

#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RequestBase;
class SqliteDatabase;

// The app's store of small per-user state:
// - read marks of news items, picture groups and live items, in
//   "ReadRecord.sqlite" in Documents (copied from the bundle when missing);
// - keyed cache files beside the persistent reply-cache folder in Caches;
// - the red dots of strategies and gifts per game, kept in keyed cache files;
// - reminder flags of server openings and test schedules, in user defaults;
// - the subscribed strategy zones and games, in "db.sqlite" in Caches, with
//   the flows that subscribe and unsubscribe them and report the change.
//
// Main thread, no locks. Every value goes into SQL as a bound argument.
class DatabaseManager {
public:
    using Zones = std::vector<std::shared_ptr<StrategyDetailInfo>>;

    // Receives the operation-log item of a subscription change, keyed by the
    // log record's field names. The operation log belongs to the app shell
    // above, which installs this at launch; until then nothing is logged.
    using OperationLogReporter = std::function<void(const Dictionary& item)>;

    static constexpr std::string_view recommendStrategyKey = "RecommendStrategy+dasdf";
    static constexpr std::string_view strategyInfoKey = "StrategyInfo+dasdf";
    static constexpr std::string_view gameGiftInfoKey = "GameGiftInfo+dasdfdsf";
    static constexpr std::string_view gameGiftRedPointStatusKey = "GameGiftRedPointStatus";
    static constexpr std::string_view convertedDefaultsKey = "convertSubscribedrelationship";

    DatabaseManager();
    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    static std::shared_ptr<DatabaseManager> sharedDatabaseManager();
    static void setOperationLogReporter(OperationLogReporter reporter);

    // Read marks. A mark that cannot be stored is dropped; a check that
    // cannot read answers false.
    void setNewsReadedWithNewsId(int64_t newsId);
    bool newsHasReaded(int64_t newsId);
    void setJPicReadedWithPhotosId(int64_t photosId);
    bool jPicHasReaded(int64_t photosId);
    void setLiveReadedWithLiveId(int64_t liveId);
    bool liveHasReaded(int64_t liveId);
    void clearReadedRecord();

    // Keyed cache: one archived value per key, in the file named after the
    // persistent cache folder, "-" and the key. An empty key stores and
    // reads nothing; a missing or damaged file reads as null.
    bool cacheProtocol_withKey(const Value& object, std::string_view key);
    Value getProtocolCacheDataWithKey(std::string_view key);
    static std::string cacheFilePathForKey(std::string_view key);
    void setRecommendStrategy(const Value& strategies);
    Value getRecommendStrategy();

    // Red dots. Game codes are texts; every change rewrites the whole file.
    Dictionary getExistGameStrategyInfo();
    Dictionary getExistGamesGiftInfo();
    void updateExistGameStrategyInfoWith(const Dictionary& games);
    bool checkExistGameStrategyInfoWith(const Dictionary& games);
    void redStrategyClick(const std::string& gameCode);
    // Game code -> array of gift ids. True while some game has an unseen
    // gift that this call added (see GameGiftRedPointStatus).
    bool updateExistGameGiftInfoWith(const Dictionary& games);
    void redGiftClick_withGameCode(const std::string& giftId, const std::string& gameCode);
    void removeStrategySubscribeForRedPoint(const std::string& gameCode);

    // Reminder flags in user defaults; an empty key is never set.
    void addServerNotification(std::string_view key);
    void delServerNotification(std::string_view key);
    bool isServerNotificationExist(std::string_view key);
    void addTestNotification(std::string_view key);
    void delTestNotification(std::string_view key);
    bool isTestNotificationExist(std::string_view key);

    // Strategy zones.
    bool insertStrategy(const StrategyDetailInfo& zone);
    bool updateStrategyInfo(const StrategyDetailInfo& zone);
    void sortStrategy(const Zones& zones);
    bool deleteStrategy(const StrategyDetailInfo& zone);
    long getAllSubscribedStrategyCount();
    std::optional<Zones> getAllSubscribedStrategy();
    bool strategySubscribeState(int64_t gameCode);
    bool cleanAllSubscribeStrategy();

    // Games, as dictionaries {"gamecode", "gameName", "gameType", "icon"} or
    // {"gamecode", "sort"} for reordering.
    bool insertGame(const Dictionary& game);
    bool updateGame(const Dictionary& game);
    void sortGames(const Array& games);
    bool deleteGame(const Dictionary& game);
    long getAllSubscribedGameCount();
    std::optional<Array> getAllSubscribedGames();
    std::optional<Array> getAllSubscribedPCGames();
    std::optional<Array> getAllSubscribedQGGames();
    bool gameSubscribeState(int64_t gameCode);
    bool cleanAllSubscribeGame();

    // Game codes of every subscribed zone or game, and asked-for strategies.
    // Codes of 0 or less are no codes.
    bool gameCodeSubscribeState(int64_t gameCode);
    bool insertGamecode(int64_t gameCode);
    bool deleteGamecode(int64_t gameCode);
    Array getSubscribeGamecode();
    bool cleanAllSubscribeGamecode();
    void cleanAllSubscribeData();
    Array getSubscribeGameInfo();
    bool gameAskStrategyState(int64_t gameCode);
    bool setAskStragegyGamecode(int64_t gameCode);

    // Room history.
    std::optional<Array> getShowHistoryList();
    bool cleanLocalShowHistory();
    bool deleteShowHistory(const Array& roomIds);

    // Subscription flows. The plain variants answer false (with a toast)
    // while the internet is unreachable, else report the count too. Reports
    // go out only when the local change took effect: the operation log, the
    // count report when asked, and the subscription report while a user is
    // logged in.
    bool setStrategy_subscribe(const StrategyDetailInfo& zone, bool subscribe);
    bool setStrategy_subscribe_reportSub(const StrategyDetailInfo& zone, bool subscribe, bool reportSub);
    bool setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(const std::string& gameName,
        const std::string& icon, int64_t gameCode, int gameType, bool subscribe);
    bool setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub(const std::string& gameName,
        const std::string& icon, int64_t gameCode, int gameType, bool subscribe, bool reportSub);
    void subscribeGameReporter_withGamename_withGamecode(bool subscribe, const std::string& name, int64_t gameCode);

    // The launch conversion of the older subscription table; sets
    // "convertSubscribedrelationship" to "1" once gameSubscribed exists.
    void handleOldData();

    static std::string databasePath();

private:
    struct SubscriptionChange;

    SqliteDatabase& database();
    bool applySubscription(const SubscriptionChange& change);
    void reportSubscription(const SubscriptionChange& change);
    bool isReachableElseToast();
    void writeGiftInfo(const Dictionary& info);

    void keepUntilAnswered(const std::shared_ptr<RequestBase>& report);

    std::unique_ptr<SqliteDatabase> m_db;
    // Reports on their way to the server.
    std::vector<std::shared_ptr<RequestBase>> m_reports;
    bool m_giftStatusRead = false;
};
