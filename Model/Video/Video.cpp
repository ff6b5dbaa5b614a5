/*
 * Moves a video between API dictionaries, the in-memory object and the shared subscription
 * database. The Videos table keeps the descriptive part of a video, while the favorite,
 * playHistory and Download tables keep its state as rows that refer to it by video id. Adding a
 * favourite, a history entry or a download therefore stores a fresh Videos row first, and the list
 * readers LEFT JOIN that row back in and build new Video objects from the result. All SQL goes
 * through the shared table access, which logs a failed write instead of reporting it, so the void
 * writers here give their callers no sign of failure.
 */
#include "Model/Video/Video.h"

#include "Model/Video/Column.h"
#include "Model/Video/VideoDownloadItem.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoInfoList.h"
#include "foundation/Category/NSDate+Extension.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "shell/Model/AdvertisementList.h"

#include <cstdlib>

using Access = SharedTableAccess;

// Built once, on the first call, and shared by all videos. The names given here are the ones
// setValueForProperty_Value compares against, so renaming "strStrategyId" or "strategyInfo" here
// means changing the tests there too.
const ModelClass& Video::classInfo()
{
    static const ModelClass& info = ModelClass::define<Video, ModelBase>("Video", {
        ModelProperty::make("videoID", &Video::videoID),
        ModelProperty::make("title", &Video::title),
        ModelProperty::make("keyword", &Video::keyword),
        ModelProperty::make("content", &Video::content),
        ModelProperty::make("videoPageURL", &Video::videoPageURL),
        ModelProperty::make("duration", &Video::duration),
        ModelProperty::make("playedTimes", &Video::playedTimes),
        ModelProperty::make("picUrl", &Video::picUrl),
        ModelProperty::make("gameCode", &Video::gameCode),
        ModelProperty::make("gameName", &Video::gameName),
        ModelProperty::make("gameType", &Video::gameType),
        ModelProperty::make("videoSetTop", &Video::videoSetTop),
        ModelProperty::makeReadOnly("author", &Video::author),
        ModelProperty::make("addTime", &Video::addTime),
        ModelProperty::make("authorID", &Video::authorID),
        ModelProperty::make("m3u8Info", &Video::m3u8Info),
        ModelProperty::make("bigPicUrl", &Video::bigPicUrl),
        ModelProperty::make("bigPicTitle", &Video::bigPicTitle),
        ModelProperty::make("videoTimeStamp", &Video::videoTimeStamp),
        ModelProperty::make("orderts", &Video::orderts),
        ModelProperty::make("strategyInfo", &Video::strategyInfo),
        ModelProperty::make("strStrategyId", &Video::strStrategyId),
        ModelProperty::make("advertisementList", &Video::advertisementList),
        ModelProperty::make("totalFileSize", &Video::totalFileSize),
        ModelProperty::make("channel", &Video::channel),
        ModelProperty::make("iosUrl", &Video::iosUrl),
        ModelProperty::make("uri", &Video::uri),
        ModelProperty::make("liveCount", &Video::liveCount),
        ModelProperty::make("giftList", &Video::giftList),
        ModelProperty::make("source", &Video::source),
    });
    return info;
}

// Left is the incoming key, right the property it fills. Database rows use the same map:
// insertItem writes the columns "id" and "videoUrl", which come back as videoID and videoPageURL.
// The key "videoUrl" is thus the page address and has nothing to do with the method videoUrl(),
// which returns a stream.
const ModelKeyMap* Video::dictionaryMap() const
{
    static const ModelKeyMap map {
        { "id", "videoID" },
        { "videoUrl", "videoPageURL" },
        { "author", "authorID" },
        { "vts", "videoTimeStamp" },
        { "hasLive", "liveCount" },
    };
    return &map;
}

void Video::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    // The strategy id must pass through its setter, which drops texts that are not positive
    // numbers; the base class assignment would skip that check.
    if (property.name() == "strStrategyId") {
        setStrStrategyId(value.stringValue());
        return;
    }
    ModelBase::setValueForProperty_Value(property, value);
    // This runs after the base class has stored the new strategyInfo, because the id is read from
    // that object. When no strategy object results, the id text set earlier is kept.
    if (property.name() == "strategyInfo" && strategyInfo)
        strStrategyId = std::to_string(strategyInfo->ID);
}

