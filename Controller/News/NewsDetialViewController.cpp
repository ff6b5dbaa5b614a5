/*
 * Shows one news article in a web view that sits in the single row of a table, above a bottom bar
 * for commenting, favoriting and sharing. Loading runs in stages: the archived article is drawn
 * first, then the portal's answer replaces it, then the ad answer adds a banner, and the game
 * offers are requested after that. The stages share m_newsDetail and m_ad, and renderArticle turns
 * both into one HTML string and skips a load that would change nothing. The page reports back
 * through navigation addresses, which are split into bridge calls from its script and links the
 * user tapped. The game bar is not part of that HTML: a script inserts it once both the offers and
 * a finished page load are there.
 */
#include "Controller/News/NewsDetialViewController.h"

#include "Controller/Comment/NewsCommentViewController.h"
#include "Controller/Comment/NewsDetailCommentSection.h"
#include "Controller/Comment/SendCommentView.h"
#include "Controller/Game/GameRelateDealManager.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/News/GameRelateBarHtml.h"
#include "Controller/News/NewsDetailHtml.h"
#include "Controller/News/NewsLoadFinishedDelegate.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/PCGame/PCGameModel.h"
#include "Model/Picture/Picture.h"
#include "Protocol/News/NewsDetailRequest.h"
#include "UIHelper/HtmlCell.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"
#include "platform/web/WebBundleScheme.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/CustomWebViewController.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kFavoriteImage = "shoucang_news.png";
constexpr const char* kFavoritePressImage = "shoucang_news_press.png";
// Shown in place of a banner picture that does not load.
constexpr const char* kFallbackAdPicture = "data:image/png;base64,"
                                           "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGO4e/cuAAUyApjDDfqPAAAAAElFTkSuQmCC";

// Holds the one maker shared by all article screens. The function-local static is built on first
// use, so setVideoScreenMaker may run at any point of startup. Until a maker is set it is empty,
// and playVideo then opens nothing.
NewsDetialViewController::VideoScreenMaker& videoScreenMaker()
{
    static NewsDetialViewController::VideoScreenMaker maker;
    return maker;
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return TextUtil::hasSuffix(text, tail);
}

// An unset address setting matches nothing.
bool startsWith(std::string_view text, std::string_view head)
{
    return !head.empty() && TextUtil::hasPrefix(text, head);
}

// Looks at the first entry only: an empty list and a list whose first string is empty both give
// nullopt, even if later entries hold an address. Callers can therefore go on to their next source
// without testing for an empty string.
std::optional<std::string> firstAddress(const Array& addresses)
{
    if (addresses.empty() || addresses.front().stringValue().empty())
        return std::nullopt;
    return addresses.front().stringValue();
}

} // namespace

void NewsDetialViewController::setVideoScreenMaker(VideoScreenMaker maker)
{
    videoScreenMaker() = std::move(maker);
}

NewsDetialViewController::NewsDetialViewController()
{
    setHidesBottomBarWhenPushed(true);
}

// Detaches the screen from the helpers that call it back. The image manager is shared and was
// given this screen as its delegate, so its pending downloads are cancelled by pointer. The null
// checks matter because a screen that was created but never loaded its view has no web view, table
// or requests yet.
NewsDetialViewController::~NewsDetialViewController()
{
    KVWebImageManager::sharedManager()->cancelForDelegate(this);
    if (m_webView)
        m_webView->setDelegate({});
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
        m_tableView->setPullDelegate({});
    }
    if (m_request)
        m_request->delegate.reset();
    if (m_hyRequest)
        m_hyRequest->delegate.reset();
}

std::optional<std::string> NewsDetialViewController::sourcePathOf(int32_t source)
{
    // These paths are used in both directions: chooseSourceFromUri maps a path back to its number,
    // and favorites and share addresses store the path. A changed string would no longer match
    // addresses that were saved with the old one.
    switch (source) {
    case 1:
        return "/ops/news/";
    case 2:
        return "/cont/popgame/news/";
    case 3:
        return "/cont/strategy/news/";
    default:
        return std::nullopt;
    }
}

void NewsDetialViewController::chooseSourceFromUri()
{
    if (!m_uri)
        return;
    // The bounds must match the cases of sourcePathOf, because its optional is dereferenced
    // without a test; a source of 4 would dereference nullopt. An address equal to none of the
    // three leaves m_requestSoucre as it was. For example "/cont/popgame/news/" selects 2.
    for (int32_t source = 1; source <= 3; ++source) {
        if (*m_uri == *sourcePathOf(source))
            m_requestSoucre = source;
    }
}

// Layout ---------------------------------------------------------------------

void NewsDetialViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The order of the steps below matters. The source must be known before the cache is read with
    // it, the views must exist before the cached article is drawn into them, and renderArticle
    // hands the article to m_commentSection, so that has to exist as well.
    chooseSourceFromUri();
    buildLayout();
    auto self = std::dynamic_pointer_cast<NewsDetialViewController>(sharedController());
    std::weak_ptr<NewsDetialViewController> weakSelf = self;
    // The section is owned by this screen and keeps these callbacks, so they hold the screen
    // weakly; strong pointers would form a cycle and neither object would ever be freed.
    m_commentSection = std::make_shared<NewsDetailCommentSection>(NewsDetailCommentSection::Host {
        [weakSelf](const std::string& script) {
            if (auto screen = weakSelf.lock())
                screen->m_webView->runJavaScript(script);
        },
        [weakSelf](int32_t count) {
            if (auto screen = weakSelf.lock())
                screen->commentCountChanged(count);
        },
        [weakSelf](bool open) {
            if (auto screen = weakSelf.lock())
                screen->m_isCommentInputOpen = open;
        },
    });
    // This also creates m_request, which getNewsById uses without a null check, so it has to come
    // first. The share picture is requested here for the cached article and again when the portal
    // answers.
    showCachedArticle();
    getNewsById();
    downloadShareImage();
}

void NewsDetialViewController::buildLayout()
{
    auto self = std::dynamic_pointer_cast<NewsDetialViewController>(sharedController());
    view()->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = view()->bounds();
    CGRect content = CGRectMake(0, 0, bounds.size.width, bounds.size.height - kBottomBarHeight);

    // The web view is configured here but not added to the view: tableView_cellForRowAtIndexPath
    // puts it into the row's cell, so it appears only once there is an article.
    m_webView = std::make_shared<UIWebView>(content);
    m_webView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    m_webView->setDelegate(self);
    m_webView->setBackgroundColor(UIColor::clearColor());
    m_webView->setOpaque(false);
    m_webView->scrollView()->setScrollEnabled(true);
    m_webView->scrollView()->setBounces(true);
    m_webView->setScalesPageToFit(true);

    m_tableView = std::make_shared<PullTableView>(content);
    m_tableView->setBackgroundColor(UIColor::clearColor());
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // The table does not scroll, since the article scrolls inside the web view; two nested
    // scrolling views would compete for the same drag.
    m_tableView->setScrollEnabled(false);
    m_tableView->setRefreshViewHidden(true);
    m_tableView->setLoadMoreViewHidden(true);
    m_tableView->setDelegate(self);
    m_tableView->setDataSource(self);
    m_tableView->setPullDelegate(self);
    view()->addSubview(m_tableView);

    buildBottomBar();
}

void NewsDetialViewController::buildBottomBar()
{
    CGRect bounds = view()->bounds();
    // Positions are counted from the right edge of the screen. With a width of 320 the comment
    // field spans 12 to 224, the favorite button 240 to 264 and the share button 284 to 308. The
    // field's width subtracts 108 in total, so moving either button means adjusting that sum too.
    double width = UIScreen::mainScreen().bounds().size.width;
    m_bottomBar = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kBottomBarHeight, width, kBottomBarHeight));
    m_bottomBar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    m_bottomBar->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(225 / 255.0, 225 / 255.0, 225 / 255.0, 1));
    m_bottomBar->setOpaque(true);
    view()->addSubview(m_bottomBar);

    m_commentFieldButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_commentFieldButton->setFrame(CGRectMake(12, 8, width - 64 - 44, 32));
    m_commentFieldButton->setCornerRadius(16);
    m_commentFieldButton->setClipsToBounds(true);
    auto field = UIImage::imageNamed("search_background_white");
    for (unsigned state : { UIControlStateNormal, UIControlStateSelected, UIControlStateHighlighted })
        m_commentFieldButton->setBackgroundImage_forState(field, state);
    m_commentFieldButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_commentFieldButton->setTitle_forState("   请逼格高的人点我发言", UIControlStateNormal);
    m_commentFieldButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_commentFieldButton->setTitleColor_forState(colorWithHexString("bababa"), UIControlStateNormal);
    m_commentFieldButton->addTarget_action_forControlEvents(this, controlAction(&NewsDetialViewController::commentButtonClicked), UIControlEventTouchUpInside);

    m_favoriteButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_favoriteButton->setFrame(CGRectMake(width - 12 - 24 - 12 - 32, 10, 24, 24));
    m_favoriteButton->setBackgroundImage_forState(UIImage::imageNamed(kFavoriteImage), UIControlStateNormal);
    m_favoriteButton->setBackgroundImage_forState(UIImage::imageNamed(kFavoritePressImage), UIControlStateHighlighted);
    m_favoriteButton->addTarget_action_forControlEvents(this, controlAction(&NewsDetialViewController::favoriteButtonClicked), UIControlEventTouchUpInside);

    m_shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_shareButton->setFrame(CGRectMake(width - 12 - 24, 11, 24, 24));
    m_shareButton->setBackgroundImage_forState(UIImage::imageNamed("share_btn_normal"), UIControlStateNormal);
    m_shareButton->setBackgroundImage_forState(UIImage::imageNamed("share_btn_highlight"), UIControlStateHighlighted);
    m_shareButton->addTarget_action_forControlEvents(this, controlAction(&NewsDetialViewController::shareButtonClicked), UIControlEventTouchUpInside);

    // The buttons act on an article, so they start disabled; enableBottomButtons turns them on
    // when a cached or fetched one is there.
    for (const auto& button : { m_commentFieldButton, m_favoriteButton, m_shareButton }) {
        button->setEnabled(false);
        m_bottomBar->addSubview(button);
    }
}

