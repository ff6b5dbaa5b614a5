/*
 * Builds a zone's home page (carousel, search entry, menu grid and bottom button bar) once its
 * data is in. viewDidLoad takes either the caches or a chain of requests in which one answer
 * starts the next: menus, zone info, perhaps a game brief, ads, perhaps gifts. Answers are told
 * apart by the address of the request held in its slot. The steps fill the menu and carousel
 * arrays the page is drawn from, and their order matters because some entries go in by position.
 * Afterwards scrolling moves the bar, and menu taps open pages through the base class's dispatch.
 */
#include "Controller/Strategy/StrategyHomeViewController.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Search/SearchResultViewController.h"
#include "Controller/Strategy/CategoryView.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/Strategy/FocusImage.h"
#include "Model/Strategy/FocusImagesList.h"
#include "Model/Strategy/Menu.h"
#include "Model/Strategy/MenusList.h"
#include "Protocol/Gift/GameGiftListRequest.h"
#include "Protocol/QGGame/BatchQGGameRequest.h"
#include "Protocol/Strategy/AskStrategyOrGiftRequest.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "Protocol/Strategy/IsAskStrategyOrGiftRequest.h"
#include "Protocol/Strategy/MenuListRequest.h"
#include "Protocol/Strategy/StrategyInfosRequest.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/YellowColorPageControl.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "shell/RouteScreenRegistry.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"

#include <cmath>

namespace {

// The cached ads and the fetched ones are asked for with this one group, so both paths fill the
// carousel alike.
constexpr int64_t kAdGroup = 3;
constexpr const char* kLoadingMessage = "精彩内容加载中～";
constexpr const char* kAskedText = "已求购";
constexpr const char* kAskedToast = "您已成功求购该礼包，当该礼包上架时，我们会在第一时间通知您，请注意查看您的消息哦";

UIColor hexColor(const std::string& hex)
{
    return colorWithHexString(hex).value_or(UIColor::clearColor());
}

std::shared_ptr<UIImage> solid(const std::string& hex)
{
    // Buttons take a background per state only as an image, so a small plain one is made and
    // stretched over the button.
    return imageWithColor_andSize(hexColor(hex), CGSizeMake(4, 4));
}

// One remembered offset for every zone home, as the bar follows the
// scrolling of whichever is on screen.
CGFloat& rememberedOffset()
{
    static CGFloat offset = 0;
    return offset;
}

} // namespace

StrategyHomeViewController::StrategyHomeViewController()
    : StrategyBaseViewController("StrategyHomeViewController")
{
}

StrategyHomeViewController::~StrategyHomeViewController()
{
    Config::removeStrategyID(strategyID());
    // The carousel exists only once the page has been drawn. Its scrolling is stopped because this
    // object, its delegate and data source, goes away.
    if (m_adCell)
        m_adCell->autoScrollStop();
}

// Makes the request on first use and keeps it in its slot, so one object serves later calls of
// that kind. requestSuccessed_result compares addresses with these slots, and a slot still empty
// matches nothing.
template<typename T>
std::shared_ptr<T> StrategyHomeViewController::makeRequest(std::shared_ptr<T>& slot)
{
    if (!slot) {
        slot = std::make_shared<T>();
        slot->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return slot;
}

CGFloat StrategyHomeViewController::screenWidth() const
{
    return UIScreen::mainScreen().bounds().size.width;
}

CGFloat StrategyHomeViewController::scale() const
{
    return screenWidth() / 320;
}

// Type 1 reads as a mobile game; another type, or no zone yet, reads as a PC game in the reports.
std::string StrategyHomeViewController::kindText() const
{
    return strategyDetail() && strategyDetail()->type == 1 ? "手游" : "端游";
}

void StrategyHomeViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void StrategyHomeViewController::viewDidLoad()
{
    StrategyBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(242 / 255.0, 242 / 255.0, 242 / 255.0, 1));
    CGFloat s = scale();
    CGRect bounds = view()->bounds();
    m_scrollView = std::make_shared<UIScrollView>(bounds);
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_scrollView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(sharedController()));
    view()->addSubview(m_scrollView);
    // The bar is added after the scroll view and so lies over it, 64 scaled points high at the
    // foot: on a 320 by 568 view it starts at 504. setTabbarHidden counts on this resting place.
    m_subscriptionView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - 64 * s, screenWidth(), 64 * s));
    m_subscriptionView->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
    m_subscriptionView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(m_subscriptionView);
    m_subscriptionBtn = std::make_shared<UIButton>(CGRectMake(26 * s, 10 * s, 268 * s, 44 * s));
    m_subscriptionBtn->setTitle_forState(std::string("订阅"), UIControlStateNormal);
    m_subscriptionBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { subscriptionBtnOnClick(); }, UIControlEventTouchUpInside);
    auto subscribeIcon = std::make_shared<UIImageView>(CGRectMake(m_subscriptionBtn->frame().size.width / 2 - 10, 3, 20 * s, 20 * s));
    subscribeIcon->setImage(UIImage::imageNamed("btn_substrategy_icon"));
    m_subscriptionBtn->addSubview(subscribeIcon);
    m_subscriptionView->addSubview(m_subscriptionBtn);
    Config::addStrategyID(strategyID());
    auto menuLoaded = Config::lastRefreshDateForKey(MenuListRequest::refreshKeyForZone(strategyID()));
    // A zone without a stored date counts from 1970 and is far past the window; the absolute value
    // treats a date well in the future as stale as well. Without a connection the caches are used
    // however old they are.
    double since = std::fabs(Date::now().timeIntervalSince1970() - (menuLoaded ? menuLoaded->timeIntervalSince1970() : 0));
    if (since > kCacheWindow && makeRequest(m_menusListRequest)->reachablityToInternet())
        startNetworkChain();
    else
        loadFromCaches();
}

void StrategyHomeViewController::viewWillAppear(bool animated)
{
    StrategyBaseViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName("攻略详情页" + titleString());
    // While the page is still loading there are no buttons to mark, and loadMenuView does it
    // later. On a return the counts are read again, since opening a menu updates them.
    if (m_bubblesLoaded)
        setUpdateCount();
}

void StrategyHomeViewController::navigationBackItemPressed()
{
    // menuItem fills the shared category view with this zone's menus, so it is thrown away before
    // the page is left.
    CategoryView::dispose();
    StrategyBaseViewController::navigationBackItemPressed();
}

// ---- Loading -----------------------------------------------------------

