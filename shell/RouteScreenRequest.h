#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LiveDetail;

// The screens the router opens, and the players it must not interrupt,
// named after their controllers.
enum class RouteScreen {
    ActivityViewController,
    JYViewController,
    VideoPlayerViewController,
    PhotosDetailViewController,
    NewsDetialViewController,
    LivePlayingViewController,
    StrategyHomeViewController,
    GiftDetailViewController,
    FeedBackViewController,
    PopGameGiftListViewController,
    QGGameDetailViewController,
    PCGameDetailsViewController,
    NewsListViewController,
    LiveAndHotViewController,
    GTopViewController,
    ServerTestViewController,
    GiftListViewController,
    PhotosViewController,
    ActivityListViewController,
    StrategyLiveViewController,
    PopGameVideoListViewController,
    PopGameNewsListViewController,
    // Players the router never opens.
    PhotoViewController,
    NewsVideoViewController,
    // The passport user's profile (the my page's header).
    ZRUCUserCenterViewController,
    // Screens of the my page.
    DownLoadViewController,
    ApplyRecomViewController,
    // The PC-game summary page of a ranking row.
    PopGameDetailViewController,
};

// What the router asks a screen to show; the fields a screen does not use
// stay empty.
// - ActivityViewController, JYViewController: `address` (the page's
//   activityURL; none when empty) and `title` (none when empty).
// - VideoPlayerViewController: `contentId` (video) and `sourceType` for
//   playVideoWithVideoID_sourceType; `needGetGameRelate` false where the
//   opener shows no game-related bar (the PC-game pages, the strategy home,
//   a strategy zone's search).
// - PhotosDetailViewController: `contentId` and `title` make its Photos
//   (ID, title), `navTitle` and `title` its two titles.
// - NewsDetialViewController: `contentId` (newsId), `source` (uri).
// - LivePlayingViewController: `contentId` (live id), `sourceType` (1);
//   from a list row, `liveDetail` (the row's room) in place of the id;
//   `needGetGameRelate` false from the game and PC-game pages.
// - StrategyHomeViewController: `contentId` (strategyID), `title`.
// - GiftDetailViewController: `contentId` and `title`: the Gift's id and
//   name.
// - PopGameGiftListViewController, QGGameDetailViewController,
//   PCGameDetailsViewController: `contentId` (game code).
// - PopGameDetailViewController: `contentId` (game code), `title` (its name).
// - GTopViewController: `index` when it is to be set (1: game library).
// - ServerTestViewController: `index` (setType: the tab to show) when the
//   application delegate opens it for a server-test reminder.
// - StrategyLiveViewController: `contentId` (game code).
// - PopGameVideoListViewController: `contentId` and `title` (the game's
//   code and name, its Column), `navTitle` (setTitleString) and
//   `showHomepage`.
// - PopGameNewsListViewController: `contentId` and `title` (the game's
//   Column), `navTitle` (setTitleString) and `sourceType`
//   (setListRequestSoucre).
// - ApplyRecomViewController: `index` 1 when the my page opens it
//   (setIsFromMy).
// - The other entry screens take nothing.
// - Opened from search results: VideoPlayerViewController also `title`;
//   StrategyHomeViewController also `gameCode`; PCGameDetailsViewController
//   also `title` (the game's name).
struct RouteScreenRequest {
    RouteScreen screen {};
    int64_t contentId { 0 };
    std::string title {};
    std::string navTitle {};
    std::string source {};
    std::string address {};
    long sourceType { 0 };
    std::optional<long> index {};
    int64_t gameCode { 0 };
    std::optional<bool> needGetGameRelate {};
    bool showHomepage { false };
    // The room a list row holds, for LivePlayingViewController: the room
    // opens with it, and asks the live site by the room's own id.
    std::shared_ptr<LiveDetail> liveDetail {};

    bool operator==(const RouteScreenRequest&) const = default;
};