// Builds new items on each call, because the comment count is passed in when the item is made.
// m_moreItem is replaced as well, so its enabled state has to be derived again from m_newsDetail
// here instead of being carried over.
void NewsDetialViewController::buildNavigationItems()
{
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&NewsDetialViewController::navigationBackItemPressed)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("新闻"));
    m_moreItem = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("stratgey_nav_more_up", "stratgey_nav_more_down",
        CGRectMake(0, 0, 24, 24), whileAlive(&NewsDetialViewController::returnBackItemPressed));
    m_moreItem->setEnabled(m_newsDetail != nullptr);
    // Before the first article a count of 0 shows as a blank.
    std::string count = (m_totalCount == 0 && !m_newsDetail) ? " " : std::to_string(m_totalCount);
    auto commentItem = Utility::commentNavigationButtonItemWithImageName_pressImageName_title_frame_target_Selector("game_common_comment",
        "game_common_comment_selected", count, CGRectMake(0, 0, 21, 20), whileAlive(&NewsDetialViewController::ClickComment));
    navigationItem()->setRightBarButtonItems(UINavigationItem::Items { m_moreItem, commentItem });
}

void NewsDetialViewController::commentCountChanged(int32_t count)
{
    m_totalCount = count;
    buildNavigationItems();
}

// Life cycle -----------------------------------------------------------------

void NewsDetialViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    buildNavigationItems();
    // Both flags describe a screen being pushed on top of this one, so they end when this screen
    // comes back. Without the reset of m_isViewWillDisAppear the back button would stay dead after
    // a video or picture was viewed.
    m_isOpeningCommentList = false;
    m_isViewWillDisAppear = false;
    auto& center = NSNotificationCenter::defaultCenter();
    auto weakSelf = std::weak_ptr<NewsDetialViewController>(std::dynamic_pointer_cast<NewsDetialViewController>(sharedController()));
    // Clearing first keeps one set of observers even if the screen is told twice in a row that it
    // will appear. The blocks capture the screen weakly, so a notification that arrives after it
    // is gone does nothing.
    m_observers.clear();
    m_observers.push_back(center.addObserver(kShareClosedNotification, nullptr, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock())
            self->shareButtonCancel();
    }));
    m_observers.push_back(center.addObserver(PopMenu::kPopMenuShownNotification, nullptr, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock())
            self->m_isMenuShown = true;
    }));
    m_observers.push_back(center.addObserver(PopMenu::kPopMenuDismissedNotification, nullptr, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock())
            self->m_isMenuShown = false;
    }));
}

void NewsDetialViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void NewsDetialViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    m_observers.clear();
    // The observers have just been dropped, so the menu's dismissed notification cannot be relied
    // on to reset the flag; it is reset by hand. A stale true would make the next tap on the more
    // button dismiss a menu that is not there.
    if (m_isMenuShown) {
        PopMenu::dismissMenu();
        m_isMenuShown = false;
    }
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// An open comment input would be laid out for the old screen size.
void NewsDetialViewController::willRotateToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration)
{
    BaseUIViewController::willRotateToInterfaceOrientation_duration(orientation, duration);
    if (m_commentSection)
        m_commentSection->willRotate();
}

void NewsDetialViewController::navigationBackItemPressed()
{
    // Set while a video or picture screen is being pushed. A back tap during that transition is
    // ignored, so that a pop does not run against the push.
    if (m_isViewWillDisAppear)
        return;
    back();
}

void NewsDetialViewController::gesturesSwipeLeftAction()
{
    ClickComment();
}

void NewsDetialViewController::pushScreen(const std::shared_ptr<UIViewController>& screen, bool animated)
{
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController_animated(screen, animated);
}

// Loading --------------------------------------------------------------------

std::string NewsDetialViewController::adPosition() const
{
    // The slot depends on the article's game type: 2 takes the 0015 position, anything else,
    // including no article yet, takes 0014. An ad must therefore be chosen after m_newsDetail has
    // been set.
    return m_newsDetail && m_newsDetail->gameType == 2 ? "newsDS_banner_AD_0015" : "newsDS_banner_AD_0014";
}

std::string NewsDetialViewController::adReportPosition() const
{
    bool pcGame = m_newsDetail && m_newsDetail->gameType == 2;
    return std::string("头条/新闻/新闻详情页") + (pcGame ? "端游" : "手游") + "广告/底部横幅";
}

// Keeps the choice of position in one place while the caller supplies the lookup:
// showCachedArticle searches the archived group, requestSuccessed_result searches the fresh
// answer. A lookup that finds nothing clears m_ad, and the article is then drawn without a banner.
void NewsDetialViewController::chooseAdFrom(const std::function<std::shared_ptr<HyAd>(const std::string& position)>& adAt)
{
    m_ad = adAt(adPosition());
}

void NewsDetialViewController::enableBottomButtons()
{
    for (const auto& button : { m_commentFieldButton, m_favoriteButton, m_shareButton })
        button->setEnabled(true);
}