void StrategyHomeViewController::showLoading()
{
    // Content and bar are hidden while the loading view is up, and stopLoading brings them back.
    // The same view serves the retry page, so after a failed load it just changes its look.
    m_retryPageShown = false;
    m_scrollView->setHidden(true);
    m_subscriptionView->setHidden(true);
    auto loading = loadingView();
    view()->addSubview(loading);
    loading->ShowLoading();
}

// Ends a successful load. Dropping the loading view makes the next loadingView() call build a
// fresh one. The page is drawn last, after the bar is unhidden, so that layOutBar can hide it
// again when it has no button to show.
void StrategyHomeViewController::stopLoading()
{
    m_retryPageShown = false;
    m_scrollView->setHidden(false);
    m_subscriptionView->setHidden(false);
    if (auto loading = loadingView())
        loading->removeFromSuperview();
    dropLoadingView();
    loadViewWhenHaveData();
}

void StrategyHomeViewController::showRetryPage()
{
    m_retryPageShown = true;
    m_scrollView->setHidden(true);
    m_subscriptionView->setHidden(true);
    auto loading = loadingView();
    // When a chain fails, showLoading has already put the view on the page; coming straight from
    // the caches it has not been added.
    if (!loading->superview())
        view()->addSubview(loading);
    loading->ShowRetry();
}

void StrategyHomeViewController::refreshButtonClicked(LoadingView& loading)
{
    // A loading view dropped meanwhile does not match, because loadingView() then makes a new one
    // at another address.
    if (&loading != loadingView().get())
        return;
    startNetworkChain();
}

void StrategyHomeViewController::startNetworkChain()
{
    showLoading();
    // The first link: its answer in requestSuccessed_result asks for the zone info, and so on
    // until stopLoading. A retry comes through here too and starts from the menus again, whichever
    // link had failed.
    makeRequest(m_menusListRequest)->getMenuLiswithID(strategyID());
}

void StrategyHomeViewController::dropStrategyAppMenusUnlessEnabled()
{
    if (Config::enableQita())
        return;
    std::erase_if(m_menusListArray, [](const auto& menu) { return menu->type == Menu::kStrategyApp; });
}

// A network answer replaces the menus, a cached one is added to what is there, which is nothing
// when the page loads. Elements that are no Menu are skipped, so the array holds no null and the
// code that reads menu->type needs no check.
void StrategyHomeViewController::takeMenus(const std::shared_ptr<ModelBase>& menus, bool fromCache)
{
    if (!fromCache)
        m_menusListArray.clear();
    if (auto list = std::dynamic_pointer_cast<MenusList>(menus)) {
        for (const auto& element : *list) {
            if (auto menu = std::dynamic_pointer_cast<Menu>(element))
                m_menusListArray.push_back(menu);
        }
    }
    dropStrategyAppMenusUnlessEnabled();
}

void StrategyHomeViewController::takeZoneInfo(const RequestResult& info)
{
    // Focus images go in before the ads of this answer, because addAdToFocusImageArray places an
    // ad by its position among them. Clearing both arrays first keeps a retried chain from
    // doubling the pictures.
    m_focusImageArray.clear();
    if (auto focus = std::dynamic_pointer_cast<ModelList>(info.modelForKey<ModelBase>("focusImages"))) {
        for (const auto& element : *focus)
            m_focusImageArray.push_back(element);
    }
    m_adListArray.clear();
    if (auto ads = std::dynamic_pointer_cast<ModelList>(info.modelForKey<ModelBase>("adList"))) {
        for (const auto& element : *ads)
            m_adListArray.push_back(element);
    }
    addAdToFocusImageArray();
    setStrategyDetail(info.modelForKey<StrategyDetailInfo>("strategy"));
}

// Runs the chain's steps on cached data without waiting. The zone info comes before the ads, since
// takeZoneInfo clears the carousel, and before the game brief, whose key takes the game code from
// the zone. The download menu is added after the others, so it ends the list.
void StrategyHomeViewController::loadFromCaches()
{
    takeMenus(makeRequest(m_menusListRequest)->getCacheDataWithID(strategyID()), true);
    takeZoneInfo(makeRequest(m_strategyInfosRequest)->getCacheDataWithID(strategyID()));
    if (Config::enableAD()) {
        if (auto ads = makeRequest(m_hyRequest)->getHYADCacheWithGroup(kAdGroup)) {
            std::map<std::string, std::shared_ptr<ModelBase>> models(ads->begin(), ads->end());
            hyData(models);
        }
    }
    auto briefs = makeRequest(m_gameRequest);
    // The same text plus code is used as the key when the brief is fetched; a difference between
    // the two would make this lookup miss.
    briefs->cacheKey = "StrategyDeownLoadCodeMenu," + std::to_string(strategyDetail() ? strategyDetail()->gameCode : gameCode());
    if (auto brief = briefs->getCachedBatchQGGame())
        addGameDownLoadMenu(*brief);
    // Gifts are not read from a cache: with a gift menu and a connection the page waits for that
    // one list, and stopLoading draws it. Otherwise the page is drawn now, without the gift entry,
    // or the retry page shows if there are no menus.
    if (hasGift() && m_menusListRequest->reachablityToInternet()) {
        showLoading();
        requestGameGiftList();
        return;
    }
    if (!m_menusListArray.empty()) {
        removeGift();
        loadViewWhenHaveData();
        return;
    }
    showTitle(titleString());
    showRetryPage();
}

void StrategyHomeViewController::requestAds()
{
    makeRequest(m_hyRequest)->getHYADWithGroup(kAdGroup);
}

void StrategyHomeViewController::requestGameGiftList()
{
    auto zone = strategyDetail();
    Dictionary parameters;
    // Asks for page 1 with a size of 100; no further page is fetched here. The numbering differs
    // from the zone's: a zone of type 1 sends gameType "2", another type or no zone sends "1".
    parameters.set("page", Value("1"));
    parameters.set("pageSize", Value("100"));
    parameters.set("gameType", Value(zone && zone->type == 1 ? "2" : "1"));
    parameters.set("osType", Value("2"));
    parameters.set("gameCode", Value(std::to_string(zone ? zone->gameCode : gameCode())));
    parameters.set("showType", Value("0"));
    makeRequest(m_gameGiftListRequest)->gameGiftListWithDictionary(parameters);
}

void StrategyHomeViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    auto zone = strategyDetail();
    // Answers are told apart by address. The matching branch stores its data and, within the load
    // chain, starts the next request before it returns.
    if (&request == m_menusListRequest.get()) {
        takeMenus(result.model, false);
        makeRequest(m_strategyInfosRequest)->getStrategyInfowithID(strategyID());
        return;
    }
    if (&request == m_strategyInfosRequest.get()) {
        takeZoneInfo(result);
        // takeZoneInfo has just replaced the zone, so the copy taken on entry is out of date.
        zone = strategyDetail();
        if (zone)
            makeRequest(m_isAskStrategyOrGiftRequest)->requestIsAskStrategyOrGiftState(*zone);
        // Only a type-1 zone with games switched on has its brief fetched. The return puts off the
        // ads until the brief is in, so that the download menu is in the list before the page is
        // drawn; otherwise the ads are asked for at once.
        if (zone && zone->type == 1 && Config::enableGame()) {
            auto briefs = makeRequest(m_gameRequest);
            briefs->cacheKey = "StrategyDeownLoadCodeMenu," + std::to_string(zone->gameCode);
            briefs->getBatchQGGame({ std::to_string(zone->gameCode) });
            return;
        }
        requestAds();
        return;
    }
    if (&request == m_gameRequest.get()) {
        addGameDownLoadMenu(result.value);
        requestAds();
        return;
    }
    if (&request == m_hyRequest.get()) {
        // With ads switched off the answer is not used, yet the chain goes on: to the gift list if
        // there is a gift menu, else to the page.
        if (Config::enableAD())
            hyData(result.modelsByKey);
        if (hasGift())
            requestGameGiftList();
        else
            stopLoading();
        return;
    }
    if (&request == m_gameGiftListRequest.get()) {
        std::vector<std::shared_ptr<Gift>> gifts;
        if (auto list = result.modelAs<GiftList>()) {
            for (const auto& element : *list) {
                if (auto gift = std::dynamic_pointer_cast<Gift>(element))
                    gifts.push_back(gift);
            }
        }
        setGiftListArray(gifts);
        // No gifts, or an answer of another type, takes the gift entry out of the grid. The same
        // empty array makes setStrategyViewStyle add the ask button.
        if (gifts.empty())
            removeGift();
        stopLoading();
        return;
    }
    // The ask state answers on its own, before or after the bar is made: a
    // late YES turns the button too, and a NO never undoes an ask taken
    // meanwhile.
    if (&request == m_isAskStrategyOrGiftRequest.get()) {
        if (result.value["success"].boolValue())
            showGiftAsked();
        return;
    }
    if (&request == m_askStrategyOrGiftRequest.get()) {
        if (!result.value["success"].boolValue()) {
            m_askGiftBtn->setEnabled(true);
            return;
        }
        ToastPresenter::showMessage(kAskedToast);
        showGiftAsked();
    }
}

void StrategyHomeViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request == m_isAskStrategyOrGiftRequest.get())
        return;
    if (&request == m_askStrategyOrGiftRequest.get()) {
        m_askGiftBtn->setEnabled(true);
        return;
    }
    // Before the page is drawn, a failure of any link in the chain, even ads or gifts, shows the
    // retry page. Once it is drawn, a failure no longer covers it.
    if (m_pageShown)
        return;
    showRetryPage();
}

bool StrategyHomeViewController::hasGift() const
{
    return std::any_of(m_menusListArray.begin(), m_menusListArray.end(), [](const auto& menu) { return menu->type == Menu::kGifts; });
}

void StrategyHomeViewController::removeGift()
{
    // Searches from the end and removes the last gift entry only. A reverse iterator's base()
    // points one element past it, so next(it).base() is the forward iterator to the same element.
    for (auto it = m_menusListArray.rbegin(); it != m_menusListArray.rend(); ++it) {
        if ((*it)->type == Menu::kGifts) {
            m_menusListArray.erase(std::next(it).base());
            return;
        }
    }
}

void StrategyHomeViewController::addAdToFocusImageArray()
{
    for (const auto& element : m_adListArray) {
        auto ad = std::dynamic_pointer_cast<Advertisement>(element);
        if (!ad)
            continue;
        // turn is a place counted from 1. With three pictures, turn 2 inserts at index 1 and turn
        // 3 at index 2; turn 4, 0 or a negative one goes to the end. The ads go in one after
        // another, so an earlier ad shifts the places the later ones count from.
        if (ad->turn <= 0 || static_cast<long>(m_focusImageArray.size()) < ad->turn)
            m_focusImageArray.push_back(ad);
        else
            m_focusImageArray.insert(m_focusImageArray.begin() + (ad->turn - 1), ad);
    }
}

void StrategyHomeViewController::hyData(const std::map<std::string, std::shared_ptr<ModelBase>>& ads)
{
    // The size is taken before the first ad goes in. With pictures A and B, ad X goes to the front
    // and Y to index 2: X, A, Y, B. With A alone Y is appended: X, A, Y. An absent or null ad is
    // skipped; index 2 is within range even without X, because there were at least two pictures.
    size_t before = m_focusImageArray.size();
    if (auto first = ads.find("tips_focus_AD_0029"); first != ads.end() && first->second)
        m_focusImageArray.insert(m_focusImageArray.begin(), first->second);
    if (auto third = ads.find("tips_focus_AD_0030"); third != ads.end() && third->second) {
        if (before < 2)
            m_focusImageArray.push_back(third->second);
        else
            m_focusImageArray.insert(m_focusImageArray.begin() + 2, third->second);
    }
}

void StrategyHomeViewController::addGameDownLoadMenu(const Value& brief)
{
    const Value& list = brief["data"]["list"];
    if (!brief["data"].isDictionary() || !list.isArray() || list.empty())
        return;
    auto zone = strategyDetail();
    // The first list element is a dictionary keyed by the game code as text. No entry for the
    // code, or no store address, means no download menu.
    const Value& entry = list[0][std::to_string(zone ? zone->gameCode : gameCode())];
    if (!entry.isDictionary())
        return;
    auto game = ModelBase::createWithDictionary<QGGameDetail>(entry);
    if (game->storeURL.empty())
        return;
    auto download = std::make_shared<Menu>();
    download->apkUrl = game->storeURL;
    download->type = Menu::kGameDownload;
    download->name = "下载游戏";
    // Goes to the end of the list; loadMenuView looks only at the last entry when it leaves the
    // download menu out.
    m_menusListArray.push_back(download);
}

// ---- The page ------------------------------------------------------------

void StrategyHomeViewController::loadViewWhenHaveData()
{
    // Set before the drawing: from here on requestFailed_errorCode leaves the page alone. The
    // steps below keep their order, as the grid hangs under the search view loadAdViwe makes and
    // setStrategyViewStyle fills its count labels. The first two add views without removing
    // earlier ones, so draw a page once.
    m_pageShown = true;
    if (auto zone = strategyDetail())
        showTitle(zone->name);
    loadAdViwe();
    loadMenuView();
    setStrategyViewStyle();
}

