/*
 * Drives a pager whose pages each hold one list, and keeps a strip of titles in step with it. The
 * pager asks columnView_cellForColumnAtIndex() for pages, which are reused by column and refilled
 * when their strategy type is out of date. A choice on the strip moves or reloads the pager, then
 * the list on screen is looked up again, told that it appears and refreshed; the end of a swipe
 * sets the strip's index from the scroll offset. When Config::isLocalAdHidden() holds, the pager
 * has one page, the strip is hidden and categories map to page 0.
 */
#include "Controller/Strategy/StrategyListViewController.h"

#include "Controller/Strategy/StrategyAllTableView.h"
#include "Controller/Strategy/StrategyBestTableView.h"
#include "Controller/Strategy/StrategyRecommendTableView.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

#include <cmath>

namespace {

// Indexed by column number, which is also the list's strategyCategory. With one identifier per
// column, a reused page already holds the kind of list that column needs.
const char* const kIdentifiers[] = { "Cell_Recommend", "Cell_Rank", "Cell_All" };

std::shared_ptr<StrategyBaseTableView> makeColumn(long index, const CGRect& frame)
{
    switch (index) {
    case 0:
        return std::make_shared<StrategyRecommendTableView>(frame);
    case 1:
        return std::make_shared<StrategyBestTableView>(frame);
    default:
        return std::make_shared<StrategyAllTableView>(frame);
    }
}

// Relies on the list being the page's first subview, as columnView_cellForColumnAtIndex() adds it.
// An empty page, or one whose first subview is something else, gives null.
std::shared_ptr<StrategyBaseTableView> listOfPage(const AHColumnViewCell& page)
{
    return page.subviews().empty() ? nullptr : std::dynamic_pointer_cast<StrategyBaseTableView>(page.subviews().front());
}

// The pager's page of a category: in the one-column mode the one page holds
// the all list, whichever category is asked for.
long pageOfCategory(long category)
{
    return Config::isLocalAdHidden() ? 0 : category;
}

} // namespace

StrategyListViewController::StrategyListViewController()
    : UIViewController("StrategyListViewController")
{
}

void StrategyListViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void StrategyListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<StrategyListViewController>(sharedController());
    CGRect bounds = view()->bounds();
    // The pager starts below the strip: in a view 600 high it gets y 32 and height 568. The
    // one-column branch further down moves it to y 0 and gives it all 600.
    m_horizontalTableView = std::make_shared<AHColumnView>(CGRectMake(0, kStripHeight, bounds.size.width, bounds.size.height - kStripHeight));
    m_horizontalTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_horizontalTableView);
    m_refreshSubscribeState = false;
    m_horizontalTableView->setDelegate(self);
    m_horizontalTableView->setColumnViewDelegate(self);
    m_horizontalTableView->setColumnViewDataSource(self);
    m_horizontalTableView->reloadColumnAtIndex(pageOfCategory(m_defaultSelectIndex));
    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kStripHeight));
    m_segmentedControl->setDelegate(self);
    m_segmentedControl->setNoBorder(true);
    m_segmentedControl->setTitleNormalColor(colorWithHexString("5d5d5d").value_or(UIColor::darkGrayColor()));
    m_segmentedControl->setTitleSelectedColor(colorWithHexString("ff9308").value_or(UIColor::orangeColor()));
    view()->addSubview(m_segmentedControl);
    if (Config::isLocalAdHidden()) {
        m_segmentedControl->setHidden(true);
        CGRect frame = m_horizontalTableView->frame();
        m_horizontalTableView->setFrame(CGRectMake(0, 0, frame.size.width, bounds.size.height));
    } else {
        m_segmentedControl->setSegmentedItemTitles(Array { Value("推荐"), Value("玄鉴宝典"), Value("全部") });
    }
    m_segmentedControl->setSelectedSegmentIndex(m_defaultSelectIndex);
}

void StrategyListViewController::showStrategyAtCategory(int32_t category)
{
    // Neither the strip nor the pager exists before the view is loaded, so the category is only
    // stored; viewDidLoad() uses it for the first page and the first selection.
    if (!isViewLoaded()) {
        m_defaultSelectIndex = category;
        return;
    }
    // Must be set before the selection changes: segmentedControl_didSelectedItemAtIndex() reads it
    // to reload a page that is already in place, where no scrolling would bring fresh cells.
    m_refreshSubscribeState = true;
    m_segmentedControl->setSelectedSegmentIndex(category);
}

long StrategyListViewController::columnOnScreen()
{
    CGFloat width = view()->bounds().size.width;
    // The cast drops the fraction, so the page counts from its left edge: at width 320 an offset
    // of 639 gives 1 and 640 gives 2. A view without width gives 0 rather than a division by zero.
    return width > 0 ? static_cast<long>(m_horizontalTableView->contentOffset().x / width) : 0;
}