// Keeps the id text in step with the strategy object. Clearing the object gives "0", whereas
// setStrStrategyId turns a "0" into an empty text. Passing the object already held changes
// nothing, even if its ID has been altered since.
void Video::setStrategyInfo(const std::shared_ptr<StrategyBasicInfo>& info)
{
    if (info == strategyInfo)
        return;
    strategyInfo = info;
    strStrategyId = info ? std::to_string(info->ID) : std::string("0");
}

void Video::setStrStrategyId(const std::string& text)
{
    if (text == strStrategyId)
        return;
    // atoi reads leading digits only: "12" is kept, "0", "-3" and "abc" become empty, and "12x" is
    // kept whole because it starts with 12.
    strStrategyId = std::atoi(text.c_str()) > 0 ? text : std::string();
}

std::optional<std::string> Video::videoUrl() const
{
    // The emptiness test has to come before the access to element 0; a video without streams gives
    // no address.
    if (!m3u8Info || m3u8Info->count() == 0)
        return std::nullopt;
    return m3u8Info->objectAtIndex<VideoInfo>(0)->url;
}

int Video::definitionWithURLString(const std::string& url)
{
    if (url.empty())
        return 0;
    std::string_view name = url;
    if (size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    size_t dash = name.rfind('-');
    if (dash == std::string_view::npos)
        return 0;
    std::string_view tail = name.substr(dash + 1);
    size_t extension = tail.find(".m3u8");
    // Position 1 means exactly one character stands before the extension. "a-12.m3u8" finds it at
    // 2 and gives 0, as does a name without the extension. The test also guarantees that tail[0]
    // exists.
    if (extension != 1)
        return 0;
    char digit = tail[0];
    return digit >= '0' && digit <= '9' ? (digit - '0') / 2 : 0;
}

// Returns the first stream in list order whose address yields the level. Level 0 also matches
// addresses without a recognizable digit. There is no fallback to a neighbouring level, so callers
// must handle an empty result.
std::optional<std::string> Video::urlStringWithDefinition(int level) const
{
    if (!m3u8Info)
        return std::nullopt;
    for (const auto& element : *m3u8Info) {
        const auto& stream = static_cast<const VideoInfo&>(*element);
        if (definitionWithURLString(stream.url) == level)
            return stream.url;
    }
    return std::nullopt;
}

// The text stored in the m3u8Info column of Videos. Without a stream list, or when writing the
// JSON fails, it is empty. The casts require each element of the list to be a VideoInfo.
std::string Video::m3u8InfoText() const
{
    if (!m3u8Info)
        return {};
    Array streams;
    for (const auto& element : *m3u8Info) {
        const auto& stream = static_cast<const VideoInfo&>(*element);
        streams.push_back(Value(Dictionary { { "url", stream.url }, { "quality", stream.quality() } }));
    }
    return JSON::write(Value(std::move(streams)), true).value_or("");
}

// Videos rows.

void Video::insertItem(const std::shared_ptr<Video>& video)
{
    if (!video)
        return;
    // Deleting first keeps one row per video id and lets the new values replace the old ones as a
    // whole.
    deleteItem(video);
    // Two columns hold something other than their names say: comment takes the strategy id and
    // createUser the game name; videosFromRows turns them back. The values are bound by position,
    // so the column list and the bind list must change together.
    Access::execute("insertItem",
        "INSERT INTO Videos (id, title, picUrl, playedTimes, content, bigPicTitle, bigPicUrl, videoTimeStamp, duration, "
        "m3u8Info, videoUrl, comment, createUser,addTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        { video->videoID, video->title, video->picUrl, video->playedTimes, video->content, video->bigPicTitle,
            video->bigPicUrl, video->videoTimeStamp, video->duration, video->m3u8InfoText(), video->videoPageURL,
            video->strStrategyId, video->gameName, video->addTime });
}

// Removes only the descriptive row. Favourite, history and download rows of the video stay, and
// their joined lists then return it with its Videos columns empty.
void Video::deleteItem(const std::shared_ptr<Video>& video)
{
    if (video)
        Access::execute("deleteItem", "DELETE FROM Videos WHERE id=?", { video->videoID });
}

