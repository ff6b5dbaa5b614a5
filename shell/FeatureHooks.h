#pragma once

#include "platform/ui/CGGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HyAd;
class RequestHelper;
class UIView;
class UIViewController;

// What the start-up, the frame and the splash call in parts of the app that
// are built after the shell (or beside it): each entry stands in for one
// call and names the class that answers it. The owner of that class fills
// the entry at start-up, before the application delegate launches
// (FeatureHooks::shared().initPassportSDK = [] { ... };). An empty entry
// does nothing, and one with an answer answers nothing, false or 0. Main
// thread.
struct FeatureHooks {
    static FeatureHooks& shared();
    // Empties every entry (tests).
    static void reset();
    // The names of the entries nobody filled.
    std::vector<std::string> emptyEntries() const;

    // --- Ads ---

    // HyAd click: counters, trackers and the ad's target screen.
    std::function<void(HyAd& ad)> clickAd;

    // --- Services set up at launch ---

    // DavevuWordUpdater update: the daily suggestion-database download.
    std::function<void()> updateSuggestionDatabase;
    // PassprotUserInfoManager initPassportSDK.
    std::function<void()> initPassportSDK;
    // ZRSDK getInstance initWithClientId:ClientSecret:RedirectUri:, then getStatus.
    std::function<void()> setUpCommentService;

    // --- My area: feedback replies ---

    // FeedBackViewController lastpreId: "lastId", 0 when none.
    std::function<int64_t()> lastFeedbackReplyId;
    // A FeedBackReply request (the delegate is set by the caller).
    std::function<std::shared_ptr<RequestHelper>()> makeFeedBackReply;
    // FeedBackReply getFeedBackReply: replies after that id.
    std::function<void(RequestHelper& request, int64_t lastId)> getFeedBackReply;

    // --- Video downloads: VideoDownloader and NetWarnView ---

    std::function<void()> pauseAllDownload;
    std::function<void(int64_t videoId)> resumeDownloadVideo;
    std::function<void()> resumeCurrentDownloadQueue;
    std::function<long()> downloadingCount;
    // The video being prepared or received, none when no download runs.
    std::function<std::optional<int64_t>()> currentDownloadVideoId;
    // A NetWarnView of the frame, for the video (none: the whole queue),
    // marked shown; the caller adds it to the key window.
    std::function<std::shared_ptr<UIView>(const CGRect& frame, std::optional<int64_t> videoId)> makeNetWarnView;
    // Cancels the warning when it is shown (isShowNetWarn, cancel).
    std::function<void(UIView& netWarn)> cancelNetWarn;

    // --- Screens already on top (new ones come from the router's
    // RouteScreenRegistry) ---

    // When `top` is a ServerTestViewController: sengmentedControlSelectAtIndex
    // and true; false otherwise.
    std::function<bool(UIViewController& top, int64_t index)> selectServerTestSegment;
    // Whether `top` is a GiftDetailViewController showing that gift.
    std::function<bool(UIViewController& top, int64_t giftId)> isShowingGiftDetail;
};