void NewsDetialViewController::showCachedArticle()
{
    if (!m_request) {
        m_request = std::make_shared<NewsDetailRequest>();
        m_request->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    // The archive is looked up by article id together with the source, so both must be set before
    // the read.
    m_request->cacheId = std::to_string(m_newsId);
    m_newsDetail = m_request->getCacheDataWithSource(m_requestSoucre);
    // With nothing archived the table reloads to zero rows, the buttons stay disabled, and
    // getNewsById then shows the loading view.
    if (!m_newsDetail) {
        m_tableView->reloadData();
        return;
    }
    updateFavoriteButton();
    enableBottomButtons();
    if (Config::enableAD()) {
        // Made here only to read the archive, so no delegate is set yet; requestSuccessed_result
        // sets it before the ads are fetched.
        if (!m_hyRequest)
            m_hyRequest = std::make_shared<HYRequester>();
        auto cached = m_hyRequest->getHYADCacheWithGroup(kAdGroup);
        chooseAdFrom([&](const std::string& position) -> std::shared_ptr<HyAd> {
            if (!cached)
                return nullptr;
            auto found = cached->find(position);
            return found == cached->end() ? nullptr : found->second;
        });
    }
    renderArticle(false);
    m_tableView->reloadData();
}

void NewsDetialViewController::getNewsById()
{
    // The loading view is shown only when there is no article, so a refresh does not cover an
    // archived copy that can already be read.
    if (!m_newsDetail)
        m_tableView->showLoadingView();
    Dictionary params { { "newsId", std::to_string(m_newsId) } };
    // A column id of 0 means that no column is known, and the parameter is then left out instead
    // of being sent as "0".
    if (m_newsColumnID != 0)
        params.set("columnId", std::to_string(m_newsColumnID));
    m_request->NewsDetailWithParams_source(params, m_requestSoucre);
}

void NewsDetialViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    getNewsById();
}

bool NewsDetialViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

void NewsDetialViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Both requests report to this screen, so the sender is recognised by its address. The ad
    // answer redraws the article with its banner first and asks for the game offers afterwards; in
    // the other order the reload for the banner could throw away a bar that was already inserted.
    // An answer from any other request is ignored.
    if (m_hyRequest && &request == m_hyRequest.get()) {
        chooseAdFrom([&](const std::string& position) { return result.modelForKey<HyAd>(position); });
        renderArticle(false);
        requestGameRelate();
        return;
    }
    if (&request != m_request.get())
        return;
    m_lastFetchFailed = false;
    m_tableView->setRequestFailed(false);
    m_newsDetail = result.modelAs<NewsDetail>();
    if (!m_newsDetail) {
        m_tableView->reloadData();
        return;
    }
    if (m_moreItem)
        m_moreItem->setEnabled(true);
    // These steps read the new m_newsDetail, so they follow its assignment and the null check. The
    // ad position and the share picture also depend on it.
    updateFavoriteButton();
    enableBottomButtons();
    renderArticle(false);
    m_tableView->reloadData();
    if (auto delegate = m_delegate.lock())
        delegate->newsLoadFinished(m_newsId);
    downloadShareImage();
    if (Config::enableAD()) {
        if (!m_hyRequest) {
            m_hyRequest = std::make_shared<HYRequester>();
            m_hyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
        }
        // Set again even when the requester already existed, because the one made by
        // showCachedArticle has no delegate and its answer would reach nobody.
        m_hyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
        m_hyRequest->getHYADWithGroup(kAdGroup);
        // The game offers are not requested here when ads are on: the ad request's success or
        // failure does that, so one of the two paths has to call requestGameRelate.
        return;
    }
    if (Config::enablePageAdDownload())
        requestGameRelate();
}

void NewsDetialViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed ad request is no error for the reader: the article stays as drawn and loading moves
    // on to the game offers. Only a failure of the article request marks the table as failed.
    if (m_hyRequest && &request == m_hyRequest.get()) {
        requestGameRelate();
        return;
    }
    if (&request != m_request.get())
        return;
    m_lastFetchFailed = true;
    m_tableView->setRequestFailed(true);
    m_tableView->reloadData();
}

void NewsDetialViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    // Remembered so that the next renderArticle loads the page again even if its HTML is
    // unchanged; otherwise the comparison there would take the failed page for one already shown.
    m_pageLoadFailed = true;
    m_tableView->reloadData();
}

// Rendering ------------------------------------------------------------------

std::string NewsDetialViewController::bannerHtml()
{
    // Does more than build markup: with an ad and an article present it also calls show() on the
    // ad and reports it as displayed. Call it only when the article is being rendered, not to
    // inspect the banner. Without either of the two it returns an empty string and reports
    // nothing.
    if (!m_ad || !m_newsDetail)
        return {};
    std::string picture = m_ad->custom ? m_ad->custom->ad_url : "";
    std::string title = m_ad->custom ? m_ad->custom->ad_title : "";
    std::string mark;
    if (auto path = NSBundle::mainBundle()->pathForResource_ofType("Ad_icon", "png"))
        mark = WebBundleScheme::engineAddressForFileURL(URL::fileURLWithPath(*path)).value_or("");
    m_ad->show();
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, m_ad->originalityId, title, adReportPosition());
    return NewsDetailHtml::advertisementHtml(picture, kFallbackAdPicture, title, mark);
}

