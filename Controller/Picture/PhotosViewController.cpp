/*
 * Joins a bar of section names to a horizontal pager with one group list per page and keeps both
 * on the same section. Sections come from the caches first and from the network later;
 * takeSections turns them into columns, and refreshColumn_isFromCache gives them to the bar and
 * the pager. A selection ends in didSelectedItemAtIndex_inSubscribedColumns, which sets
 * m_clickedColumn and lets that page's list refresh. m_curTableView remembers the list of the page
 * at rest and has to be reset when the page changes, because curTableView searches only while it
 * is null.
 */
#include "Controller/Picture/PhotosViewController.h"

#include "Model/Picture/Section.h"
#include "Model/Picture/SectionList.h"
#include "Model/Video/Column.h"
#include "Protocol/Picture/SectionListRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <cmath>

namespace {

constexpr const char* kCellIdentifier = "PhotosTableViewCell";

// Gives a section the Column type that the bar and the lists work with. Only the id and the name
// are carried over.
std::shared_ptr<Column> columnOf(const Section& section)
{
    auto column = std::make_shared<Column>();
    column->columnId = section.ID;
    column->name = section.title;
    return column;
}

}

PhotosViewController::PhotosViewController()
    : BaseUIViewController("PhotosViewController")
{
}

PhotosViewController::~PhotosViewController()
{
    // The request is made in viewDidLoad, so a screen that was never loaded has none.
    if (m_request)
        m_request->delegate.reset();
}

std::shared_ptr<PhotosViewController> PhotosViewController::self()
{
    return std::dynamic_pointer_cast<PhotosViewController>(sharedController());
}

void PhotosViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void PhotosViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto me = self();
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&PhotosViewController::back)));
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Weak, because the notification centre keeps the observer block, and a strong pointer in it
    // would hold this screen alive for as long as the block is registered.
    std::weak_ptr<PhotosViewController> weakSelf = me;
    m_columnBar = NewsColumnBar::forScreen(CGRectMake(0, 0, width, kBarHeight), weakSelf);
    // Hidden until refreshColumn_isFromCache has sections to show.
    m_columnBar->setHidden(true);
    view()->addSubview(m_columnBar->view());

    m_backObserver = NSNotificationCenter::defaultCenter().addObserver(PhotosDetailViewController::kBackNotification, nullptr,
        [weakSelf](const NSNotification&) {
            if (auto screen = weakSelf.lock())
                screen->backFromDetailPage();
        });

    m_request = std::make_shared<SectionListRequest>();
    m_request->delegate = std::dynamic_pointer_cast<RequestDelegate>(me);
    // The saved columns are the starting set and also settle the number of pager pages. They stay
    // only if the section archive below turns out empty; otherwise refreshColumn_isFromCache
    // replaces them.
    for (const auto& model : m_request->loadSubscribedColumnsCache(Column::classInfo())) {
        if (auto column = std::dynamic_pointer_cast<Column>(model))
            m_selectedSections.push_back(std::move(column));
    }
    takeSections(m_request->getCacheData());
    if (!m_sectionColumns.empty())
        refreshColumn_isFromCache(true);

    CGFloat height = view()->bounds().size.height - kBarHeight;
    // Built after the cached sections are in, so its first reload already asks for the right
    // number of pages.
    m_horizontalTableView = AHColumnView::pagerWithFrame(CGRectMake(0, kBarHeight, width, height), me, me);
    view()->addSubview(m_horizontalTableView);
    m_horizontalTableView->reloadData();
}

void PhotosViewController::showTitle()
{
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(kTitle));
}

void PhotosViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Page start and page end are reported under the same condition, a chosen section with a list,
    // so that the two match up.
    if (m_clickedColumn) {
        if (auto list = curTableView())
            DataReporter::trackEventPageStartWithPageName(list->description());
    }
    showTitle();
    // The flag holds for one appearance. Coming back from a group leaves the list as it was,
    // without a refresh.
    if (m_isBackFromDetailPage) {
        m_isBackFromDetailPage = false;
        return;
    }
    autoRefresh();
}

void PhotosViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    showTitle();
}

void PhotosViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (!m_clickedColumn)
        return;
    if (auto list = curTableView())
        DataReporter::trackEventPageEndWithPageName(list->description());
}

void PhotosViewController::refreshAfterEnterForeground()
{
    autoRefresh();
}

void PhotosViewController::clearMemory()
{
    // Empties the current page's list only; the lists on other pages keep their groups.
    if (auto list = curTableView())
        list->clearMemory();
}

std::string PhotosViewController::clumnName()
{
    // Answers with the section chosen on the bar, whichever list asks.
    return m_clickedColumn ? m_clickedColumn->name : "";
}

// Sections --------------------------------------------------------------------------

