/*
 * Wraps a HotTableView in a page and decides when its videos are old enough to load again. Loading
 * sets up the table and fills it from the cache if a game is set; each appearance and each return
 * to the foreground then go through refreshVideos(), which compares the last load time with the
 * interval. The page name for reporting is read from the title view, so the title has to be in
 * place before a report is sent. Which buttons appear, and whether the menu watch runs, depends on
 * how the page was opened.
 */
#include "Controller/Strategy/PopGameVideoListViewController.h"

#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Strategy/CategoryView.h"
#include "Controller/Video/HotTableView.h"
#include "Model/Video/Column.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <cmath>

PopGameVideoListViewController::PopGameVideoListViewController()
    : BaseUIViewController("PopGameVideoListViewController")
{
}

std::string PopGameVideoListViewController::pageName()
{
    // The cast gives null when there is no title view or it is not a label, and the name then ends
    // after the slash.
    auto* label = dynamic_cast<UILabel*>(navigationItem()->titleView().get());
    return "游戏二级表/" + (label ? label->text() : std::string());
}

void PopGameVideoListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_videoTableView = std::make_shared<HotTableView>();
    m_videoTableView->setIsControlTabbar(false);
    m_videoTableView->setSource(m_listRequestSoucre);
    m_videoTableView->setBackgroundColor(UIColor::clearColor());
    m_videoTableView->loadSubviewWithFrame(view()->bounds());
    m_videoTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Ties the table's refresh id to the game's column, so that games do not share one; without a
    // game the id is "0".
    m_videoTableView->contentTableView()->setTableRefreshID(std::to_string(m_game ? m_game->columnId : 0));
    m_videoTableView->setMenuId(static_cast<int32_t>(m_menuId));
    if (m_game)
        m_videoTableView->loadCacheVideosWithColumn(m_game);
    m_videoTableView->contentTableView()->showLoading();
    view()->addSubview(m_videoTableView);
}

void PopGameVideoListViewController::viewWillAppear(bool animated)
{
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&PopGameVideoListViewController::navigationBackItemPressed)));
    auto more = GiftMenuItems::moreItem(24, whileAlive(&PopGameVideoListViewController::returnBackItemPressed));
    if (m_isPushFromStrategy)
        navigationItem()->setRightBarButtonItems({ more, GiftMenuItems::categoryItem(whileAlive(&PopGameVideoListViewController::openCategory)) });
    else
        navigationItem()->setRightBarButtonItem(m_isShowHomepage ? more : nullptr);
    // Covers both ways of opening that show the "more" button. viewWillDisappear tests the same
    // condition to stop the watch, so the flags must hold still while the page is showing.
    if (watchesMenu())
        m_menuWatch.start();
    // An empty title leaves the present title view alone. This comes before the page start report,
    // because pageName() reads its text from that view.
    if (!m_titleString.empty())
        navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_titleString));
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(pageName());
    refreshVideos();
}

void PopGameVideoListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (watchesMenu())
        m_menuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(pageName());
}

void PopGameVideoListViewController::navigationBackItemPressed()
{
    CategoryView::closeIfOpen();
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void PopGameVideoListViewController::refreshAfterEnterForeground()
{
    refreshVideos();
}

void PopGameVideoListViewController::refreshVideos()
{
    // The column id is part of the key for the last load time, so without a game there is nothing
    // to look up or refresh.
    if (!m_game || !m_videoTableView)
        return;
    // A column with no recorded load gets Date(0), far enough in the past to count as out of date.
    auto loaded = Config::lastRefreshDateForKey(HotTableView::refreshTimeKeyForColumnID(m_game->columnId)).value_or(Date(0));
    // The interval to a past date is negative, hence the absolute value. The cast drops the
    // fraction: 1800.9 seconds becomes 1800 and still counts as fresh, while 1801 does not.
    auto age = static_cast<long>(std::fabs(loaded.timeIntervalSinceNow()));
    // Videos in either array are enough. A load 600 seconds old is kept if one of them has
    // entries, but refreshed if both are empty.
    bool holdsVideos = !m_videoTableView->bigPicVideoArray().empty() || !m_videoTableView->currentChannelVideoArray().empty();
    if (age <= kRefreshInterval && holdsVideos)
        return;
    // Requests still running under this key are cancelled first, so that an earlier one does not
    // compete with the refresh about to start.
    ProtocolHelper::cancelSameKeyRequestsWithKey(kVideoListRequestKey);
    m_videoTableView->startRefresh();
}

void PopGameVideoListViewController::returnBackItemPressed()
{
    // Closes the category view before the home menu is toggled, since both work with the same menu
    // watch.
    CategoryView::closeShared(true);
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

void PopGameVideoListViewController::openCategory()
{
    CategoryView::openCategory(*view(), m_menuWatch);
}
