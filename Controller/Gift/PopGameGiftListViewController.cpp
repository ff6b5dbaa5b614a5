/*
 * Shows the gifts of one game, first from the list's cache and then refreshed on each appearance
 * and on refreshAfterEnterForeground. The game code is copied to the list in viewDidLoad, so it
 * must be set before the view loads, whereas the game type is read whenever the list asks. Two
 * flags, set by whoever opens the screen, decide the right-hand buttons and whether the menu watch
 * runs. The category panel and the pop-up menu share that watch.
 */
#include "Controller/Gift/PopGameGiftListViewController.h"

#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListView.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Strategy/CategoryView.h"
#include "foundation/Utility.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {

constexpr const char* kPageName = "礼包列表页";

} // namespace

PopGameGiftListViewController::PopGameGiftListViewController()
    : BaseUIViewController("PopGameGiftListViewController")
{
}

void PopGameGiftListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::colorWithWhite_alpha(245 / 255.0, 1));
    setView(root);
}

void PopGameGiftListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<PopGameGiftListViewController>(sharedController());
    m_listView = GiftListView::create();
    m_listView->setDelegate(self);
    m_listView->setIsControlTabbar(false);
    m_listView->setCellType(GiftListView::kOneGame);
    // The code narrows from 64 to 32 bits, so only values in the int32_t range reach the list
    // unchanged.
    m_listView->setGameCode(static_cast<int32_t>(m_gameCode));
    m_listView->setBackgroundColor(UIColor::clearColor());
    m_listView->loadSubviewWithFrame(view()->bounds());
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_listView);
    // The cache is read after loadSubviewWithFrame has set up the list; the refresh follows in
    // viewWillAppear.
    m_listView->getGiftListCache();
}

void PopGameGiftListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&PopGameGiftListViewController::navigationBackItemPressed)));
    // Opened from strategy, the screen gets both the more and the category button, even if the
    // homepage flag is set too. With only the homepage flag it gets more alone, and with neither
    // the right side is cleared.
    if (showsMenu()) {
        auto more = GiftMenuItems::moreItem(24, whileAlive(&PopGameGiftListViewController::returnBackItemPressed));
        if (m_isPushFromStrategy)
            navigationItem()->setRightBarButtonItems({ more, GiftMenuItems::categoryItem(whileAlive(&PopGameGiftListViewController::openCategory)) });
        else
            navigationItem()->setRightBarButtonItem(more);
        m_menuWatch.start();
    } else {
        navigationItem()->setRightBarButtonItem(nullptr);
    }
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("礼包"));
    m_listView->autoRefreshList();
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void PopGameGiftListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // Mirrors the condition in viewWillAppear, so the flags must not change while the screen is
    // showing, or start and stop would not pair up.
    if (showsMenu())
        m_menuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void PopGameGiftListViewController::refreshAfterEnterForeground()
{
    // Needs the list from viewDidLoad, so the view must be loaded before this is called.
    m_listView->autoRefreshList();
}

void PopGameGiftListViewController::returnBackItemPressed()
{
    // The category panel is closed before the menu is toggled, so the two do not stand open
    // together.
    CategoryView::closeShared(true);
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

void PopGameGiftListViewController::openCategory()
{
    CategoryView::openCategory(*view(), m_menuWatch);
}

void PopGameGiftListViewController::navigationBackItemPressed()
{
    // The panel is reached through static calls and not held by this controller, so it is closed
    // explicitly before going back.
    CategoryView::closeIfOpen();
    back();
}

std::optional<std::string> PopGameGiftListViewController::interfaceStringForGiftListView(GiftListView&)
{
    // No interface name is given, unlike MyGiftListViewController's "mygift"; this list is set up
    // by its cell type and game code.
    return std::nullopt;
}

int64_t PopGameGiftListViewController::gameTypeForGiftListView(GiftListView&)
{
    return m_gameType;
}

void PopGameGiftListViewController::giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long)
{
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGift(gift);
    if (navigationController())
        navigationController()->pushViewController_animated(detail, true);
}