// In the local-ads mode only the last section is offered.
void PhotosViewController::takeSections(std::shared_ptr<SectionList> sections)
{
    m_sectionList = std::move(sections);
    // Cleared before the test below, so a null or empty answer leaves no columns from an earlier
    // one.
    m_sectionColumns.clear();
    if (!m_sectionList || m_sectionList->count() == 0)
        return;
    // With six sections that mode starts at index 5 and takes just that one. The empty list has
    // returned above, which keeps count() - 1 from wrapping.
    size_t first = Config::isLocalAdHidden() ? m_sectionList->count() - 1 : 0;
    for (size_t index = first; index < m_sectionList->count(); ++index) {
        if (auto section = m_sectionList->objectAtIndex<Section>(index))
            m_sectionColumns.push_back(columnOf(*section));
    }
}

void PhotosViewController::refreshColumn_isFromCache(bool fromCache)
{
    // The old count has to be read before the assignment: the pager is reloaded when the number of
    // pages has changed.
    size_t shownBefore = m_selectedSections.size();
    m_selectedSections = m_sectionColumns;
    // Sections that came from the cache are not written back to it.
    if (!fromCache)
        m_request->saveSubscribedColumnsCacheWithData(std::vector<std::shared_ptr<ModelBase>>(m_selectedSections.begin(), m_selectedSections.end()));
    if (m_horizontalTableView && shownBefore != m_selectedSections.size())
        m_horizontalTableView->reloadData();
    if (m_selectedSections.empty()) {
        m_columnBar->setHidden(true);
        return;
    }
    m_columnBar->setColumns(NewsColumnBar::Columns(m_selectedSections.begin(), m_selectedSections.end()));
    m_columnBar->setHidden(false);
    // The chosen section is found again by id, since its place may have moved. If it was at index
    // 1 and is now at 3, the bar selects 3; if it is gone, or none was chosen yet, the bar selects
    // 0.
    auto selected = m_clickedColumn ? Column::indexOfColumnId(m_selectedSections, m_clickedColumn->columnId) : std::nullopt;
    m_columnBar->selectItemAtIndex(static_cast<long>(selected.value_or(0)));
}

void PhotosViewController::autoRefresh()
{
    // Sections are fetched on the first request for this key, or whenever none are held. The
    // current list is asked separately and decides by its own stored date.
    bool firstAsk = Config::isFirstRequestWithKey(kSectionsKey);
    if (firstAsk || !m_sectionList || m_sectionList->count() == 0)
        getSectionList();
    if (auto list = curTableView())
        list->autoRefresh();
}

void PhotosViewController::getSectionList()
{
    // Without a chosen section the list has no groups of its own to show, so its page stands in
    // for the loading state of the whole screen.
    if (!m_clickedColumn) {
        if (auto list = curTableView()) {
            list->tableView()->setHoldTableState(true);
            list->tableView()->showLoadingView();
        }
    }
    m_request->getSectionList();
}

void PhotosViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    takeSections(result.modelAs<SectionList>());
    // Any answer clears the mark, even one without sections; autoRefresh then still asks again
    // because the section list is empty.
    Config::setIsFirstRequest_key(false, kSectionsKey);
    // Fetched before refreshColumn_isFromCache, which may reload the pager and change the current
    // list. The hold has to be lifted from the list that is current now, and before the new
    // selection starts a refresh on it.
    auto list = curTableView();
    if (!m_sectionColumns.empty()) {
        if (list)
            list->tableView()->setHoldTableState(false);
        refreshColumn_isFromCache(false);
        return;
    }
    if (!list)
        return;
    // An answer without sections ends the loading state but does not mark the list as failed, in
    // contrast to requestFailed_errorCode.
    list->tableView()->stopRefreshingUnRefreshDate();
    list->tableView()->stopLoadingMore();
    list->tableView()->setHoldTableState(true);
    list->tableView()->refreshTable();
}

void PhotosViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    auto list = curTableView();
    if (!list)
        return;
    // With a section chosen, its groups stay usable and the failure is not shown. Without one, the
    // list's page has to show it.
    if (m_clickedColumn) {
        list->tableView()->setHoldTableState(false);
        return;
    }
    list->showSectionsFailed();
}

// The bar ---------------------------------------------------------------------------

void PhotosViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const NewsColumnBar::Columns&)
{
    // m_clickedColumn has not changed yet, so the report names the section being left.
    if (m_clickedColumn)
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "囧图", m_clickedColumn->name);
    if (index < 0 || static_cast<size_t>(index) >= m_selectedSections.size())
        return;
    CGFloat width = view()->bounds().size.width;
    bool jumped = false;
    // Tells a selection made on the bar from one that follows a swipe. With a width of 320, index
    // 2 belongs to offset 640: after a swipe the pager already rests there, after a tap it does
    // not. In the second case the remembered list belongs to the page being left and is dropped.
    if (m_horizontalTableView && m_horizontalTableView->contentOffset().x != index * width) {
        m_horizontalTableView->reloadColumnAtIndex(index);
        m_curTableView.reset();
        jumped = true;
    }
    const auto& selected = m_selectedSections[static_cast<size_t>(index)];
    // Selecting the same section again, as a new section list does when it keeps the choice,
    // starts no refresh.
    if (m_clickedColumn && m_clickedColumn->columnId == selected->columnId)
        return;
    if (!jumped)
        m_curTableView.reset();
    m_clickedColumn = selected;
    // Before the pager exists (the archived sections at start) nothing
    // refreshes yet.
    if (!m_horizontalTableView)
        return;
    if (auto list = curTableView())
        list->autoRefresh();
}

