#pragma once

#include "foundation/Model/LiveDetail.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/StrategyImageGrp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// The user's favourite articles and picture groups and the history of
// watched live rooms, in "personalDB.sqlite" in Caches. A favourite added
// twice stays one row with its first time; lists come newest first. A model
// of none, or a database that cannot be opened, answers false, 0 or none.
//
// Main thread, no locks.
class PersonalDatabaseManager {
public:
    template<typename T>
    using Models = std::vector<std::shared_ptr<T>>;

    PersonalDatabaseManager();
    ~PersonalDatabaseManager();
    PersonalDatabaseManager(const PersonalDatabaseManager&) = delete;
    PersonalDatabaseManager& operator=(const PersonalDatabaseManager&) = delete;

    static std::shared_ptr<PersonalDatabaseManager> sharePersonalDatabaseManager();
    static std::string databasePath();

    bool setFavorited_withNews(bool favorited, const std::shared_ptr<NewsDetail>& news);
    bool insertNews(const std::shared_ptr<NewsDetail>& news);
    bool deleteNews(const std::shared_ptr<NewsDetail>& news);
    std::optional<Models<NewsDetail>> getAllFavoriteNews();
    bool newsIsFavoriteWithID(int64_t newsId);
    long getFavoriteNewsCount();
    bool clearFavoriteNews();

    bool setFavorited_withPhotoGroup(bool favorited, const std::shared_ptr<StrategyImageGrp>& group);
    bool insertPhotoGroup(const std::shared_ptr<StrategyImageGrp>& group);
    bool deletePhotoGroup(const std::shared_ptr<StrategyImageGrp>& group);
    std::optional<Models<StrategyImageGrp>> getAllFavoritePhotoGroup();
    bool photoGroupIsFavoriteWithID(int64_t groupId);
    long getFavoritePhotoGroupCount();
    bool clearFavoritePhotos();

    // Updates the room's row when it has one, else adds it; either way the
    // room moves to the top of the history.
    bool addLiveHistory(const std::shared_ptr<LiveDetail>& live);
    // False (after updating the row) when the room had one.
    bool insertLiveHistory(const std::shared_ptr<LiveDetail>& live);
    bool updateLiveHistory(const std::shared_ptr<LiveDetail>& live);
    // None before the table exists (see handleOldHistory).
    std::optional<Models<LiveDetail>> getAllLiveHistory();
    bool liveIsHistoryWithID(const std::string& liveRoomId);
    bool deleteLiveIsHistory(const std::shared_ptr<LiveDetail>& live);
    long getLiveHistoryCount();
    bool clearLiveHistory();

    // Makes sure the tables exist; the app calls it at every launch.
    void handleOldHistory();

private:
    SqliteDatabase& database();

    std::unique_ptr<SqliteDatabase> m_personalDB;
};
