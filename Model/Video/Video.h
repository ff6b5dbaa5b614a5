#pragma once

#include "Model/Video/SharedTableAccess.h"
#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdvertisementList;
class Column;
class StrategyBasicInfo;
class VideoInfoList;
class VideoList;

// One on-demand video as the content API delivers it. The class side is the
// access layer of the video tables of the shared subscription database:
// Videos (the last known data of every favoured, played or downloaded
// video), favorite, playHistory (the 60 newest) and Download.
//
// Main thread: every operation prepares its statement anew on the shared
// connection. A write that does not finish is logged and otherwise ignored.
class Video : public ModelBase {
public:
    static constexpr const char* favoriteChangedNotification = "VIDEO_FAVORITE_STATE_CHANGED_NOTIFICATION-abcdef";
    static constexpr const char* historyChangedNotification = "JRB_PXPE_WPLQC_DLUGLVQ_EHLEVEHYIGXE-inmijim";
    static constexpr int historyLimit = 60;
    static constexpr int favoritePageSize = 20;

    // downloadState of a Download row.
    enum DownloadState : int32_t {
        DownloadPaused = 0,
        DownloadWaiting = 1,
        Downloading = 2,
        DownloadComplete = 3,
    };

    using Videos = std::vector<std::shared_ptr<Video>>;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;
    void setValueForProperty_Value(const ModelProperty& property, const Value& value) override;

    void setStrategyInfo(const std::shared_ptr<StrategyBasicInfo>& info);
    void setStrStrategyId(const std::string& text);
    // The address of the first stream; none without streams.
    std::optional<std::string> videoUrl() const;
    // 0 standard, 1 high, 2 super, from the digit after the last "-" of the
    // address's last path part (0 for anything else).
    static int definitionWithURLString(const std::string& url);
    std::optional<std::string> urlStringWithDefinition(int level) const;

    // Videos rows.
    static void insertItem(const std::shared_ptr<Video>& video);
    static void deleteItem(const std::shared_ptr<Video>& video);
    static Videos favoritedVideoRecord(int32_t videoId);
    std::optional<std::string> getVideoContentFromVideosHistory() const;

    // Favourites.
    void setFavorite_channelID(bool favorite, int32_t columnId);
    static bool isFavoriteForVideoID(int32_t videoId);
    static Videos favoritedChannels(int32_t offset);
    static long favoriteVideoCount();
    static void clearFavorite();
    static Dictionary favoritedTimewithVideoID(int32_t videoId);
    static void deleteFavoritedViedeos(const std::shared_ptr<Video>& video);
    std::shared_ptr<Column> videoColumnInFavorite() const;

    // History.
    void addHistoryWithColumn_playedTime(const std::shared_ptr<Column>& column, double seconds);
    static Videos historyVideo();
    bool isInHistory() const;
    std::shared_ptr<Column> videoColumnInHistory() const;
    static void deletePlayHistoryItem(const std::shared_ptr<Video>& video);
    static void clearVideoHistory();
    void setLastPlayDuration(double seconds);
    double lastPlayDuration() const;
    void saveVideoDuration(const std::string& duration);
    std::optional<std::string> videoDuration() const;
    static long historyCount();

    // Downloads.
    static bool isInDownloadQueueWithVideoID(int32_t videoId);
    void addToDownloadDBWithIsPause(bool paused);
    void addToDownloadDBWithColumnID_Progress_DownloadState_M8U8Path_LocalPath(int32_t columnId, float progress,
        int32_t state, const std::string& m3u8Path, const std::string& localPath);
    static void updateDownloadState_videoID(int32_t state, int32_t videoId);
    static void updateDownloadProgress_videoID(double progress, int32_t videoId);
    static void updateVideoDirectory_videoID(const std::string& directory, int32_t videoId);
    static void updateDownloadLocalPath_videoID(const std::string& path, int32_t videoId);
    static void updateDownloadM3U8Path_videoID(const std::string& path, int32_t videoId);
    static void updateEstimateFileSize_videoID(double size, int32_t videoId);
    void updateDownloadURL(const std::string& url);
    static std::optional<std::string> m3u8PathWithVideoID(int32_t videoId);
    static int32_t videoDownloadStateWithVideoID(int32_t videoId);
    static double videoDownloadProgressWithVideoID(int32_t videoId);
    static double estimateFileSizeForVideoID(int32_t videoId);
    static std::optional<std::string> videoDirectoryWithVideoID(int32_t videoId);
    // The row's progress and state as single-precision numbers; 0 without a row.
    static float getProgressWithWithVideoID(int32_t videoId);
    static float getDownloadStateWithWithVideoID(int32_t videoId);
    static void updateDownloadState_withVideoID(int32_t state, int32_t videoId);
    std::optional<std::string> downloadURLString() const;
    // The loopback address of a complete download; none otherwise.
    std::optional<std::string> videoLocalURLString() const;
    std::optional<std::string> videoDocumentsURL() const;
    // Unfinished ones by finish time, or finished ones newest first.
    static Videos downloadVideosWithUnComplete(bool unComplete);
    static void deleteVideoFromDownloadDB(const std::shared_ptr<Video>& video);
    static void deleteCancelVideoFromDownloadDB(int32_t videoId);
    static void clearDownloadVideos();
    static void clearCompleteDownloadVideos();
    static long cacheVideoCount();
    static bool isHaveDownloadingVideo();
    std::shared_ptr<Column> videoColumnInCache() const;
    // Removes the video's download folder; errors are ignored.
    void deleteVideoFilePackage() const;

    int32_t videoID = 0;
    std::string title;
    std::string keyword;
    std::string content;
    std::string videoPageURL;
    std::string duration;
    int32_t playedTimes = 0;
    std::string picUrl;
    std::string gameCode;
    std::string gameName;
    int32_t gameType = 0;
    int32_t videoSetTop = 0;
    std::string author;
    std::string addTime;
    int32_t authorID = 0;
    std::shared_ptr<VideoInfoList> m3u8Info;
    std::string bigPicUrl;
    std::string bigPicTitle;
    double videoTimeStamp = 0;
    double orderts = 0;
    std::shared_ptr<StrategyBasicInfo> strategyInfo;
    std::string strStrategyId;
    std::shared_ptr<AdvertisementList> advertisementList;
    float totalFileSize = 0;
    std::shared_ptr<Column> channel;
    std::string iosUrl;
    std::string uri;
    int32_t liveCount = 0;
    // The gift records sent with the video, as the server sent them.
    Array giftList;
    int32_t source = 0;

private:
    static Videos videosFromRows(std::string_view sql, const SharedTableAccess::Binds& binds);
    std::shared_ptr<Column> columnFrom(std::string_view sql) const;
    std::string m3u8InfoText() const;
};
