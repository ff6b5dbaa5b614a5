/*
 * Builds a page with a tab bar over a horizontal pager and keeps the two in step. A finished swipe
 * selects the matching tab, and the bar's selection callback reloads the chosen column when the
 * pager is not already at it, then reports the change of page to analytics. Each column holds one
 * ServerListView, which gets its list type and its upcoming or past mode before it is told to
 * refresh. Column 0 stands for today or upcoming and column 1 for past, and the bar and pager
 * exist only once viewDidLoad has run.
 */
#include "Controller/Game/ScheduleListViewController.h"

#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/ServerColumnControl.h"
#include "Controller/Game/ServerListView.h"
#include "Model/Game/QGGameDetail.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

#include <cmath>

namespace {

constexpr const char* kPageIdentifier = "Cell";
// Sets the bar's height and, with it, the pager's top and height, so the two stay flush when it
// changes.
constexpr double kBarHeight = 35;

} // namespace

ScheduleListViewController::ScheduleListViewController(std::string nibName, long cellType, const char* todayName, const char* pastName)
    : BaseUIViewController(std::move(nibName))
    , m_cellType(cellType)
    , m_todayName(todayName)
    , m_pastName(pastName)
{
}

void ScheduleListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void ScheduleListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    CGRect screen = UIScreen::mainScreen().bounds();
    auto self = std::dynamic_pointer_cast<ScheduleListViewController>(sharedController());
    // On a screen 568 high the pager gets 568 - 20 - 44 - 35 = 469 points.
    m_horizontalTableView = std::make_shared<AHColumnView>(CGRectMake(0, kBarHeight, screen.size.width, screen.size.height - 20 - 44 - kBarHeight));
    m_horizontalTableView->setDelegate(self);
    m_horizontalTableView->setColumnViewDelegate(self);
    m_horizontalTableView->setColumnViewDataSource(self);
    m_horizontalTableView->setScrollEnabled(true);
    m_horizontalTableView->setPagingEnabled(true);
    m_horizontalTableView->setBounces(false);
    m_horizontalTableView->setShowsHorizontalScrollIndicator(false);
    m_horizontalTableView->setShowsVerticalScrollIndicator(false);
    m_horizontalTableView->setBackgroundColor(UIColor::clearColor());
    m_horizontalTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_horizontalTableView);

    m_columnBar = ServerColumnControl::loadFromXib();
    m_columnBar->setHidden(false);
    m_columnBar->setFrame(CGRectMake(0, 0, screen.size.width, kBarHeight));
    m_columnBar->setDelegate(self);
    // The order fixes the meaning of a column index: columnName and the cell builder take 0 as
    // today's column and anything else as past.
    m_columnBar->setColumns(Array { Value::dictionary({ { "name", m_todayName } }), Value::dictionary({ { "name", m_pastName } }) });
    // Set before the first selection, because the selection callback reports the end of the page
    // held here. That callback also reads the pager without a null check, so the pager has to be
    // built before the bar gets its delegate.
    m_lastSelectedConlumn = 0;
    m_columnBar->selectItemAtIndex(0);
    view()->addSubview(m_columnBar);
}

std::string ScheduleListViewController::columnName(long column) const
{
    return column == 0 ? m_todayName : m_pastName;
}

std::string ScheduleListViewController::pageName(long column) const
{
    return "开服开测表/" + columnName(column);
}

void ScheduleListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // The bar's index picks the page, so coming back to the screen reports the tab that was left;
    // an index other than 0 counts as the past column.
    DataReporter::trackEventPageStartWithPageName(pageName(m_columnBar->selectIndex() == 0 ? 0 : 1));
}

void ScheduleListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(pageName(m_columnBar->selectIndex() == 0 ? 0 : 1));
}

long ScheduleListViewController::numberOfColumns(AHColumnView&)
{
    return 2;
}

double ScheduleListViewController::widthForColumn(AHColumnView&)
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<AHColumnViewCell> ScheduleListViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    auto page = pager.dequeueReusableCellWithIdentifier(kPageIdentifier);
    std::shared_ptr<ServerListView> list;
    if (page && !page->subviews().empty())
        list = std::dynamic_pointer_cast<ServerListView>(page->subviews().front());
    // A page without a list as its first subview is replaced by a fresh one; a reused page keeps
    // its list and wiring.
    if (!list) {
        page = std::make_shared<AHColumnViewCell>(kPageIdentifier);
        page->setDelegate(std::dynamic_pointer_cast<AHColumnViewCellDelegate>(sharedController()));
        list = ServerListView::create();
        list->setDelegate(std::dynamic_pointer_cast<ServerListViewDelegate>(sharedController()));
        list->setBackgroundColor(UIColor::clearColor());
        list->loadSubviewWithFrame(page->bounds());
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        page->addSubview(list);
        list->gameListTableView()->reloadData();
    }
    // A reused list may have served the other column, so its type and mode are set before it
    // refreshes, and old rows and running requests are dropped first.
    list->setCellType(m_cellType);
    list->setOpenType(index == 0 ? ServerListView::kUpcoming : ServerListView::kPast);
    list->cancelLoadingList();
    list->gameListTableView()->startRefreshing();
    list->gameListTableView()->setContentOffset(CGPointZero);
    return page;
}

std::shared_ptr<ServerListView> ScheduleListViewController::listAtColumn(long column) const
{
    auto page = m_horizontalTableView ? m_horizontalTableView->viewForItemAtIndex(static_cast<unsigned long>(column)) : nullptr;
    if (!page || page->subviews().empty())
        return nullptr;
    return std::dynamic_pointer_cast<ServerListView>(page->subviews().front());
}

void ScheduleListViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const Array&)
{
    double width = m_horizontalTableView->frame().size.width;
    // With a width of 320, an offset of 320 gives 1. After a swipe the pager already stands at the
    // new column, so the reload is skipped; a width of 0 counts as column 0.
    long shown = width > 0 ? static_cast<long>(std::trunc(m_horizontalTableView->contentOffset().x / width)) : 0;
    if (shown != index)
        m_horizontalTableView->reloadColumnAtIndex(index);
    // The old page is closed before the new one is opened, and the field moves on last, since it
    // still names the page to close.
    DataReporter::trackEventPageEndWithPageName(pageName(m_lastSelectedConlumn));
    DataReporter::trackEventPageStartWithPageName(pageName(index));
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "开服开测", "_" + columnName(index));
    m_lastSelectedConlumn = index;
}

void ScheduleListViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    double width = scrollView.bounds().size.width;
    if (width > 0)
        m_columnBar->selectItemAtIndex(static_cast<long>(std::trunc(scrollView.contentOffset().x / width)));
}

void ScheduleListViewController::gameSelected_atIndex(const std::shared_ptr<QGGameDetail>& game, long)
{
    if (game && navigationController())
        navigationController()->pushViewController_animated(QGGameDetailViewController::make(game->gameID), true);
}