void StrategyHomeViewController::loadAdViwe()
{
    CGFloat s = scale();
    CGFloat W = screenWidth();
    m_adView = std::make_shared<UIView>(CGRectMake(0, 0, W, 160 * s));
    m_adView->setBackgroundColor(UIColor::clearColor());
    m_scrollView->addSubview(m_adView);
    m_adCell = NewsPageCell::loadFromXib();
    m_adCell->setBackgroundColor(UIColor::grayColor());
    auto self = std::dynamic_pointer_cast<StrategyHomeViewController>(sharedController());
    m_adCell->delegate = self;
    m_adCell->dataSource = self;
    m_adCell->setFrame(CGRectMake(0, 0, W, 160 * s));
    m_adCell->pageCellLoadData();
    m_adCell->setHidden(m_focusImageArray.empty());
    // The dots sit at the right edge just above the search entry, the
    // title taking the rest of the width.
    CGFloat dotsWidth = static_cast<CGFloat>(m_focusImageArray.size() * 10);
    // Ten points per picture: five of them on a 320-point screen give 50 points, starting at x =
    // 270, and leave 270 for the title.
    m_adCell->pageControl()->setFrame(CGRectMake(W - dotsWidth, 160 * s - 13.5, dotsWidth, 7 * s));
    CGRect title = m_adCell->pageTitle()->frame();
    m_adCell->pageTitle()->setFrame(CGRectMake(title.origin.x, title.origin.y, W - dotsWidth, title.size.height));
    m_adView->addSubview(m_adCell);
    m_searchView = std::make_shared<UIView>(CGRectMake(0, 160 * s, W, 44 * s));
    m_searchView->setBackgroundColor(hexColor("#ececec"));
    m_searchButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_searchButton->setFrame(CGRectMake(10, 7 * s, W - 20, 30 * s));
    m_searchButton->setBackgroundColor(UIColor::whiteColor());
    m_searchButton->setCornerRadius(15 * s);
    m_searchButton->setImage_forState(UIImage::imageNamed("HeadSearchIcon"), UIControlStateNormal);
    m_searchButton->setTitle_forState(" 搜索本专区内容", UIControlStateNormal);
    m_searchButton->setTitleColor_forState(hexColor("#b9b8b6"), UIControlStateNormal);
    m_searchButton->titleLabel()->setFont(UIFont::systemFontOfSize(13 * s));
    m_searchButton->addTarget_action_forControlEvents(this, [this](UIControl&) { searchBtnOnClick(); }, UIControlEventTouchUpInside);
    m_searchView->addSubview(m_searchButton);
    m_scrollView->addSubview(m_searchView);
    // The rank strip lies over the foot of the carousel.
    auto rankingView = std::make_shared<UIView>(CGRectMake(0, CGRectGetMinY(m_searchView->frame()) - 30 - 28 * s, W, 28 * s));
    rankingView->setBackgroundColor(UIColor::clearColor());
    // Lets swipes and taps through to the carousel below. At scale 1 the strip runs from y = 102
    // to 130, 30 points above the search view at 160.
    rankingView->setUserInteractionEnabled(false);
    auto stripLabel = [&](CGRect frame, CGFloat fontSize, NSTextAlignment alignment) {
        auto label = std::make_shared<UILabel>(frame);
        label->setFont(UIFont::systemFontOfSize(fontSize * s));
        label->setTextColor(UIColor::whiteColor());
        label->setTextAlignment(alignment);
        rankingView->addSubview(label);
        return label;
    };
    stripLabel(CGRectMake(10, 0, 30 * s, 28 * s), 12, NSTextAlignment::Left)->setText("排名");
    m_rankingCountLabel = stripLabel(CGRectMake(10 + 30 * s, 0, W / 2 - 10 - 30 * s, 28 * s), 17, NSTextAlignment::Left);
    m_subcribeCountLabel = stripLabel(CGRectMake(W / 2, 0, W / 2 - 10 - 30 * s, 28 * s), 17, NSTextAlignment::Right);
    stripLabel(CGRectMake(W - 10 - 28 * s, 0, 28 * s, 28 * s), 12, NSTextAlignment::Right)->setText("订阅");
    m_scrollView->addSubview(rankingView);
}

long StrategyHomeViewController::numberOfPageInScrollView(NewsPageCell&)
{
    return static_cast<long>(m_focusImageArray.size());
}

CGSize StrategyHomeViewController::sizeForPageCell(NewsPageCell&)
{
    return CGSizeMake(screenWidth(), 160 * scale());
}

bool StrategyHomeViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "sizeForPageCell" || StrategyBaseViewController::respondsToSelector(selector);
}

std::shared_ptr<ModelBase> StrategyHomeViewController::carouselItem(long index) const
{
    if (index < 0 || index >= static_cast<long>(m_focusImageArray.size()))
        return nullptr;
    return m_focusImageArray[static_cast<size_t>(index)];
}

// Knows three types of carousel entry; another type gives an empty address, and so does a HyAd
// without its custom part.
std::string StrategyHomeViewController::pictureAddressOf(const ModelBase& item)
{
    if (auto* ad = dynamic_cast<const Advertisement*>(&item))
        return ad->pic;
    if (auto* ad = dynamic_cast<const HyAd*>(&item))
        return ad->custom ? ad->custom->ad_url : "";
    if (auto* focus = dynamic_cast<const FocusImage*>(&item))
        return focus->picUrl;
    return {};
}

std::string StrategyHomeViewController::pageImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    auto item = carouselItem(index);
    if (!item)
        return {};
    // Asking for the address also tells a HyAd that it is shown, so this is no plain getter.
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
        ad->show();
    return pictureAddressOf(*item);
}

std::string StrategyHomeViewController::pageTitle_cellForItemAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_focusImageArray.size()))
        return {};
    const auto& item = m_focusImageArray[static_cast<size_t>(index)];
    if (auto ad = std::dynamic_pointer_cast<Advertisement>(item))
        return ad->words;
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
        return ad->custom ? ad->custom->ad_title : "";
    if (auto focus = std::dynamic_pointer_cast<FocusImage>(item))
        return focus->imagedescription;
    return {};
}