std::shared_ptr<StrategyBaseTableView> StrategyListViewController::currentStrategyTableView()
{
    // The list is looked up once and then kept until the strip's handler drops it. Null means the
    // pager has no page there yet, so callers must check.
    if (!m_currentStrategyTableView && m_horizontalTableView) {
        if (auto page = m_horizontalTableView->viewForItemAtIndex(static_cast<unsigned long>(columnOnScreen())))
            m_currentStrategyTableView = listOfPage(*page);
    }
    return m_currentStrategyTableView;
}

void StrategyListViewController::autoRefresh()
{
    if (auto list = currentStrategyTableView())
        list->autoRefresh();
}

void StrategyListViewController::clearMemory()
{
    auto current = currentStrategyTableView();
    for (long column = 0; column < 3; ++column) {
        // The list on screen is left out of the walk over the parked pages and is cleared last.
        if (current && current->strategyCategory() == column)
            continue;
        auto parked = m_horizontalTableView->dequeueReusableCellWithIdentifier(kIdentifiers[column]);
        if (!parked)
            break;
        if (auto list = listOfPage(*parked))
            list->clearMemory();
    }
    if (current)
        current->clearMemory();
}

void StrategyListViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    // This has to come before the pager moves and the cached list is replaced, while
    // currentStrategyTableView() can still return the list being left.
    if (auto list = currentStrategyTableView())
        list->viewWillDisappearForDataReporter();
    CGFloat width = view()->bounds().size.width;
    long shownPage = pageOfCategory(index);
    // With width 320, category 2 stands at offset 640. If the pager is already there, only a
    // pending request from showStrategyAtCategory() causes a reload, and the flag is cleared so
    // that it happens once. In the one-column mode each category compares with offset 0.
    if (m_horizontalTableView->contentOffset().x == shownPage * width) {
        if (m_refreshSubscribeState) {
            m_refreshSubscribeState = false;
            m_horizontalTableView->reloadData();
        }
    } else {
        m_horizontalTableView->reloadColumnAtIndex(shownPage);
    }
    // Dropped before the lookup, so that a page the pager can't supply yet leaves null, and a
    // later currentStrategyTableView() tries again, instead of returning the list just left.
    m_currentStrategyTableView.reset();
    if (auto page = m_horizontalTableView->viewForItemAtIndex(static_cast<unsigned long>(columnOnScreen())))
        m_currentStrategyTableView = listOfPage(*page);
    if (auto list = m_currentStrategyTableView) {
        list->viewWillAppearForDataReporter();
        list->autoRefresh();
    }
    // Each strategy type remembers its own choice. The category is stored, not the page, so it
    // isn't flattened to 0 in the one-column mode.
    if (m_strategyType == 1)
        m_phoneLastIndex = index;
    else
        m_pcLastIndex = index;
}

long StrategyListViewController::numberOfColumns(AHColumnView&)
{
    return Config::isLocalAdHidden() ? 1 : 3;
}

double StrategyListViewController::widthForColumn(AHColumnView&)
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<AHColumnViewCell> StrategyListViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    // In the one-column mode the only column is the all list.
    long column = Config::isLocalAdHidden() ? 2 : std::clamp(index, 0L, 2L);
    auto page = pager.dequeueReusableCellWithIdentifier(kIdentifiers[column]);
    std::shared_ptr<StrategyBaseTableView> list = page ? listOfPage(*page) : nullptr;
    // A parked page that has lost its list is treated like no page at all, and both are built
    // anew.
    if (!page || !list) {
        page = std::make_shared<AHColumnViewCell>(kIdentifiers[column]);
        page->setDelegate(std::dynamic_pointer_cast<AHColumnViewCellDelegate>(sharedController()));
        page->setBackgroundColor(UIColor::clearColor());
        page->setFrame(CGRectMake(0, 0, widthForColumn(pager), pager.bounds().size.height));
        list = makeColumn(column, page->bounds());
        // clearMemory() compares this category with its column numbers, so it must stay the column
        // and not the pager's index: the single page of the one-column mode has index 0 but
        // category 2.
        list->setStrategyCategory(static_cast<int32_t>(column));
        list->setUp();
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        page->addSubview(list);
    }
    // A list that already has the right type keeps its data and only redraws its rows. After
    // setStrategyType() on the controller, the types differ and the list is switched and filled
    // from its cache.
    if (list->strategyType() == m_strategyType) {
        list->contentTableView()->reloadData();
    } else {
        list->setStrategyType(m_strategyType);
        list->loadCacheStrategy();
    }
    list->contentTableView()->showLoading();
    return page;
}

void StrategyListViewController::prepareForReuse(AHColumnViewCell& page)
{
    // A page about to be reused gives up its running request.
    if (auto list = listOfPage(page))
        list->cancelRequest();
}

void StrategyListViewController::scrollViewDidEndDecelerating(UIScrollView&)
{
    // After a swipe the strip follows the pager: coming to rest at offset 320 with width 320
    // selects index 1.
    m_segmentedControl->setSelectedSegmentIndex(columnOnScreen());
}