void NewsDetialViewController::replaceHtmlAndLoad()
{
    // Forces the load because the game bar is inserted by script and is no part of m_renderedHtml.
    // When only a button in the bar has changed the HTML compares equal, and renderArticle(false)
    // would leave the old bar in place.
    renderArticle(true);
}

// A page already showing the article as it renders now is not loaded again
// unless asked: the portal confirming the archived copy, or the same banner
// arriving, would only start the page over and show the article later.
void NewsDetialViewController::renderArticle(bool evenIfShown)
{
    if (!m_newsDetail)
        return;
    m_newsDetail->appendListPictures();
    m_htmlPcURL = m_newsDetail->newsUrl;
    std::string templateText;
    if (auto path = NSBundle::mainBundle()->pathForResource_ofType("detail-tmp", "html"))
        templateText = FileSystem::readTextFile(*path).value_or("");
    m_htmlTitle = m_newsDetail->title;

    // Taken from the original content, not from the rewritten body, since replacePersonLink
    // changes the markup. playVideo later searches these tags for the definitions of a tapped
    // video.
    m_videoQualitys = NewsDetailHtml::videoQualityTags(m_newsDetail->content);
    std::string body = NewsDetailHtml::replacePersonLink(m_newsDetail->content) + bannerHtml();
    // Rebuilt from the final body, banner included, so that the viewer's list follows the page as
    // it is drawn. openPictureViewerAt compares tapped links with these addresses.
    m_picUrls.clear();
    for (const auto& address : NewsDetailHtml::findPicHerfUrlFromString(body)) {
        auto picture = std::make_shared<Picture>();
        picture->bigUrl = address;
        m_picUrls.push_back(std::move(picture));
    }
    m_commentSection->setArticle(m_newsId, m_newsDetail->title, m_newsDetail->topicSourceId());
    NewsDetailHtml::Article article { m_newsDetail->title, m_newsDetail->addTime, body, m_newsDetail->author, m_bridgeToken };
    // The comparison fills the template with the current token, because a fresh one would make
    // every result differ. On the first render the token is empty, so the page loads. When the
    // portal confirms the same article, the strings match and nothing happens. When a banner
    // arrives, the body differs and the page loads again.
    bool shown = !m_bridgeToken.empty() && !m_pageLoadFailed && NewsDetailHtml::fillTemplate(templateText, article) == m_renderedHtml;
    if (shown && !evenIfShown)
        return;
    // Each load gets its own token, and m_bridgeToken changes with it, so calls still arriving
    // from the previous page are refused by handleBridge. The token must be stored before the
    // template is filled, since the page sends back the one written into it.
    article.bridgeToken = m_bridgeToken = NewsDetailHtml::newBridgeToken();
    m_renderedHtml = NewsDetailHtml::fillTemplate(templateText, article);
    m_pageLoadFailed = false;
    m_webView->loadHTMLString_baseURL(m_renderedHtml, URL());
}

// The share picture ------------------------------------------------------------

std::optional<std::string> NewsDetialViewController::shareOriginImageURLString() const
{
    if (!m_newsDetail)
        return std::nullopt;
    // The first address that is not empty wins, in this order: the big picture, the first of
    // contentVpicArray, the list picture, the first of contentPicArray. An article with none of
    // them has no share picture.
    if (!m_newsDetail->bigPicUrl.empty())
        return m_newsDetail->bigPicUrl;
    if (auto address = firstAddress(m_newsDetail->contentVpicArray))
        return address;
    if (!m_newsDetail->picUrl.empty())
        return m_newsDetail->picUrl;
    return firstAddress(m_newsDetail->contentPicArray);
}

std::optional<std::string> NewsDetialViewController::shareImageURLString() const
{
    auto origin = shareOriginImageURLString();
    if (!origin)
        return std::nullopt;
    // Asks for a resized variant with width 140 and height 0. The unscaled address stays available
    // through shareOriginImageURLString as the fallback when this one fails to download.
    return Utility::news_photo_livePicUrlDeal_width_height(*origin, 140, 0);
}

void NewsDetialViewController::downloadShareImage()
{
    auto address = shareImageURLString();
    if (!m_newsDetail || !address || address->empty())
        return;
    auto self = std::dynamic_pointer_cast<KVWebImageManagerDelegate>(sharedController());
    KVWebImageManager::sharedManager()->downloadWithURL_delegate(*address, self);
}

void NewsDetialViewController::webImageManager_didFailWithError(KVWebImageManager& manager, const std::optional<NSError>&)
{
    // Allows one fallback for the life of the screen. The first failure stores the original
    // address and downloads that; if it fails too, the stored value is already set and the method
    // returns, so a missing picture cannot cause an endless loop of downloads.
    if (m_failDownloadShareImageURL)
        return;
    m_failDownloadShareImageURL = shareOriginImageURLString();
    if (!m_failDownloadShareImageURL || m_failDownloadShareImageURL->empty())
        return;
    manager.downloadWithURL_delegate(*m_failDownloadShareImageURL, std::dynamic_pointer_cast<KVWebImageManagerDelegate>(sharedController()));
}