Video::Videos Video::videosFromRows(std::string_view sql, const Access::Binds& binds)
{
    Videos videos;
    for (Dictionary& row : Access::rows(sql, binds)) {
        // In a joined row the Videos table comes last, so its comment has already replaced the one
        // of favorite, playHistory or download, which means something else there. That holds even
        // without a matching Videos row, since NULL columns arrive as empty texts. Queries passed
        // here must keep Videos on the right of the join.
        if (row.contains("comment"))
            row.set("strStrategyId", row["comment"]);
        if (row.contains("createUser"))
            row.set("gameName", row["createUser"]);
        videos.push_back(ModelBase::createWithDictionary<Video>(Value(std::move(row))));
    }
    return videos;
}

Video::Videos Video::favoritedVideoRecord(int32_t videoId)
{
    return videosFromRows("SELECT * FROM Videos WHERE id = ?", { videoId });
}

std::optional<std::string> Video::getVideoContentFromVideosHistory() const
{
    return Access::firstText("SELECT content FROM Videos WHERE id=?", { videoID });
}

// The statement must have exactly one parameter, which receives this video's id. The callers look
// up the column id in a subquery; when that finds no row it yields NULL, which equals no id, and
// the result is null.
std::shared_ptr<Column> Video::columnFrom(std::string_view sql) const
{
    auto rows = Access::rows(sql, { videoID });
    if (rows.empty())
        return nullptr;
    return ModelBase::createWithDictionary<Column>(Value(std::move(rows.front())));
}

// Favourites.

void Video::setFavorite_channelID(bool favorite, int32_t columnId)
{
    // insertItem takes a shared pointer, which a plain this cannot supply, so a copy is stored.
    // The Videos row is refreshed when a favourite is removed, too.
    auto self = std::static_pointer_cast<Video>(copy());
    insertItem(self);
    if (favorite) {
        // The column id goes into gameId, where videoColumnInFavorite looks for it, and comment
        // holds the iOS address. Removal goes by video id alone and ignores the column.
        Access::execute("setFavorite", "INSERT INTO favorite (gameId, videoId, addTime, comment) VALUES (?,?,?,?)",
            { columnId, videoID, now(), iosUrl });
    } else {
        Access::execute("setFavorite", "DELETE FROM favorite WHERE videoId=?", { videoID });
    }
    NSNotificationCenter::defaultCenter().postNotification(favoriteChangedNotification, this);
}

bool Video::isFavoriteForVideoID(int32_t videoId)
{
    return Access::rowExists("SELECT * FROM favorite WHERE videoID=?", { videoId });
}

// The offset counts rows, not pages: the second page starts at favoritePageSize. The sort column
// is qualified because both tables have an addTime; in the returned rows the one from Videos wins.
Video::Videos Video::favoritedChannels(int32_t offset)
{
    return videosFromRows("SELECT * FROM favorite LEFT JOIN Videos ON favorite.videoId = Videos.id "
                          "ORDER BY favorite.addTime DESC LIMIT ? OFFSET ?",
        { favoritePageSize, offset });
}

long Video::favoriteVideoCount()
{
    return static_cast<long>(Access::firstInteger("SELECT count(*) FROM favorite", {}).value_or(0));
}

void Video::clearFavorite()
{
    Access::execute("clearFavorite", "DELETE FROM favorite", {});
}

// Folds all favourite rows of the video into one dictionary, a later row overwriting the keys of
// an earlier one. Without a favourite the result is empty.
Dictionary Video::favoritedTimewithVideoID(int32_t videoId)
{
    Dictionary merged;
    for (const Dictionary& row : Access::rows("SELECT * FROM favorite WHERE videoID = ?", { videoId })) {
        for (const auto& [key, value] : row)
            merged.set(key, value);
    }
    if (merged.contains("comment"))
        merged.set("strStrategyId", merged["comment"]);
    return merged;
}

void Video::deleteFavoritedViedeos(const std::shared_ptr<Video>& video)
{
    if (video)
        Access::execute("deleteFavoritedViedeos", "DELETE FROM favorite WHERE videoId=?", { video->videoID });
}

