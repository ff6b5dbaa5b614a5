/*
 * Gives the strategy screens a common title, navigation bar and menu routing. pushWithTypt() takes
 * a menu type and opens the matching screen or action, using the zone and menu fields held here,
 * so these must be set for the chosen entry before the call. The strategy app takes a detour if it
 * is not installed: an alert offers it, and the choice comes back through
 * alertView_didDismissWithButtonIndex(). The menu watch is started when the screen appears and
 * stopped when it disappears.
 */
#include "Controller/Strategy/StrategyBaseViewController.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Controller/Strategy/CategoryView.h"
#include "Controller/Strategy/PopGameNewsListViewController.h"
#include "Controller/Strategy/PopGameVideoListViewController.h"
#include "Controller/Strategy/StrategyCMSImageViewController.h"
#include "Controller/Strategy/StrategyGridViewController.h"
#include "Controller/Strategy/StrategyLiveViewController.h"
#include "Model/Strategy/Menu.h"
#include "Model/Video/Column.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/LoadingView.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Utility.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/OperationLog.h"

namespace {

constexpr const char* kLoadingMessage = "精彩内容加载中～";
// The tag of the strategy app's offer, the one alert the screen answers.
constexpr long kStrategyAppOfferTag = 100;

bool openAddress(const std::string& address)
{
    // An address that is no valid URL gives false without reaching openURL().
    URL url(address);
    return url.isValid() && UIApplication::sharedApplication().openURL(url);
}

} // namespace

StrategyBaseViewController::StrategyBaseViewController(std::string nibName)
    : BaseUIViewController(std::move(nibName))
{
}

// The test is whether the system can open itunesPackageName as a URL; a value that is no valid URL
// counts as not installed.
bool StrategyBaseViewController::isStrategyAppInstalled(const StrategyDetailInfo& zone)
{
    URL url(zone.itunesPackageName);
    return url.isValid() && UIApplication::sharedApplication().canOpenURL(url);
}

void StrategyBaseViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    // A title set from outside wins over the zone's name. With neither, the title view is left
    // alone.
    if (!m_titleString.empty())
        showTitle(m_titleString);
    else if (m_strategyDetail)
        showTitle(m_strategyDetail->name);
}

void StrategyBaseViewController::showTitle(const std::string& title)
{
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(title));
}

void StrategyBaseViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&StrategyBaseViewController::navigationBackItemPressed)));
    // A screen not marked as pushed from a strategy gets nullptr, which also takes away a button
    // set earlier.
    navigationItem()->setRightBarButtonItem(m_isPushFromStrategy ? GiftMenuItems::categoryItem(whileAlive(&StrategyBaseViewController::openCategory)) : nullptr);
    m_menuWatch.start();
}

void StrategyBaseViewController::openCategory()
{
    CategoryView::openCategory(*view(), m_menuWatch);
}

void StrategyBaseViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    m_menuWatch.stop();
}

void StrategyBaseViewController::navigationBackItemPressed()
{
    // Closed before the pop, since the category view was opened on this screen's view.
    CategoryView::closeIfOpen();
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

const std::shared_ptr<BubbleRequest>& StrategyBaseViewController::bubbleRequest()
{
    if (!m_bubbleRequest)
        m_bubbleRequest = std::make_shared<BubbleRequest>();
    return m_bubbleRequest;
}

void StrategyBaseViewController::loadBubbleInfo()
{
    auto cached = bubbleRequest()->getCachedStrategyBubble();
    // With nothing in the cache the field becomes null, so bubble info from an earlier call does
    // not linger.
    m_bubbleDictionary = cached ? *cached : Value::null();
}

const std::shared_ptr<LoadingView>& StrategyBaseViewController::loadingView()
{
    if (!m_loadingView) {
        // Takes the view's bounds at the first call; the flexible mask set below lets it follow
        // later size changes.
        m_loadingView = std::make_shared<LoadingView>(view()->bounds());
        // The cast gives null unless the concrete screen is a LoadingViewDelegate.
        m_loadingView->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedController()));
        m_loadingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    return m_loadingView;
}

void StrategyBaseViewController::pushScreen(const std::shared_ptr<UIViewController>& screen)
{
    // Without a navigation controller nothing is shown and the new screen is let go.
    if (navigationController())
        navigationController()->pushViewController_animated(screen, true);
}

void StrategyBaseViewController::pushInZone(const std::shared_ptr<StrategyBaseViewController>& screen)
{
    // The fields are set before the push, so that viewDidLoad() of the new screen finds its title
    // and zone.
    screen->setIsPushFromStrategy(true);
    screen->setTitleString(m_menu ? m_menu->name : "");
    screen->setStrategyID(m_strategyID);
    screen->setMenuID(m_menuID);
    screen->setStrategyDetail(m_strategyDetail);
    // The detail's game code has precedence; m_gameCode serves when no detail is held.
    screen->setGameCode(m_strategyDetail ? m_strategyDetail->gameCode : m_gameCode);
    pushScreen(screen);
}