// The page and its links -------------------------------------------------------

bool NewsDetialViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request,
    UIWebViewNavigationType navigationType)
{
    const std::string& address = request.URL().absoluteString();
    // Navigation that no tap on a link started includes the loading of the article itself, so it
    // must be let through unless it is a bridge call. Bridge addresses are messages and are never
    // loaded.
    if (navigationType == UIWebViewNavigationType::Other) {
        if (!NewsDetailHtml::bridgeCallOf(address).isBridge)
            return true;
        handleBridge(address);
        return false;
    }
    if (navigationType == UIWebViewNavigationType::LinkClicked) {
        // A tapped link never replaces the article in this web view; handleLink decides whether
        // another screen opens, and the page stays where it is.
        handleLink(address);
        return false;
    }
    return true;
}

void NewsDetialViewController::handleBridge(const std::string& address)
{
    auto call = NewsDetailHtml::bridgeCallOf(address);
    // Only the page as this screen rendered it knows the token; a frame of
    // another origin inside it cannot read it.
    if (!call.valid || m_bridgeToken.empty() || call.token != m_bridgeToken)
        return;
    // Loading comments is allowed while an overlay is open, as the page asks for it by itself. The
    // ad and game calls come from taps and are ignored then, so that a tap meant for the overlay
    // does not start something underneath it.
    if (call.method == "load") {
        m_commentSection->loadComment();
        return;
    }
    if (call.method == "clickAd" && !anyOverlayOpen())
        dealAdClick();
    if ((call.method == "gameRelate" || call.method == "gameRelateClick") && !anyOverlayOpen())
        handleBarTap(call.args, call.method == "gameRelate" ? GameRelateDealManager::Row : GameRelateDealManager::Button);
}

void NewsDetialViewController::handleLink(const std::string& link)
{
    if (!anyOverlayOpen()) {
        // The kinds are tested from narrow to wide: videos and pictures are web addresses as well,
        // so the general http test must come after them or it would swallow both.
        if (endsWith(link, "m3u8") || endsWith(link, "mp4")) {
            playVideo(link);
            return;
        }
        auto& settings = ServiceSettings::shared();
        if (startsWith(link, settings.serviceAddress("articlePicturePage")) || startsWith(link, settings.serviceAddress("articlePictureHost"))
            || endsWith(link, ".jpg") || endsWith(link, ".png") || endsWith(link, "gif")) {
            openPictureViewerAt(link);
            return;
        }
        if (startsWith(link, "http://") || startsWith(link, "https://")) {
            // A link with exactly one comma splits into two parts, and the part before the comma
            // is handed to the store page.
            auto parts = TextUtil::componentsSeparatedByString(link, ",");
            if (parts.size() == 2)
                SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(parts[0]);
            return;
        }
    }
    // An open comment input is cancelled before anything is pushed, so that it does not stay
    // behind over the new screen. The pointer is tested because the section may have no input view
    // at that moment.
    if (m_isCommentInputOpen) {
        if (auto input = m_commentSection->sendCommentView())
            input->cancelButtonClicked();
        m_isCommentInputOpen = false;
    }
    // Only web addresses open in the web screen: "javascript:", "file:",
    // "data:" and the like open nothing.
    if (startsWith(link, "http://") || startsWith(link, "https://"))
        pushScreen(std::make_shared<CustomWebViewController>(link), true);
}

void NewsDetialViewController::playVideo(const std::string& link)
{
    // Only the tags collected by the last render are searched, so m_videoQualitys and the page on
    // screen belong together. A maker may also return nothing, in which case the back button must
    // not be blocked; that is why the flag is set after the check.
    auto video = NewsDetailHtml::videoLinkOf(link, m_videoQualitys);
    auto& maker = videoScreenMaker();
    if (!maker)
        return;
    auto screen = maker({ link, m_htmlTitle, video.definitions, video.videoId, shareImageURLString().value_or("") });
    if (!screen)
        return;
    m_isViewWillDisAppear = true;
    pushScreen(screen, false);
}

void NewsDetialViewController::openPictureViewerAt(const std::string& link)
{
    auto found = std::find_if(m_picUrls.begin(), m_picUrls.end(), [&](const auto& picture) { return picture->bigUrl == link; });
    // The match is exact, so a link that is not in the list opens the viewer at the first picture.
    // With three pictures and a tap on the last one the index is 2.
    long index = found == m_picUrls.end() ? 0 : static_cast<long>(found - m_picUrls.begin());
    auto viewer = std::make_shared<PhotoViewController>(m_picUrls, index, "");
    m_isViewWillDisAppear = true;
    pushScreen(viewer, true);
}

void NewsDetialViewController::dealAdClick()
{
    if (!m_ad)
        return;
    m_ad->click();
    std::string title = m_ad->custom ? m_ad->custom->ad_title : "";
    std::string position = adReportPosition();
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, m_ad->originalityId, title, position);
    // A game download is reported only for ads that name a game; other ads count as a tap alone.
    if (!m_ad->gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(m_ad->gameId, m_ad->gameName, m_ad->type != 2, position);
}

// The game-related bar ------------------------------------------------------------