std::optional<std::string> StrategyHomeViewController::pageSmallImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_focusImageArray.size()))
        return std::nullopt;
    if (std::dynamic_pointer_cast<HyAd>(m_focusImageArray[static_cast<size_t>(index)]))
        return std::string("game_home_ad_tuiguang");
    return std::nullopt;
}

std::shared_ptr<UIView> StrategyHomeViewController::pageView_cellForItemAtIndex(NewsPageCell&, long index)
{
    CGFloat s = scale();
    CGFloat W = screenWidth();
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, W, 160 * s));
    page->setBackgroundColor(UIColor::blackColor());
    page->setTag(index);
    auto item = carouselItem(index);
    if (!item)
        return page;
    auto picture = std::make_shared<UIImageView>(CGRectMake(0, 0, W, 160 * s));
    picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*picture, pictureAddressOf(*item), UIImage::imageNamed(NewsPageCell::kPlaceholderName));
    page->addSubview(picture);
    auto badge = std::make_shared<UILabel>(CGRectMake(W - 10 - 25 * s, 7, 25, 14));
    auto ad = std::dynamic_pointer_cast<HyAd>(item);
    auto badgePicture = ad ? UIImage::imageNamed("game_home_ad_tuiguang") : nullptr;
    badge->setBackgroundColor(badgePicture ? UIColor::colorWithPatternImage(badgePicture) : UIColor::clearColor());
    page->addSubview(badge);
    if (ad) {
        std::string position = "头条/攻略/" + kindText() + "/攻略详情页/轮播图广告2位";
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, ad->originalityId, ad->custom ? ad->custom->ad_title : "", position);
        ad->show();
    }
    return page;
}

void StrategyHomeViewController::pageCell_didSelectAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_focusImageArray.size()))
        return;
    auto zone = strategyDetail();
    DataReporter::trackEvenTOP10WithPageName_withGamecode_wihtPositon("攻略内焦点图" + kindText(), zone ? zone->name : "", "第" + std::to_string(index) + "位");
    const auto& item = m_focusImageArray[static_cast<size_t>(index)];
    // Three types are tried in turn. An Advertisement with action 1 opens in a web page here,
    // another action takes its url to the store sheet; a HyAd reports the tap and handles it in
    // click(); a FocusImage opens what its linkType says.
    if (auto ad = std::dynamic_pointer_cast<Advertisement>(item)) {
        if (ad->action != 1) {
            SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(ad->url);
            return;
        }
        auto page = std::make_shared<ActivityViewController>();
        page->setActivityURL(ad->url);
        page->setMessage(kLoadingMessage);
        pushScreen(page);
        return;
    }
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        std::string position = "攻略/" + kindText() + "/攻略详情页/轮播图广告" + std::to_string(index + 1) + "位";
        std::string title = ad->custom ? ad->custom->ad_title : "";
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId, title, position);
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, ad->type != 2, position);
        ad->click();
        return;
    }
    auto focus = std::dynamic_pointer_cast<FocusImage>(item);
    if (!focus)
        return;
    switch (focus->linkType) {
    case FocusImage::kWebPage: {
        auto page = std::make_shared<ActivityViewController>();
        page->setActivityURL(focus->linkData);
        page->setMessage(kLoadingMessage);
        pushScreen(page);
        return;
    }
    case FocusImage::kArticle: {
        // linkData is text here; atoll gives 0 when it does not start with a number. The article
        // is marked as read before it opens.
        int64_t newsId = std::atoll(focus->linkData.c_str());
        DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(newsId);
        auto article = std::make_shared<NewsDetialViewController>();
        article->setNewsId(newsId);
        article->setIsNeedGetGameRelate(false);
        article->setRequestSoucre(3);
        pushScreen(article);
        return;
    }
    case FocusImage::kVideo: {
        RouteScreenRequest request;
        request.screen = RouteScreen::VideoPlayerViewController;
        request.contentId = std::atoll(focus->linkData.c_str());
        request.sourceType = 15;
        request.needGetGameRelate = false;
        // The player comes from the route registry, so its header is not needed here; if no screen
        // is made the tap does nothing more.
        if (auto video = RouteScreenRegistry::shared().makeScreen(request))
            pushScreen(video);
        return;
    }
    case FocusImage::kPictureGroup: {
        auto viewer = std::make_shared<PhotoViewController>(static_cast<int32_t>(std::atol(focus->linkData.c_str())), focus->imagedescription);
        viewer->setRequestSoucre(3);
        pushScreen(viewer);
        return;
    }
    default:
        return;
    }
}

std::shared_ptr<UIButton> StrategyHomeViewController::menuButtonAtIndex(long index) const
{
    if (!m_menuView)
        return nullptr;
    for (const auto& subview : m_menuView->subviews()) {
        if (subview->tag() == kMenuTagBase + index)
            return std::dynamic_pointer_cast<UIButton>(subview);
    }
    return nullptr;
}

std::shared_ptr<UIButton> StrategyHomeViewController::bubbleOfMenuButton(const UIButton& button)
{
    std::shared_ptr<UIButton> bubble;
    for (const auto& subview : button.subviews()) {
        if (auto candidate = std::dynamic_pointer_cast<UIButton>(subview))
            bubble = candidate;
    }
    return bubble;
}