std::shared_ptr<Column> Video::videoColumnInFavorite() const
{
    return columnFrom("SELECT * FROM Columns WHERE id=(SELECT gameId FROM favorite WHERE videoId=?)");
}

// History.

void Video::addHistoryWithColumn_playedTime(const std::shared_ptr<Column>& column, double seconds)
{
    insertItem(std::static_pointer_cast<Video>(copy()));
    int64_t columnId = column ? column->columnId : 0;
    if (isInHistory()) {
        Access::execute("addHistory", "UPDATE playHistory SET gameId=?, playedTime=?, addTime=? WHERE videoID=?",
            { columnId, seconds, now(), videoID });
    } else {
        Access::execute("addHistory", "INSERT INTO playHistory (gameId,videoId, playedTime, addTime) VALUES (?,?,?,?)",
            { columnId, videoID, seconds, now() });
        // Trimming is needed only after an insert, as an update adds no row. Rows are kept by time
        // value: with a limit of 3 and times 1, 2, 3, 4 the subquery gives 4, 3, 2 and row 1 goes.
        // Rows sharing a kept time all stay, so the table can briefly exceed the limit;
        // historyVideo applies it again when reading.
        Access::execute("addHistory",
            "DELETE FROM playHistory WHERE addTime NOT IN "
            "(SELECT addTime FROM playHistory ORDER BY addTime DESC LIMIT ?)",
            { historyLimit });
    }
    NSNotificationCenter::defaultCenter().postNotification(historyChangedNotification, this);
}

Video::Videos Video::historyVideo()
{
    return videosFromRows("SELECT * FROM playHistory LEFT JOIN Videos ON playHistory.videoId = Videos.id "
                          "ORDER BY playHistory.addTime DESC LIMIT ?",
        { historyLimit });
}

bool Video::isInHistory() const
{
    return Access::rowExists("SELECT * FROM playHistory WHERE videoId=?", { videoID });
}

std::shared_ptr<Column> Video::videoColumnInHistory() const
{
    return columnFrom("SELECT * FROM Columns WHERE id=(SELECT gameId FROM playHistory WHERE videoId=?)");
}

void Video::deletePlayHistoryItem(const std::shared_ptr<Video>& video)
{
    if (video)
        Access::execute("deletePlayHistoryItem", "DELETE FROM playHistory WHERE videoID=?", { video->videoID });
}

void Video::clearVideoHistory()
{
    Access::execute("clearVideoHistory", "DELETE FROM playHistory", {});
}

// Only updates, so the position is lost unless addHistoryWithColumn_playedTime has already created
// the history row.
void Video::setLastPlayDuration(double seconds)
{
    Access::execute("setLastPlayDuration", "UPDATE playHistory SET playedTime=? WHERE videoId=?", { seconds, videoID });
}

double Video::lastPlayDuration() const
{
    auto text = Access::firstText("SELECT playedTime FROM playHistory WHERE videoId=?", { videoID });
    // The stored number is read as text and parsed as a float, which leaves about seven
    // significant digits. No row, or a text that is no number, gives 0, the start of the video.
    return text ? static_cast<double>(std::strtof(text->c_str(), nullptr)) : 0;
}

// The duration text lives in the comment column of the history row and needs that row to exist;
// videoDuration reads it back.
void Video::saveVideoDuration(const std::string& text)
{
    Access::execute("saveVideoDuration", "UPDATE playHistory SET comment=? WHERE videoId=?", { text, videoID });
}

std::optional<std::string> Video::videoDuration() const
{
    return Access::firstText("SELECT comment FROM playHistory WHERE videoId=?", { videoID });
}

long Video::historyCount()
{
    return static_cast<long>(Access::firstInteger("SELECT count(*) FROM playHistory", {}).value_or(0));
}

// Downloads.

bool Video::isInDownloadQueueWithVideoID(int32_t videoId)
{
    return Access::rowExists("SELECT * FROM download WHERE videoId=?", { videoId });
}