bool PhotosViewController::isItemDisable(const ModelBase& model) const
{
    auto* column = dynamic_cast<const Column*>(&model);
    // Checked against the sections last taken in, not against m_selectedSections, which may still
    // come from the saved columns. A model that is not a Column counts as disabled.
    return !column || !Column::indexOfColumnId(m_sectionColumns, column->columnId);
}

// The pager ---------------------------------------------------------------------------

long PhotosViewController::numberOfColumns(AHColumnView&)
{
    // One page is kept even with no sections, so that there is a list to show loading, failure or
    // emptiness on.
    return std::max<long>(1, static_cast<long>(m_selectedSections.size()));
}

double PhotosViewController::widthForColumn(AHColumnView&)
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<PhotosTableView> PhotosViewController::listOf(const AHColumnViewCell& cell) const
{
    // The list has to be the cell's first subview. With another view in front of it the cast gives
    // null, and the pager builds a new cell.
    if (cell.subviews().empty())
        return nullptr;
    return std::dynamic_pointer_cast<PhotosTableView>(cell.subviews().front());
}

std::shared_ptr<AHColumnViewCell> PhotosViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    auto cell = pager.dequeueReusableCellWithIdentifier(kCellIdentifier);
    std::shared_ptr<PhotosTableView> list = cell ? listOf(*cell) : nullptr;
    if (!cell || !list) {
        CGRect page = CGRectMake(0, 0, widthForColumn(pager), pager.bounds().size.height);
        cell = std::make_shared<AHColumnViewCell>(kCellIdentifier);
        // Sized before the list goes in, so that the list keeps the page's size.
        cell->setFrame(page);
        cell->setDelegate(self());
        list = std::make_shared<PhotosTableView>();
        list->setBackgroundColor(UIColor::whiteColor());
        list->loadSubviewWithFrame(page);
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        cell->addSubview(list);
    }
    // Reused cells pass through here too, so their lists get the owner again.
    list->setDelegate(self());
    list->setDataSource(self());
    // The single page shown without sections skips this block. Its list has no column, and a pull
    // on it goes to the owner through columnRefresh.
    if (index >= 0 && static_cast<size_t>(index) < m_selectedSections.size()) {
        const auto& column = m_selectedSections[static_cast<size_t>(index)];
        // A reused list may belong to another section. The same id keeps its page index and
        // cursor, while a different one resets them through setSelectColumn.
        if (!list->clickedColumn() || list->clickedColumn()->columnId != column->columnId) {
            list->tableView()->setTableRefreshID("photosTableView+" + std::to_string(column->columnId) + "224234ddsa");
            list->setSelectColumn(column);
        }
        list->ReloadTableViewWithCache();
        list->tableView()->showLoading();
        // A reused list could still be scrolled to where its former section was left.
        list->tableView()->setContentOffset(CGPointZero);
    }
    return cell;
}

void PhotosViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The width is a divisor below.
    if (width <= 0)
        return;
    // The page at rest is in place before the bar reports its selection.
    m_horizontalTableView->setNeedsLayout();
    m_horizontalTableView->layoutIfNeeded();
    // An offset of 640 at a width of 320 selects page 2. The cast cuts off any fraction.
    m_columnBar->selectItemAtIndex(static_cast<long>(scrollView.contentOffset().x / width));
}

std::shared_ptr<PhotosTableView> PhotosViewController::curTableView()
{
    if (!m_curTableView && m_horizontalTableView) {
        CGFloat width = UIScreen::mainScreen().bounds().size.width;
        long page = width > 0 ? static_cast<long>(m_horizontalTableView->contentOffset().x / width) : 0;
        // An offset pulled past the left edge can give a negative page: -400 at a width of 320
        // gives -1, which the cast to unsigned would turn into a huge index. If the pager has no
        // cell for the page, nothing is remembered and the next call searches again.
        if (auto cell = m_horizontalTableView->viewForItemAtIndex(static_cast<unsigned long>(std::max(0L, page))))
            m_curTableView = listOf(*cell);
    }
    // The owner is set on each call, also for a list that was remembered earlier.
    if (m_curTableView) {
        m_curTableView->setDelegate(self());
        m_curTableView->setDataSource(self());
    }
    return m_curTableView;
}