void StrategyHomeViewController::loadMenuView()
{
    CGFloat s = scale();
    m_menuView = std::make_shared<UIView>(CGRectMake(0, CGRectGetMaxY(m_searchView->frame()), screenWidth(), 0));
    m_scrollView->addSubview(m_menuView);
    long count = static_cast<long>(m_menusListArray.size());
    // With games switched off the download entry is cut from the count, not from the list, so
    // button numbers still match indexes in m_menusListArray.
    if (!Config::enableGame() && count > 0 && m_menusListArray.back()->type == Menu::kGameDownload)
        --count;
    CGFloat column = 10;
    CGFloat row = 0;
    for (long i = 0; i < count; ++i) {
        const auto& menu = m_menusListArray[static_cast<size_t>(i)];
        // Three columns at x = 10, 110 and 210, rows 83 apart, in units of the scale. The fifth
        // menu, i = 4, lands at 110, 83.
        auto button = std::make_shared<UIButton>(CGRectMake(column * s, row * s, 100 * s, 83 * s));
        button->setTag(kMenuTagBase + i);
        button->addTarget_action_forControlEvents(this, [this, i](UIControl&) { menuItem(kMenuTagBase + i); }, UIControlEventTouchUpInside);
        button->setBackgroundImage_forState(UIImage::imageNamed("menu_touch_up"), UIControlStateNormal);
        button->setBackgroundImage_forState(UIImage::imageNamed("menu_touch_down"), UIControlStateHighlighted);
        button->setBackgroundImage_forState(UIImage::imageNamed("menu_touch_down"), UIControlStateSelected);
        CGFloat width = button->frame().size.width;
        auto separator = std::make_shared<UIView>(CGRectMake(width - 1, 15, s, 55 * s));
        separator->setBackgroundColor(hexColor("#dedede"));
        button->addSubview(separator);
        std::shared_ptr<UIImageView> icon;
        if (menu->type == Menu::kGameDownload) {
            icon = std::make_shared<UIImageView>(CGRectMake(width / 2 - 14 * s, 18 * s, 28 * s, 28 * s));
            icon->setImage(UIImage::imageNamed("downLoad_game_icon"));
        } else {
            icon = std::make_shared<UIImageView>(CGRectMake(18 * s, 5 * s, 65 * s, 55 * s));
            setImageWithURL_placeholderImage(*icon, trimString(menu->picUrl).value_or(""), UIImage::imageNamed("placeholder_270_325"));
        }
        icon->setContentMode(UIViewContentMode::ScaleAspectFit);
        button->addSubview(icon);
        auto name = std::make_shared<UILabel>(CGRectMake(0, button->frame().size.height - 20 * s, 100 * s, 15 * s));
        name->setBackgroundColor(UIColor::clearColor());
        name->setText(menu->name);
        name->setTextColor(hexColor("#5d5d5d"));
        name->setFont(UIFont::systemFontOfSize(12 * s));
        name->setTextAlignment(NSTextAlignment::Center);
        button->addSubview(name);
        auto bubble = std::make_shared<UIButton>(CGRectMake(100 - 22 * s, s, 17 * s, 17 * s));
        bubble->setEnabled(false);
        // The menu's ID as tag lets setUpdateCount match a bubble with its count without going
        // back to the menu list.
        bubble->setTag(menu->ID);
        bubble->setTitleEdgeInsets(UIEdgeInsetsMake(0.5, 1, 0, 0));
        bubble->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->addSubview(bubble);
        m_menuView->addSubview(button);
        CGRect frame = m_menuView->frame();
        // The view grows to the latest button; the scroll view's content height is read from it
        // after the loop. Four menus at scale 1 give 166.
        frame.size.height = CGRectGetMaxY(button->frame());
        m_menuView->setFrame(frame);
        column += 100;
        if ((i + 1) % 3 == 0) {
            auto line = std::make_shared<UIView>(CGRectMake(m_menuView->frame().origin.x + 15, CGRectGetMaxY(button->frame()) - 1, 290 * s, 1));
            line->setBackgroundColor(hexColor("#dedede"));
            m_menuView->addSubview(line);
            separator->setHidden(true);
            column = 10;
            row += 83;
        }
    }
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setAlwaysBounceHorizontal(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setContentSize(CGSizeMake(screenWidth(), CGRectGetMaxY(m_menuView->frame()) + 10));
    setUpdateCount();
}

void StrategyHomeViewController::setUpdateCount()
{
    loadBubbleInfo();
    m_bubblesLoaded = true;
    if (!m_menuView)
        return;
    CGFloat s = scale();
    const Value& menus = bubbleDictionary()[std::to_string(strategyID())]["menu"];
    for (const auto& subview : m_menuView->subviews()) {
        auto button = std::dynamic_pointer_cast<UIButton>(subview);
        if (!button)
            continue;
        auto bubble = bubbleOfMenuButton(*button);
        if (!bubble)
            continue;
        // A menu without an entry, or a dictionary without this zone, counts as 0 and hides the
        // bubble, which also clears one shown before.
        long count = 0;
        if (menus.isArray()) {
            for (const Value& item : menus.asArray()) {
                if (item["id"].longValue() == bubble->tag())
                    count = item["count"].longValue();
            }
        }
        auto title = BubbleRequest::bubbleTitle(count);
        bubble->setHidden(!title);
        if (!title)
            continue;
        CGFloat width = (count >= 100 ? 34 : count >= 10 ? 30 : 22) * s;
        CGRect frame = bubble->frame();
        // The right edge stays at 100 whatever the width: at scale 1 a bubble starts at 78, 70 or
        // 66 for a count of one, two or more digits.
        bubble->setFrame(CGRectMake(100 - width, frame.origin.y, width, frame.size.height));
        bubble->setTitle_forState(*title, UIControlStateNormal);
        bubble->setTitle_forState(*title, UIControlStateDisabled);
        bubble->setBackgroundImage_forState(UIImage::imageNamed("bubble"), UIControlStateDisabled);
    }
}

// ---- The bar -----------------------------------------------------------------

std::shared_ptr<UIButton> StrategyHomeViewController::makeBarButton(const std::string& color, const std::string& title, const std::string& icon)
{
    // The frame and the icon's place are provisional; layOutBar sets both when it shows the
    // button. Normal and disabled look alike until showGiftAsked gives the ask button a grey one.
    // The caller adds the tap action.
    CGFloat s = scale();
    auto button = std::make_shared<UIButton>(CGRectMake(26 * s, 10 * s, 268 * s, 44 * s));
    button->setBackgroundImage_forState(solid(color), UIControlStateNormal);
    button->setBackgroundImage_forState(solid(color), UIControlStateDisabled);
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button->setCornerRadius(2);
    button->setClipsToBounds(true);
    auto iconView = std::make_shared<UIImageView>(CGRectMake(0, 3, 20 * s, 20 * s));
    iconView->setImage(UIImage::imageNamed(icon));
    button->addSubview(iconView);
    m_subscriptionView->addSubview(button);
    return button;
}

void StrategyHomeViewController::placeIcon(UIButton& button)
{
    // Derived from the button's width, so call it after a change of the frame. A width of 268 at
    // scale 1 puts the icon at x = 124, y = 3 to 23, and the title's area starts at 23. The
    // button's own imageView is passed over; the icon is a separate child.
    CGFloat s = scale();
    CGRect iconFrame = CGRectMake(button.frame().size.width / 2 - 10 * s, 3, 20 * s, 20 * s);
    for (const auto& subview : button.subviews()) {
        if (auto icon = std::dynamic_pointer_cast<UIImageView>(subview); icon && icon != button.imageView())
            icon->setFrame(iconFrame);
    }
    // The title goes under the icon, centred like it; centred in the whole
    // button it ran through the icon.
    button.setTitleEdgeInsets(UIEdgeInsetsMake(CGRectGetMaxY(iconFrame), 0, 0, 0));
}

void StrategyHomeViewController::setStrategyViewStyle()
{
    auto zone = strategyDetail();
    CGFloat s = scale();
    if (zone) {
        m_subcribeCountLabel->setText(Utility::subscribeCountStringWithCountForStrategy(zone->externalSub));
        m_rankingCountLabel->setText(std::to_string(zone->sort));
    }
    m_subscriptionBtn->setFrame(CGRectMake(26 * s, 10 * s, 268 * s, 44 * s));
    m_subscriptionBtn->setBackgroundImage_forState(solid("#ffb108"), UIControlStateNormal);
    m_subscriptionBtn->setBackgroundImage_forState(solid("#cc951a"), UIControlStateDisabled);
    m_subscriptionBtn->setCornerRadius(2);
    m_subscriptionBtn->setClipsToBounds(true);
    // The app and ask buttons are rebuilt on each call, so the old ones leave the bar first or
    // they would lie under the new ones.
    if (m_downLoadBestStrategyBtn)
        m_downLoadBestStrategyBtn->removeFromSuperview();
    bool installed = zone && isStrategyAppInstalled(*zone);
    m_downLoadBestStrategyBtn = makeBarButton("#52ca8d", installed ? "启动玄鉴宝典" : "下载玄鉴宝典", "btn_downLoad_icon");
    m_downLoadBestStrategyBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { downloadBestStrategy(); }, UIControlEventTouchUpInside);
    if (m_askGiftBtn) {
        m_askGiftBtn->removeFromSuperview();
        m_askGiftBtn.reset();
    }
    // The ask button exists just when there are no gifts; layOutBar reads its absence as having
    // gifts.
    if (giftListArray().empty()) {
        m_askGiftBtn = makeBarButton("#f06239", "求礼包", "gift_detail_button_icon_gift");
        m_askGiftBtn->setTitle_forState(std::string("求礼包"), UIControlStateDisabled);
        m_askGiftBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { askGift(); }, UIControlEventTouchUpInside);
        // The ask state may have answered before this button was made; the remembered flag greys
        // it now.
        if (m_isAskGift)
            showGiftAsked();
    }
    layOutBar();
}