void Video::addToDownloadDBWithIsPause(bool paused)
{
    // A video already listed under any column is left as it is, including its progress and state;
    // the paused flag then has no effect.
    if (Access::rowExists("SELECT * FROM Download WHERE videoId=?", { videoID }))
        return;
    insertItem(std::static_pointer_cast<Video>(copy()));
    Access::execute("addToDownloadDB",
        "INSERT INTO Download (videoId,columnId,progress,downloadState,addTime) VALUES (?,?,?,?,?)",
        { videoID, channel ? channel->columnId : int64_t { 0 }, 0.0, paused ? DownloadPaused : DownloadWaiting, now() });
}

void Video::addToDownloadDBWithColumnID_Progress_DownloadState_M8U8Path_LocalPath(int32_t columnId, float progress,
    int32_t state, const std::string& m3u8Path, const std::string& localPath)
{
    // Used by the update below: any state other than complete writes an empty text and so wipes an
    // earlier finish time.
    std::string finishTime = state == DownloadComplete ? now() : std::string();
    // Here a row is matched by column and video together, unlike the other download statements,
    // which go by the video id alone. The update leaves the download address in comment untouched.
    if (Access::rowExists("SELECT * FROM Download WHERE columnId=? AND videoId=?", { columnId, videoID })) {
        Access::execute("addToDownloadDB",
            "UPDATE download SET progress=?,downloadState=?,finishTime=?,m3u8Path=?,localPath=? WHERE columnId=? AND videoId=?",
            { static_cast<double>(progress), state, finishTime, m3u8Path, localPath, columnId, videoID });
        return;
    }
    insertItem(std::static_pointer_cast<Video>(copy()));
    Access::execute("addToDownloadDB",
        "INSERT INTO download (videoId,columnId,progress,downloadState,finishTime,addTime,m3u8Path,localPath,comment) "
        "VALUES (?,?,?,?,?,?,?,?,?)",
        { videoID, columnId, static_cast<double>(progress), state, std::string(), now(), m3u8Path, localPath, iosUrl });
}

void Video::updateDownloadState_videoID(int32_t state, int32_t videoId)
{
    Access::execute("updateDownloadState", "UPDATE Download SET downloadState=? WHERE videoId=?", { state, videoId });
}

void Video::updateDownloadProgress_videoID(double progress, int32_t videoId)
{
    Access::execute("updateDownloadProgress", "UPDATE Download SET progress=? WHERE videoId=?", { progress, videoId });
}

void Video::updateVideoDirectory_videoID(const std::string& directory, int32_t videoId)
{
    Access::execute("updateVideoDirectory", "UPDATE Download SET videoDirectory=? WHERE videoId=?", { directory, videoId });
}

// Stamps the finish time along with the path but does not touch the state. videoLocalURLString
// returns the path only once the state has been set to 3 as well.
void Video::updateDownloadLocalPath_videoID(const std::string& path, int32_t videoId)
{
    Access::execute("updateDownloadLocalPath", "UPDATE Download SET localPath=?, finishTime=? WHERE videoId=?",
        { path, now(), videoId });
}

void Video::updateDownloadM3U8Path_videoID(const std::string& path, int32_t videoId)
{
    Access::execute("updateDownloadM3U8Path", "UPDATE Download SET m3u8Path=? WHERE videoId=?", { path, videoId });
}

void Video::updateEstimateFileSize_videoID(double size, int32_t videoId)
{
    Access::execute("updateEstimateFileSize", "UPDATE Download SET estimateFileSize=? WHERE videoId=?", { size, videoId });
}

void Video::updateDownloadURL(const std::string& url)
{
    // An empty address is ignored so that it cannot overwrite the stored one, which
    // downloadURLString reads from the same comment column.
    if (!url.empty())
        Access::execute("updateDownloadURL", "UPDATE download SET comment=? WHERE videoId=?", { url, videoID });
}

std::optional<std::string> Video::m3u8PathWithVideoID(int32_t videoId)
{
    return Access::firstText("SELECT m3u8Path FROM Download WHERE videoId=?", { videoId });
}

// A video without a download row is reported as waiting, so ask isInDownloadQueueWithVideoID when
// the difference matters.
int32_t Video::videoDownloadStateWithVideoID(int32_t videoId)
{
    return static_cast<int32_t>(
        Access::firstInteger("SELECT downloadState FROM Download WHERE videoId=?", { videoId }).value_or(DownloadWaiting));
}