void NewsDetialViewController::requestGameRelate()
{
    // Needs an article, since its game type and game codes select the offers, and both the
    // screen's own flag and the app setting must permit it.
    if (!m_newsDetail || !m_isNeedGetGameRelate || !Config::isGameRecommend())
        return;
    if (!m_gameRelateManager) {
        m_gameRelateManager = std::make_shared<GameRelateDealManager>();
        m_gameRelateManager->delegate = std::dynamic_pointer_cast<GameRelateDealDelegate>(sharedController());
    }
    m_gameRelateManager->GetGameRelateDataByGameType_gameCodes_source(m_newsDetail->gameType, m_newsDetail->gameCode, GameRelateDealManager::Article);
}

// The offers and the page's load meet here, whichever comes second puts the
// bar in.
void NewsDetialViewController::GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers)
{
    // m_isGameRelateReady means that one of the two sides has arrived. If the page finished first,
    // the flag is already true and the bar goes in now. If two offers come first, the flag only
    // turns true and webViewDidFinishLoad inserts them. An empty list inserts nothing.
    m_gameRelateData = offers;
    if (m_isGameRelateReady && !m_gameRelateData.empty())
        gameRelateHandle();
    else
        m_isGameRelateReady = true;
}

void NewsDetialViewController::webViewDidFinishLoad(UIWebView&)
{
    if (!m_isGameRelateReady || m_gameRelateData.empty()) {
        m_isGameRelateReady = true;
        return;
    }
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    // The screen is captured weakly, so nothing happens if it was closed during the delay.
    RunLoop::main().performAfterDelay(weakSelf, kBarInsertDelay, [weakSelf] {
        if (auto self = std::dynamic_pointer_cast<NewsDetialViewController>(weakSelf.lock()))
            self->gameRelateHandle();
    });
}

void NewsDetialViewController::gameRelateHandle()
{
    // Cleared so that the next page load and the next offers have to meet again before another bar
    // is inserted.
    m_isGameRelateReady = false;
    GameRelateBarHtml::Marks marks;
    auto bundleAddress = [](const char* name) {
        auto path = NSBundle::mainBundle()->pathForResource_ofType(name, "png");
        return path ? WebBundleScheme::engineAddressForFileURL(URL::fileURLWithPath(*path)).value_or("") : std::string();
    };
    marks.gift = bundleAddress("gameRelateGiftIcon");
    marks.live = bundleAddress("gameRelateLiveIcon");
    std::string html;
    // The loop index is written into each item and comes back as the argument of its taps, so
    // m_gameRelateData must keep its order while the bar is shown.
    for (size_t index = 0; index < m_gameRelateData.size(); ++index)
        html += GameRelateBarHtml::createItemHtml_index(*m_gameRelateData[index], static_cast<int>(index), marks);
    if (html.empty())
        return;
    m_gameRelateHtml = html;
    m_webView->runJavaScript(GameRelateBarHtml::loadAdvListScript(html, m_gameRelateData.size()));
}

// The page names an item by its place in the bar: a whole number inside it,
// nothing else.
void NewsDetialViewController::handleBarTap(const std::string& args, long clickType)
{
    // Checked before std::stol, which throws on an empty or non-numeric string. Nine digits give
    // at most 999999999, which fits even a 32-bit long, so the conversion cannot overflow. "-1"
    // and "1.5" are refused because of their sign and dot. The unsigned char parameter keeps
    // isdigit defined for bytes above 127.
    if (args.empty() || args.size() > 9 || !std::all_of(args.begin(), args.end(), [](unsigned char c) { return std::isdigit(c); }))
        return;
    dealGameRelateWithArgs_clickType(std::stol(args), clickType);
}

void NewsDetialViewController::dealGameRelateWithArgs_clickType(long index, long clickType)
{
    // The index comes from the page and may not fit the current list: with three offers 0 to 2
    // pass and 3 is ignored.
    if (index < 0 || index >= static_cast<long>(m_gameRelateData.size()) || !m_gameRelateManager)
        return;
    auto offer = m_gameRelateData[static_cast<size_t>(index)];
    bool subscribes = false;
    // Only the button can subscribe; a tap on the row leaves the flag false. A mobile game counts
    // when it has no store address and still needs a subscription, a PC game when it is not online
    // yet and needs one. Other offers never subscribe.
    if (clickType == GameRelateDealManager::Button) {
        if (auto game = std::dynamic_pointer_cast<QGGameDetail>(offer))
            subscribes = game->storeURL.empty() && game->isNeedSubscribe();
        else if (auto pcGame = std::dynamic_pointer_cast<PCGameModel>(offer))
            subscribes = !pcGame->isOnline() && pcGame->isNeedSubscribe();
    }
    // Tested before the manager is called, so an offline subscription changes nothing and the bar
    // keeps its button. Taps that do not subscribe go through without this check.
    if (subscribes && !Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineText);
        return;
    }
    m_gameRelateManager->DealGameRelateClickWithRect_data(clickType, offer);
    if (!subscribes)
        return;
    // The bar comes back with the item's new button.
    m_isGameRelateReady = true;
    replaceHtmlAndLoad();
}

// Bottom bar and bar items -------------------------------------------------------