void StrategyHomeViewController::layOutBar()
{
    auto zone = strategyDetail();
    CGFloat s = scale();
    CGFloat W = screenWidth();
    // At 320 points and scale 1, half is 147, so two buttons run from 10 to 157 and from 163 to
    // 310; third is about 97.7, so three buttons end at 315.
    CGFloat half = W / 2 - 13 * s;
    CGFloat third = W / 3 - 9 * s;
    bool withGifts = !m_askGiftBtn;
    CGFloat gap = withGifts ? 6 * s : 6;
    bool subscribed = zone && zone->isSubscribed();
    bool app = zone && zone->hasStrategyApp();
    auto& subscribe = *m_subscriptionBtn;
    auto& strategyApp = *m_downLoadBestStrategyBtn;
    auto place = [&](UIButton& button, CGFloat x, CGFloat width) {
        button.setHidden(false);
        button.setFrame(CGRectMake(x, 10 * s, width, 44 * s));
        placeIcon(button);
    };
    // Takes its x from the previous button's frame, so buttons have to be placed from left to
    // right.
    auto nextTo = [&](UIButton& previous, UIButton& button, CGFloat width) { place(button, CGRectGetMaxX(previous.frame()) + gap, width); };
    m_subscriptionView->setHidden(false);
    // With games switched off neither the app nor the ask button appears. The bar can then show
    // just the subscribe button, and only when isLocalAdHidden() is true; else it goes as a whole.
    if (!Config::enableGame()) {
        strategyApp.setHidden(true);
        if (m_askGiftBtn)
            m_askGiftBtn->setHidden(true);
        if (!Config::isLocalAdHidden()) {
            m_subscriptionView->setHidden(true);
            return;
        }
        subscribe.setHidden(subscribed);
        if (!subscribed)
            placeIcon(subscribe);
        return;
    }
    // Subscribed and no app leaves the ask button alone on the bar, or nothing at all when there
    // are gifts, and then the bar itself goes.
    if (subscribed && !app) {
        subscribe.setHidden(true);
        strategyApp.setHidden(true);
        if (withGifts)
            m_subscriptionView->setHidden(true);
        else
            place(*m_askGiftBtn, 26 * s, 269 * s);
        return;
    }
    if (subscribed) {
        subscribe.setHidden(true);
        if (withGifts) {
            place(strategyApp, 26 * s, 269 * s);
            return;
        }
        place(strategyApp, 10 * s, half);
        nextTo(strategyApp, *m_askGiftBtn, half);
        return;
    }
    // Not subscribed and no app: subscribe keeps the full width setStrategyViewStyle gave it, or
    // takes half beside the ask button.
    if (!app) {
        strategyApp.setHidden(true);
        if (withGifts) {
            subscribe.setHidden(false);
            placeIcon(subscribe);
            return;
        }
        place(subscribe, 10 * s, half);
        nextTo(subscribe, *m_askGiftBtn, half);
        return;
    }
    if (withGifts) {
        place(subscribe, 10 * s, half);
        nextTo(subscribe, strategyApp, half);
        return;
    }
    place(subscribe, 10 * s, third);
    nextTo(subscribe, strategyApp, third);
    nextTo(strategyApp, *m_askGiftBtn, third);
}

void StrategyHomeViewController::setTabbarHidden(bool hide)
{
    auto zone = strategyDetail();
    // This is the case in which layOutBar may have hidden the whole bar. With no ask button there
    // is nothing to slide, so it stops here.
    if (zone && zone->isSubscribed() && !zone->hasStrategyApp()) {
        if (!m_askGiftBtn)
            return;
        CGFloat s = scale();
        m_askGiftBtn->setFrame(CGRectMake(26 * s, 10 * s, 268 * s, 44 * s));
        placeIcon(*m_askGiftBtn);
    }
    CGFloat height = view()->bounds().size.height;
    CGFloat barHeight = m_subscriptionView->frame().size.height;
    CGRect frame = m_subscriptionView->frame();
    // Moves only from one of two resting places, so a repeated call does nothing. On a 568-point
    // view with a 64-point bar they are 504, shown, and 568, just below the edge.
    if (hide && frame.origin.y == height - barHeight) {
        frame.origin.y = height;
        UIView::animateWithDuration_animations(0.3, [this, frame] { m_subscriptionView->setFrame(frame); });
    } else if (!hide && frame.origin.y == height) {
        frame.origin.y = height - barHeight;
        UIView::animateWithDuration_animations(0.3, [this, frame] { m_subscriptionView->setFrame(frame); });
    }
}

void StrategyHomeViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    if (scrollView.contentSize().height > scrollView.frame().size.height - m_subscriptionView->frame().size.height)
        rememberedOffset() = scrollView.contentOffset().y;
}

void StrategyHomeViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    CGFloat H = scrollView.contentSize().height;
    CGFloat V = scrollView.frame().size.height;
    CGFloat y = scrollView.contentOffset().y;
    // Contents that fit above the bar leave it in place. With a view of 568 and a bar of 64 that
    // means a height up to 504.
    if (H <= V - m_subscriptionView->frame().size.height) {
        setTabbarHidden(false);
        return;
    }
    if (y < 0) {
        rememberedOffset() = 0;
        setTabbarHidden(false);
        return;
    }
    // The foot of the contents is in view: the bar moves off so that it does not cover the last
    // row. With H = 1000 and V = 568 this holds from y = 432.
    if (y > 0 && H - y <= V) {
        rememberedOffset() = H - y;
        setTabbarHidden(true);
        return;
    }
    if (y == 0)
        setTabbarHidden(true);
    CGFloat difference = y - rememberedOffset();
    rememberedOffset() = y;
    if (difference < 0)
        setTabbarHidden(true);
    else if (difference == 0)
        setTabbarHidden(false);
}

// ---- Actions ---------------------------------------------------------------------

void StrategyHomeViewController::subscriptionBtnOnClick()
{
    // Needs a loaded zone. The report and the notification come after subscribe() has succeeded,
    // so a refused tap is neither counted nor announced.
    auto zone = strategyDetail();
    if (!zone)
        return;
    setTabbarHidden(true);
    // A refused subscription (offline, or nothing changed) has had its own
    // message; the bar stays as it was.
    if (!zone->subscribe(true))
        return;
    if (Config::isLocalAdHidden())
        ToastPresenter::showMessage("订阅成功");
    else
        SubscribePrompt::showSubscribePrompt();
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(zone->gameCode), zone->name, true, "攻略详情页" + kindText());
    NSNotificationCenter::defaultCenter().postNotification("STRATEGY_SUBSCIBED_NOTIFICATION");
    CGFloat s = scale();
    if (!m_askGiftBtn) {
        m_downLoadBestStrategyBtn->setFrame(CGRectMake(26, 10, 269, 44));
        placeIcon(*m_downLoadBestStrategyBtn);
    } else {
        CGFloat half = screenWidth() / 2 - 13 * s;
        m_downLoadBestStrategyBtn->setFrame(CGRectMake(10 * s, 10 * s, half, 44 * s));
        m_askGiftBtn->setFrame(CGRectMake(CGRectGetMaxX(m_downLoadBestStrategyBtn->frame()) + 6, 10 * s, half, 44 * s));
        placeIcon(*m_downLoadBestStrategyBtn);
        placeIcon(*m_askGiftBtn);
    }
    m_subscriptionBtn->setHidden(true);
}

void StrategyHomeViewController::downloadBestStrategy()
{
    auto zone = strategyDetail();
    if (!zone)
        return;
    // Asked anew at the tap, not read from the title, so an app installed since the bar was drawn
    // is started. The two branches report different operations, and only the store path reports a
    // download.
    if (isStrategyAppInstalled(*zone)) {
        DataReporter::trackEventStrategyDownloadorOpenOperation("启动玄鉴宝典");
        UIApplication::sharedApplication().openURL(URL(zone->itunesPackageName));
        return;
    }
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(zone->itunesUrl);
    DataReporter::trackEventStrategyDownloadorOpenOperation("下载玄鉴宝典");
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(zone->gameCode), zone->name, true, "攻略详情页");
}

void StrategyHomeViewController::showGiftAsked()
{
    // The flag is set before the button is looked for, so an answer that comes too early is kept
    // for setStrategyViewStyle. Calling it twice changes nothing more.
    m_isAskGift = true;
    if (!m_askGiftBtn)
        return;
    m_askGiftBtn->setBackgroundImage_forState(solid("#d3d3d3"), UIControlStateDisabled);
    m_askGiftBtn->setTitle_forState(std::string(kAskedText), UIControlStateDisabled);
    m_askGiftBtn->setTitle_forState(std::string(kAskedText), UIControlStateNormal);
    m_askGiftBtn->setEnabled(false);
}

void StrategyHomeViewController::askGift()
{
    auto zone = strategyDetail();
    if (!zone || !m_askGiftBtn)
        return;
    DataReporter::trackEventAskStrategyOrGift_withGameName("攻略详情页求礼包", zone->name);
    // The button waits for the answer: only a taken ask turns it to "已求购".
    m_askGiftBtn->setEnabled(false);
    // Success runs showGiftAsked, which leaves the button disabled; a refusal or a failed request
    // enables it again for another try.
    makeRequest(m_askStrategyOrGiftRequest)->requestStrategyOrGift(*zone);
}

void StrategyHomeViewController::menuItem(long tag)
{
    long index = tag - kMenuTagBase;
    if (index < 0 || index >= static_cast<long>(m_menusListArray.size()))
        return;
    const auto& menu = m_menusListArray[static_cast<size_t>(index)];
    auto category = CategoryView::sharedCatagoryView();
    // The shared category view is given the zone's menus and the chosen one before the page opens,
    // with the ID set ahead of the refresh.
    category->setSelectedMenuID(menu->ID);
    category->refreshTableViewWithCategory(m_menusListArray);
    pushWithMenu(menu);
}

void StrategyHomeViewController::searchBtnOnClick()
{
    DataReporter::trackEventTapGoToSearchWithPageName("攻略详情页");
    auto search = std::make_shared<SearchResultViewController>();
    search->setSearchType(SearchTypes::Strategy);
    search->setGameCode(strategyDetail() ? strategyDetail()->gameCode : gameCode());
    pushScreen(search);
}

void StrategyHomeViewController::pushWithMenu(const std::shared_ptr<Menu>& menu)
{
    // The menu, its ID and its link are stored first, as pushWithTypt gets just the type. The
    // count is updated before leaving, and viewWillAppear reads the figures again on return.
    setMenu(menu);
    setMenuID(menu->ID);
    setUrlLink(menu->pageUrl);
    updatebubbleCountWithMenuID(menu->ID);
    pushWithTypt(menu->type);
}

void StrategyHomeViewController::updatebubbleCountWithMenuID(int64_t menuId)
{
    bubbleRequest()->updateBubbleCountWithStrategyID_menuID(strategyID(), menuId);
}
