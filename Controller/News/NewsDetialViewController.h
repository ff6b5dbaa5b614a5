#pragma once

#include "Controller/Game/GameRelateDealDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameRelateDealManager;
class HYRequester;
class ModelBase;
class HyAd;
class NewsDetail;
class NewsDetailCommentSection;
class NewsDetailRequest;
class NewsLoadFinishedDelegate;
class Picture;
class PullTableView;
class UIBarButtonItem;
class UIButton;
class UIControl;
class UIView;
class UIWebView;

// One news article: fetched (the archived copy first, then the portal),
// poured into the bundle's page template with its body rewritten for lazy
// pictures and an ad banner, and shown in a web view in a one-row pull
// table that carries the loading, empty and failed pages. The page talks
// back through addresses of the form "...::{JSON}" that the screen refuses
// to load; links in the article open the picture viewer, a video, an App
// Store sheet or a web page. The bottom bar holds the comment field,
// favourite and share; the bar's items the "more" menu and the comment
// count. Comments are the NewsDetailCommentSection's.
class NewsDetialViewController : public BaseUIViewController,
                                 public RequestDelegate,
                                 public PullTableViewDelegate,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UIWebViewDelegate,
                                 public KVWebImageManagerDelegate,
                                 public GameRelateDealDelegate {
public:
    static constexpr double kBottomBarHeight = 48;
    static constexpr const char* kPageName = "新闻详情页";
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* kEmptyText = "内容暂时为空，敬请期待～";
    static constexpr const char* kShareClosedNotification = "ANWET_FASC_TBESAD+=gmenawt";
    static constexpr int64_t kAdGroup = 10;

    // What plays an article's video (the video feature sets it at launch):
    // the screen to push for the link, the article title, the definitions
    // text, the video id and the share picture; none pushes nothing.
    struct VideoRequest {
        std::string link;
        std::string title;
        std::string definitions;
        std::string videoId;
        std::string picUrl;
    };
    using VideoScreenMaker = std::function<std::shared_ptr<UIViewController>(const VideoRequest&)>;
    static void setVideoScreenMaker(VideoScreenMaker maker);

    NewsDetialViewController();
    ~NewsDetialViewController() override;

    int64_t newsId() const { return m_newsId; }
    void setNewsId(int64_t newsId) { m_newsId = newsId; }
    const std::optional<std::string>& uri() const { return m_uri; }
    void setUri(std::optional<std::string> uri) { m_uri = std::move(uri); }
    int32_t requestSoucre() const { return m_requestSoucre; }
    void setRequestSoucre(int32_t source) { m_requestSoucre = source; }
    bool isNeedGetGameRelate() const { return m_isNeedGetGameRelate; }
    void setIsNeedGetGameRelate(bool need) { m_isNeedGetGameRelate = need; }
    void setDelegate(std::weak_ptr<NewsLoadFinishedDelegate> delegate) { m_delegate = std::move(delegate); }
    int64_t newsColumnID() const { return m_newsColumnID; }
    void setNewsColumnID(int64_t columnId) { m_newsColumnID = columnId; }
    int64_t newsClientId() const { return m_newsClientId; }
    void setNewsClientId(int64_t clientId) { m_newsClientId = clientId; }
    void setNewsClientName(std::string name) { m_newsClientName = std::move(name); }
    const std::string& columnName() const { return m_columnName; }
    void setColumnName(std::string name) { m_columnName = std::move(name); }
    const std::string& newsName() const { return m_newsName; }
    void setNewsName(std::string name) { m_newsName = std::move(name); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration) override;

    // (Re)fetches the article; also the pull table's refresh.
    void getNewsById();
    // Renders newsDetail into the web view and loads it.
    void replaceHtmlAndLoad();
    // The HTML the last rendering gave the web view.
    const std::string& renderedHtml() const { return m_renderedHtml; }

    // The page bridge and the article's links.
    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request,
        UIWebViewNavigationType navigationType) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

    void favoriteButtonClicked();
    void updateFavoriteButton();
    void shareButtonClicked();
    void shareButtonCancel();
    void returnBackItemPressed();
    // Opens the comment input (the comment field of the bottom bar).
    void commentButtonClicked();
    // Opens the article's comment list (the count item, a left swipe).
    void ClickComment();
    void navigationBackItemPressed() override;
    void gesturesSwipeLeftAction() override;

    // "/ops/news/" (1), "/cont/popgame/news/" (2), "/cont/strategy/news/"
    // (3); none for another source.
    static std::optional<std::string> sourcePathOf(int32_t source);
    std::string shareURL() const;
    std::optional<std::string> shareImageURLString() const;
    std::optional<std::string> shareOriginImageURLString() const;

    // What tests and the comment section read.
    const std::shared_ptr<NewsDetail>& newsDetail() const { return m_newsDetail; }
    const std::shared_ptr<HyAd>& ad() const { return m_ad; }
    const std::vector<std::shared_ptr<Picture>>& picUrls() const { return m_picUrls; }
    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIButton>& commentFieldButton() const { return m_commentFieldButton; }
    const std::shared_ptr<UIButton>& favoriteButton() const { return m_favoriteButton; }
    const std::shared_ptr<UIButton>& shareButton() const { return m_shareButton; }
    const std::shared_ptr<NewsDetailCommentSection>& commentSection() const { return m_commentSection; }
    bool isShareOpen() const { return m_isShareOpen; }
    void setShareOpen(bool open) { m_isShareOpen = open; }
    bool isCommentInputOpen() const { return m_isCommentInputOpen; }

    // RequestDelegate (the article and the ad).
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    // The game-related bar: its offers, the end of the page load they wait
    // for, and the taps on them (click type 1 the item, 2 its button).
    static constexpr double kBarInsertDelay = 0.5;
    static constexpr const char* kOfflineText = "哎呀，手机好像是没有连上网~";
    void GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void dealGameRelateWithArgs_clickType(long index, long clickType);
    const std::vector<std::shared_ptr<ModelBase>>& gameRelateData() const { return m_gameRelateData; }
    bool isGameRelateReady() const { return m_isGameRelateReady; }
    // The bar's markup as last put into the page; empty before.
    const std::string& gameRelateHtml() const { return m_gameRelateHtml; }
    // The bridge token of the page as last rendered.
    const std::string& bridgeToken() const { return m_bridgeToken; }
    // The share picture download.
    void webImageManager_didFailWithError(KVWebImageManager& manager, const std::optional<NSError>& error) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return m_lastFetchFailed; }
    std::string tipMessage() override { return m_lastFetchFailed ? kFailedText : kEmptyText; }
    bool respondsToSelector(std::string_view selector) const override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void chooseSourceFromUri();
    void renderArticle(bool evenIfShown);
    void buildLayout();
    void buildBottomBar();
    void buildNavigationItems();
    void showCachedArticle();
    void enableBottomButtons();
    void chooseAdFrom(const std::function<std::shared_ptr<HyAd>(const std::string& position)>& adAt);
    std::string adPosition() const;
    std::string adReportPosition() const;
    std::string bannerHtml();
    void downloadShareImage();
    bool anyOverlayOpen() const { return m_isCommentInputOpen || m_isOpeningCommentList || m_isShareOpen; }
    void handleBridge(const std::string& address);
    void handleLink(const std::string& link);
    void playVideo(const std::string& link);
    void openPictureViewerAt(const std::string& link);
    void dealAdClick();
    void requestGameRelate();
    void gameRelateHandle();
    void handleBarTap(const std::string& args, long clickType);
    void pushScreen(const std::shared_ptr<UIViewController>& screen, bool animated);
    // A button action calling `method` while the screen is alive.
    std::function<void(UIControl&)> controlAction(void (NewsDetialViewController::*method)());
    void commentCountChanged(int32_t count);

    int64_t m_newsId { 0 };
    std::optional<std::string> m_uri;
    int32_t m_requestSoucre { 1 };
    bool m_isNeedGetGameRelate { true };
    std::weak_ptr<NewsLoadFinishedDelegate> m_delegate;
    int64_t m_newsColumnID { 0 };
    int64_t m_newsClientId { 0 };
    std::string m_newsClientName;
    std::string m_columnName;
    std::string m_newsName;

    std::shared_ptr<NewsDetail> m_newsDetail;
    std::shared_ptr<NewsDetailRequest> m_request;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<HyAd> m_ad;
    std::string m_htmlTitle;
    std::string m_htmlPcURL;
    std::string m_renderedHtml;
    bool m_pageLoadFailed { false };
    std::vector<std::shared_ptr<Picture>> m_picUrls;
    std::vector<std::string> m_videoQualitys;
    std::optional<std::string> m_failDownloadShareImageURL;
    std::shared_ptr<NewsDetailCommentSection> m_commentSection;
    int32_t m_totalCount { 0 };
    bool m_lastFetchFailed { false };

    bool m_isCommentInputOpen { false };
    bool m_isOpeningCommentList { false };
    // Fresh for every rendering; the page's bridge calls carry it.
    std::string m_bridgeToken;
    bool m_isShareOpen { false };
    bool m_isViewWillDisAppear { false };
    bool m_isMenuShown { false };

    std::shared_ptr<GameRelateDealManager> m_gameRelateManager;
    std::vector<std::shared_ptr<ModelBase>> m_gameRelateData;
    bool m_isGameRelateReady { false };
    std::string m_gameRelateHtml;

    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<UIView> m_bottomBar;
    std::shared_ptr<UIButton> m_commentFieldButton;
    std::shared_ptr<UIButton> m_favoriteButton;
    std::shared_ptr<UIButton> m_shareButton;
    std::shared_ptr<UIBarButtonItem> m_moreItem;
    std::vector<NotificationObserver> m_observers;
};