void NewsDetialViewController::updateFavoriteButton()
{
    bool favorite = m_newsDetail && m_newsDetail->isFavorite();
    // A favorite uses the pressed picture as its normal one, so the button looks lit without being
    // touched. Without an article it shows the plain picture.
    m_favoriteButton->setBackgroundImage_forState(UIImage::imageNamed(favorite ? kFavoritePressImage : kFavoriteImage), UIControlStateNormal);
}

void NewsDetialViewController::favoriteButtonClicked()
{
    if (!m_newsDetail)
        return;
    bool wasFavorite = m_newsDetail->isFavorite();
    // The source path is written into the article before it is saved, so that the favorite records
    // where the article came from; a source without a path falls back to the first one.
    m_newsDetail->uri = sourcePathOf(m_requestSoucre).value_or("/ops/news/");
    bool done = m_newsDetail->setFavorite(!wasFavorite);
    DataReporter::trackEventFavoriteWithContent(kPageName);
    // The button changes only after the store has accepted it, so on failure the picture still
    // matches the saved state. The message follows wasFavorite, which was read before the change.
    if (!done) {
        ToastPresenter::showMessage(wasFavorite ? "取消收藏失败" : "收藏失败");
        return;
    }
    updateFavoriteButton();
    ToastPresenter::showMessage(wasFavorite ? "取消收藏成功" : "收藏成功");
}

std::string NewsDetialViewController::shareURL() const
{
    if (!m_newsDetail)
        return {};
    return Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(0, std::to_string(m_newsDetail->newsId), "",
        sourcePathOf(m_requestSoucre).value_or(""), m_newsDetail->newsUrl);
}

void NewsDetialViewController::shareButtonClicked()
{
    if (!m_newsDetail)
        return;
    m_isShareOpen = true;
    DataReporter::trackEventShareWithPage(kPageName);
    ShareFlow::showSheet(*this, { m_newsDetail, ShareActinSheetView::News, shareURL() });
}

void NewsDetialViewController::shareButtonCancel()
{
    m_isShareOpen = false;
}

void NewsDetialViewController::returnBackItemPressed()
{
    // The same button opens and closes the menu. The flag is kept by the notifications observed
    // since viewWillAppear, so it also follows a menu that was dismissed elsewhere.
    if (m_isMenuShown) {
        PopMenu::dismissMenu();
        return;
    }
    double x = 0;
    if (m_moreItem && m_moreItem->customView()) {
        auto* itemView = m_moreItem->customView().get();
        // The item lives in the navigation bar, so its origin is converted into this view's
        // coordinates to place the menu under it. Without a custom view x stays 0 and the menu
        // points at the left edge.
        x = itemView->convertPoint_toView(CGPointZero, view().get()).x;
    }
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    PopMenu::showMenuInView_fromRect_menuItems(*view(), CGRectMake(x, 0, 32, 0),
        { { "  首页 ", UIColor::whiteColor(),
            [weakSelf] {
                if (auto self = weakSelf.lock(); self && self->navigationController())
                    self->navigationController()->popToRootViewControllerAnimated(true);
            } } },
        UIFont::boldSystemFontOfSize(15));
}

void NewsDetialViewController::commentButtonClicked()
{
    m_commentSection->commentButtonClicked(*view());
}

void NewsDetialViewController::ClickComment()
{
    if (!m_newsDetail)
        return;
    m_isOpeningCommentList = true;
    pushScreen(m_commentSection->makeCommentListScreen(m_newsDetail, m_newsClientId, m_newsColumnID), true);
}

// The one-row table ----------------------------------------------------------------

long NewsDetialViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Without an article there is no row, and the table is empty; this is why each change of
    // m_newsDetail is followed by reloadData.
    return m_newsDetail ? 1 : 0;
}

std::shared_ptr<UITableViewCell> NewsDetialViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("HtmlCell");
    if (!cell) {
        cell = std::make_shared<HtmlCell>(UITableViewCellStyle::Default, "HtmlCell");
        cell->setBackgroundColor(UIColor::clearColor());
        cell->setSelectedBackgroundView(std::make_shared<UIView>());
    }
    // There is one web view for the life of the screen, and it is moved into whichever cell the
    // table asks for, keeping its loaded page. Cell content and web view get the same size, so the
    // page fills the row exactly.
    CGRect frame = m_webView->frame();
    frame.size.height = tableView_heightForRowAtIndexPath(tableView, NSIndexPath());
    cell->contentView()->setFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
    m_webView->setFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
    cell->contentView()->addSubview(m_webView);
    return cell;
}

CGFloat NewsDetialViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    // Derived from the screen and not from the article's length: a longer article scrolls inside
    // the web view and the row stays as it is.
    return UIScreen::mainScreen().bounds().size.height - 20 - 44 - kBottomBarHeight + 1;
}

std::function<void(UIControl&)> NewsDetialViewController::controlAction(void (NewsDetialViewController::*method)())
{
    // Buttons pass the control that was touched, while the methods here take no argument; this
    // wraps the guarded call from whileAlive and drops the control.
    auto call = whileAlive(method);
    return [call](UIControl&) { call(); };
}