double Video::videoDownloadProgressWithVideoID(int32_t videoId)
{
    return Access::firstDouble("SELECT progress FROM Download WHERE videoId=?", { videoId }).value_or(0);
}

double Video::estimateFileSizeForVideoID(int32_t videoId)
{
    return Access::firstDouble("SELECT estimateFileSize FROM Download WHERE videoId=?", { videoId }).value_or(0);
}

std::optional<std::string> Video::videoDirectoryWithVideoID(int32_t videoId)
{
    return Access::firstText("SELECT videoDirectory FROM Download WHERE videoId=?", { videoId });
}

float Video::getProgressWithWithVideoID(int32_t videoId)
{
    return static_cast<float>(Access::firstDouble("SELECT progress FROM download WHERE videoId=?", { videoId }).value_or(0));
}

// Unlike videoDownloadStateWithVideoID, this falls back to 0 when there is no row, and hands the
// state out as a float.
float Video::getDownloadStateWithWithVideoID(int32_t videoId)
{
    return static_cast<float>(Access::firstDouble("SELECT downloadState FROM download WHERE videoId=?", { videoId }).value_or(0));
}

void Video::updateDownloadState_withVideoID(int32_t state, int32_t videoId)
{
    updateDownloadState_videoID(state, videoId);
}

// Videos live in Caches, never among the user's documents.
std::optional<std::string> Video::videoDocumentsURL() const
{
    return std::nullopt;
}

std::optional<std::string> Video::downloadURLString() const
{
    return Access::firstText("SELECT comment FROM download WHERE videoId=?", { videoID });
}

std::optional<std::string> Video::videoLocalURLString() const
{
    return Access::firstText("SELECT localPath FROM Download WHERE videoId= ? AND downloadState=3", { videoID });
}

// State 3 separates the two lists. A row whose state is NULL appears in neither, because SQL
// comparisons with NULL are not true.
Video::Videos Video::downloadVideosWithUnComplete(bool unComplete)
{
    if (unComplete) {
        return videosFromRows("SELECT * FROM download LEFT JOIN Videos ON download.videoId = Videos.id "
                              "WHERE downloadState<>3 ORDER BY download.finishTime DESC",
            {});
    }
    return videosFromRows("SELECT * FROM download LEFT JOIN Videos ON download.videoId = Videos.id "
                          "WHERE downloadState=3 ORDER BY download.addTime DESC",
        {});
}

void Video::deleteVideoFromDownloadDB(const std::shared_ptr<Video>& video)
{
    if (video)
        deleteCancelVideoFromDownloadDB(video->videoID);
}

// Deletes the database row only; files on disk are the business of deleteVideoFilePackage.
void Video::deleteCancelVideoFromDownloadDB(int32_t videoId)
{
    Access::execute("deleteVideoFromDownloadDB", "DELETE FROM Download WHERE videoId=?", { videoId });
}

void Video::clearDownloadVideos()
{
    Access::execute("clearDownloadVideos", "DELETE FROM Download WHERE downloadState<>3", {});
}

void Video::clearCompleteDownloadVideos()
{
    Access::execute("clearCompleteDownloadVideos", "DELETE FROM Download WHERE downloadState=3", {});
}

// Counts finished and unfinished downloads together. The table name is spelled in several ways
// across these statements, but SQL ignores the case of unquoted names, so they all mean one table.
long Video::cacheVideoCount()
{
    return static_cast<long>(Access::firstInteger("SELECT count(*) FROM DownLoad", {}).value_or(0));
}

bool Video::isHaveDownloadingVideo()
{
    return Access::firstInteger("SELECT count(*) FROM download WHERE downloadState=2", {}).value_or(0) > 0;
}

std::shared_ptr<Column> Video::videoColumnInCache() const
{
    return columnFrom("SELECT * FROM Columns WHERE id=(SELECT columnId FROM Download WHERE videoId=?)");
}

void Video::deleteVideoFilePackage() const
{
    std::string directory = VideoDownloadItem::videoDirectoryForVideoID(videoID);
    // An empty path means there is no directory to remove, and it must not reach the file system
    // call. The download row is not deleted here.
    if (!directory.empty())
        FileSystem::remove(directory);
}