// Works for a page type that has the setters used here; another type fails to compile. The
// strategy ID travels as the columnId of a Column made for the purpose, in place of the zone's
// detail that pushInZone() hands over.
template<typename ListPage>
void StrategyBaseViewController::pushMenuList(const std::shared_ptr<ListPage>& list)
{
    auto zone = std::make_shared<Column>();
    zone->columnId = m_strategyID;
    list->setGame(zone);
    list->setMenuId(m_menuID);
    list->setListRequestSoucre(3);
    list->setIsPushFromStrategy(true);
    list->setTitleString(m_menu ? m_menu->name : "");
    pushScreen(list);
}

void StrategyBaseViewController::pushWithTypt(int32_t type)
{
    switch (type) {
    case Menu::kNews:
        pushMenuList(std::make_shared<PopGameNewsListViewController>());
        return;
    case Menu::kVideos:
        pushMenuList(std::make_shared<PopGameVideoListViewController>());
        return;
    case Menu::kSubMenus: {
        auto grid = std::make_shared<StrategyGridViewController>();
        // The grid gets this menu's ID as its parent, besides the same ID set as its own menu in
        // pushInZone().
        grid->setSuperMenuID(m_menuID);
        pushInZone(grid);
        return;
    }
    case Menu::kWebPage: {
        auto page = std::make_shared<ActivityViewController>();
        // The address comes from m_urlLink but the title from m_menu, so both have to belong to
        // the same entry.
        page->setActivityURL(m_urlLink);
        page->setTitle(m_menu ? m_menu->name : "");
        page->setMessage(kLoadingMessage);
        pushScreen(page);
        return;
    }
    case Menu::kPictures:
        pushInZone(std::make_shared<StrategyCMSImageViewController>());
        return;
    case Menu::kStrategyApp:
        openStrategyAppOrOffer();
        return;
    case Menu::kLives:
        pushInZone(std::make_shared<StrategyLiveViewController>());
        return;
    case Menu::kGifts:
        openGifts();
        return;
    case Menu::kGameDownload:
        openGameDownload();
        return;
    // An unknown type does nothing, so a new menu kind needs a case here before it can open
    // anything.
    default:
        return;
    }
}

void StrategyBaseViewController::openStrategyAppOrOffer()
{
    // Without a detail the app counts as not installed and the offer is shown.
    if (m_strategyDetail && isStrategyAppInstalled(*m_strategyDetail)) {
        if (m_menu)
            openAddress(m_menu->apkUrl);
        return;
    }
    // The offer has no title of its own: the screen answers it.
    auto self = std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController());
    m_strategyAppOffer = AlertView::create("", "使用该功能需要下载玄鉴宝典,是否立即下载", self, "否", "是");
    // Set before the alert is shown, because the dismissal handler ignores alerts with another
    // tag.
    m_strategyAppOffer->setTag(kStrategyAppOfferTag);
    m_strategyAppOffer->show();
}

void StrategyBaseViewController::alertView_didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex)
{
    if (alert.tag() != kStrategyAppOfferTag)
        return;
    std::string name = m_strategyDetail ? m_strategyDetail->name : "";
    // Button 0 is "否", the first button title given to the alert; any other index counts as
    // consent.
    if (buttonIndex == 0) {
        DataReporter::trackEventStrategyDownloadWithStrategyName_withoperation(name, "取消");
        return;
    }
    DataReporter::trackEventStrategyDownloadWithStrategyName_withoperation(name, "确定");
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_strategyDetail ? m_strategyDetail->itunesUrl : "");
}

void StrategyBaseViewController::openGifts()
{
    // One gift opens its own page, two or more open the list, and none opens nothing. The list
    // also needs the detail for the game's code and type, so without a detail it stays closed.
    if (m_giftListArray.size() == 1) {
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGift(m_giftListArray.front());
        pushScreen(detail);
        return;
    }
    if (m_giftListArray.size() < 2 || !m_strategyDetail)
        return;
    auto gifts = std::make_shared<PopGameGiftListViewController>();
    gifts->setIsPushFromStrategy(true);
    gifts->setGameCode(m_strategyDetail->gameCode);
    // The gift service counts game kinds the other way round.
    gifts->setGameType(m_strategyDetail->type == 1 ? 2 : 1);
    pushScreen(gifts);
}

void StrategyBaseViewController::openGameDownload()
{
    // The code falls back to m_gameCode when there is no detail, while the name has no fallback
    // and is reported empty.
    std::string code = std::to_string(m_strategyDetail ? m_strategyDetail->gameCode : m_gameCode);
    std::string name = m_strategyDetail ? m_strategyDetail->name : "";
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, name, true, "攻略详情页");
    OperationLog::reportGameDownloadWithGamename_withGamecode(name, code);
    // Comes after both reports, so the download is counted whatever the user then does on the
    // store page.
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_menu ? m_menu->apkUrl : "");
}
