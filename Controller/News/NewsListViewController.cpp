/*
 * Runs the news screen: a switch between news kinds in the title, a bar with the columns of the
 * chosen kind, and a pager whose pages hold a NewsListView. The column tree comes first from the
 * cache in viewDidLoad and later from the network; both go through handleData, which settles the
 * kind, and then refreshColumn_fromCache, which fills bar and pager and selects a column. Bar
 * taps, swipes and kind changes meet in didSelectedItemAtIndex_inSubscribedColumns, which moves
 * the pager, reports the page change and lets the visible list refresh. m_isColumnTreeLoaded
 * decides whether the tree is requested again.
 */
#include "Controller/News/NewsListViewController.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/TopicViewViewController.h"
#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Protocol/News/NewsInfoRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/HyAd.h"

#include <cmath>

namespace {

// News and ranking pages share this one identifier, so a recycled cell may hold a list in the
// other mode; columnView_cellForColumnAtIndex switches it over.
constexpr const char* kCellIdentifier = "Cell";

// Only web addresses open the activity page.
bool isWebAddress(const std::string& address)
{
    URL url(address);
    const std::string& scheme = url.scheme();
    return url.isValid() && (TextUtil::equalsIgnoringASCIICase(scheme, "http") || TextUtil::equalsIgnoringASCIICase(scheme, "https"));
}

}

NewsListViewController::NewsListViewController()
    : BaseUIViewController("NewsListViewController")
{
}

NewsListViewController::~NewsListViewController()
{
    // The delegate is detached before the cancel, so that nothing the cancelled request reports
    // can reach a controller already being destroyed.
    if (m_newsInfoRequest) {
        m_newsInfoRequest->delegate.reset();
        m_newsInfoRequest->cancel();
    }
}

std::shared_ptr<NewsListViewController> NewsListViewController::self()
{
    return std::dynamic_pointer_cast<NewsListViewController>(sharedController());
}

void NewsListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void NewsListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    CGRect bounds = view()->bounds();
    auto me = self();

    m_columnBar = NewsColumnBar::forScreen(CGRectMake(0, 0, bounds.size.width, kColumnBarHeight), std::weak_ptr(me));
    m_columnBar->setHidden(true);
    view()->addSubview(m_columnBar->view());

    m_columnView = AHColumnView::pagerWithFrame(CGRectMake(0, kColumnBarHeight, bounds.size.width, bounds.size.height - kColumnBarHeight), me, me);
    view()->addSubview(m_columnView);

    // The request has to exist before the cached tree is handled, because handleData reaches
    // selectNewsType, which reads the kind's stored columns through it.
    if (!m_newsInfoRequest) {
        m_newsInfoRequest = std::make_shared<NewsInfoRequest>();
        m_newsInfoRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(me);
    }
    RequestResult kept = m_newsInfoRequest->getCacheData();
    if (!kept.modelsByKey.empty()) {
        handleData(kept);
        // selectNewsType has just put the kind's stored columns into m_subscribedColumnArray. They
        // are passed as coming from the cache, so they are not written straight back to it.
        if (!m_newsTypeArray.empty())
            refreshColumn_fromCache(m_subscribedColumnArray, true);
    }
    m_columnView->reloadData();

    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 160, 28));
    m_segmentedControl->setBackgroundColor(UIColor::whiteColor());
    m_segmentedControl->setTintColor(colorWithHexString("696d78").value_or(UIColor::grayColor()));
    m_segmentedControl->setSegmentedItemTitles(Array { Value("手游"), Value("端游") });
    m_segmentedControl->setDelegate(me);
    // Set after the cached tree was handled, so the switch starts on the restored kind.
    m_segmentedControl->setSelectedSegmentIndex(m_newsTypeIndex);
    navigationItem()->setTitleView(m_segmentedControl);
}

void NewsListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&NewsListViewController::back)));
    navigationItem()->setTitleView(m_segmentedControl);
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("game_bar_button_search_n",
        "game_bar_button_search_s", CGRectMake(0, 0, 22, 22), whileAlive(&NewsListViewController::searchButtonTapped)));
    // The cached tree fills m_newsTypeArray but leaves m_isColumnTreeLoaded alone, so a cached
    // start still asks the network. After a successful answer, coming back to the screen does not
    // fetch the tree again.
    if (!m_isColumnTreeLoaded || m_newsTypeArray.empty())
        getNewsInfoRequest();
    if (m_currentNewsTableView)
        m_currentNewsTableView->autoRefreshList();
    if (m_clickedColumn)
        DataReporter::trackEventPageStartWithPageName(pageName(m_newsTypeIndex, *m_clickedColumn));
}

void NewsListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (m_clickedColumn)
        DataReporter::trackEventPageEndWithPageName(pageName(m_newsTypeIndex, *m_clickedColumn));
}

std::string NewsListViewController::kindName(long index) const
{
    // An index outside the loaded kinds gives an empty name, so pageName still works before a tree
    // has arrived.
    if (index < 0 || static_cast<size_t>(index) >= m_newsTypeArray.size())
        return {};
    return m_newsTypeArray[static_cast<size_t>(index)]->name;
}

std::string NewsListViewController::pageName(long kindIndex, const Column& column) const
{
    // For a kind named "手游" and a column named "X" this gives "新闻/手游/X". The start and end events
    // of a page build the name separately, so both need the same kind index to match.
    return "新闻/" + kindName(kindIndex) + "/" + column.name;
}

int32_t NewsListViewController::cellTypeOf(const Column& column)
{
    // The 1 is NewsListView::kRankCellType, which makes the list show a game ranking; 0 leaves it
    // showing news.
    return column.typeId == kRankColumnType ? 1 : 0;
}

std::vector<std::shared_ptr<Column>> NewsListViewController::columnsOf(const Column& kind)
{
    std::vector<std::shared_ptr<Column>> columns;
    // A kind without a column list yields an empty vector, which refreshColumn_fromCache answers
    // by hiding the bar.
    if (!kind.column)
        return columns;
    for (const auto& model : kind.column->array) {
        if (auto column = std::dynamic_pointer_cast<Column>(model))
            columns.push_back(std::move(column));
    }
    return columns;
}

// The column tree -------------------------------------------------------------

void NewsListViewController::handleData(const RequestResult& answer)
{
    auto found = answer.modelsByKey.find("columns");
    auto tree = found == answer.modelsByKey.end() ? nullptr : std::dynamic_pointer_cast<ColumnList>(found->second);
    // Cleared even if the answer has no "columns" entry, so a result without a tree leaves no
    // kinds rather than the previous ones.
    m_newsTypeArray.clear();
    if (tree) {
        for (const auto& model : tree->array) {
            if (m_newsTypeArray.size() == kMaxNewsTypes)
                break;
            if (auto kind = std::dynamic_pointer_cast<Column>(model))
                m_newsTypeArray.push_back(std::move(kind));
        }
    }
    auto defaults = NSUserDefaults::standardUserDefaults();
    std::optional<size_t> savedIndex;
    for (size_t index = 0; index < m_newsTypeArray.size(); ++index) {
        std::string kindId = std::to_string(m_newsTypeArray[index]->columnId);
        auto saved = defaults->stringForKey(kNewsTypeKey);
        // With nothing saved yet, the first kind becomes the saved one. For kinds 11 and 12, index
        // 0 stores "11" and matches it at once; index 1 then reads "11" and does not match, so
        // savedIndex stays 0.
        if (!saved) {
            defaults->setObject_forKey(Value(kindId), kNewsTypeKey);
            saved = kindId;
        }
        if (*saved == kindId)
            savedIndex = index;
    }
    if (savedIndex) {
        selectNewsType(*savedIndex);
        return;
    }
    // A tree without the saved kind keeps the kind index while the tree
    // has a kind there; past its end it shows its first kind.
    if (!m_newsTypeArray.empty() && static_cast<size_t>(m_newsTypeIndex) >= m_newsTypeArray.size())
        selectNewsType(0);
}

void NewsListViewController::selectNewsType(size_t index)
{
    const auto& kind = m_newsTypeArray[index];
    m_newsTypeIndex = static_cast<long>(index);
    // Loads the columns last saved for this kind. After a network answer they are soon replaced by
    // those of the new tree, in refreshColumn_fromCache.
    m_subscribedColumnArray = m_newsInfoRequest->getCacheWithColumnID(kind->columnId);
    // Fills the name only while it is empty; later changes of it come from the kind switch.
    if (m_columnName.empty())
        m_columnName = kind->name;
}

void NewsListViewController::refreshColumn_fromCache(const std::vector<std::shared_ptr<Column>>& columns, bool fromCache)
{
    // viewDidLoad passes m_subscribedColumnArray itself as the argument, so nothing may clear or
    // change that member before both copies are made.
    m_allColumnArray = columns;
    m_subscribedColumnArray = columns;
    // Only columns from the network are saved, under the id of the current kind, which is the id
    // selectNewsType reads them back with. m_newsTypeIndex must therefore already name their kind.
    if (!fromCache && m_newsTypeIndex >= 0 && static_cast<size_t>(m_newsTypeIndex) < m_newsTypeArray.size())
        m_newsInfoRequest->saveSubscribedColumns_withID(columns, m_newsTypeArray[static_cast<size_t>(m_newsTypeIndex)]->columnId);
    // The early return leaves the pager as it is and m_isColumnListChanged untouched, so a change
    // flagged by the caller stays pending until the bar next reports a selection.
    if (columns.empty()) {
        m_columnBar->setHidden(true);
        return;
    }
    m_columnBar->setColumns(NewsColumnBar::Columns(columns.begin(), columns.end()));
    m_columnBar->setHidden(false);
    // The pages follow the list shown before the bar reports its selection.
    m_isColumnListChanged = false;
    m_columnView->reloadData();
    // Keeps the reader on the same column if the new list still has it. With columns 5, 7 and 9
    // and column 7 clicked, index 1 is selected; if 7 is gone, the first column is.
    auto selected = m_clickedColumn ? Column::indexOfColumnId(columns, m_clickedColumn->columnId) : std::nullopt;
    m_columnBar->selectItemAtIndex(static_cast<long>(selected.value_or(0)));
}

void NewsListViewController::getNewsInfoRequest()
{
    // The loading page is shown only while no column is selected; with one, the tree is fetched
    // without disturbing its list. The hold set here is released when the request succeeds or
    // fails.
    if (!m_clickedColumn) {
        if (auto list = getCurrentReusedView()) {
            list->newsListTableView()->setHoldTableState(true);
            list->newsListTableView()->showLoadingView();
        }
    }
    m_newsInfoRequest->getNewsInfo();
}

void NewsListViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    auto list = getCurrentReusedView();
    // An empty answer counts as not loaded, so the next appearance or refresh asks again. Kinds
    // and columns already shown stay in place.
    if (result.modelsByKey.empty()) {
        m_isColumnTreeLoaded = false;
        if (!m_clickedColumn && m_newsTypeArray.empty() && list) {
            list->newsListTableView()->setHoldTableState(false);
            list->newsListTableView()->reloadData();
        }
        return;
    }
    m_isColumnTreeLoaded = true;
    if (list)
        list->newsListTableView()->setHoldTableState(false);
    // handleData must run first: it leaves m_newsTypeIndex within the new kinds, which the
    // unchecked lookup after it relies on.
    handleData(result);
    if (!m_newsTypeArray.empty()) {
        refreshColumn_fromCache(columnsOf(*m_newsTypeArray[static_cast<size_t>(m_newsTypeIndex)]), false);
        m_columnBar->setHidden(false);
    }
    m_segmentedControl->setSelectedSegmentIndex(m_newsTypeIndex);
    navigationItem()->setTitleView(m_segmentedControl);
}

void NewsListViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    m_isColumnTreeLoaded = false;
    auto list = getCurrentReusedView();
    if (!list)
        return;
    // With a column selected its list keeps its content and just gets its hold released; without
    // one there is nothing to show but the failure text.
    if (m_clickedColumn) {
        list->newsListTableView()->setHoldTableState(false);
        return;
    }
    list->showColumnsFailed();
}

// The kind switch and the column bar --------------------------------------------

void NewsListViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    if (m_newsTypeArray.empty() || index < 0 || static_cast<size_t>(index) >= m_newsTypeArray.size())
        return;
    // Raised before the refresh, which lowers it again once the new columns are in the bar and
    // pager. For a kind without columns it stays raised.
    m_isColumnListChanged = true;
    m_newsTypeIndex = index;
    const auto& kind = m_newsTypeArray[static_cast<size_t>(index)];
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Saved by id rather than by index, so handleData finds the same kind again even if the tree
    // changes its order.
    defaults->setObject_forKey(Value(std::to_string(kind->columnId)), kNewsTypeKey);
    m_columnName = kind->name;
    refreshColumn_fromCache(columnsOf(*kind), true);
}

void NewsListViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const NewsColumnBar::Columns& columns)
{
    // Covers a list change the pager has not seen yet: the bar's columns are taken over and the
    // pages rebuilt before the index is used on them.
    if (m_isColumnListChanged) {
        m_isColumnListChanged = false;
        m_subscribedColumnArray.clear();
        for (const auto& model : columns) {
            if (auto column = std::dynamic_pointer_cast<Column>(model))
                m_subscribedColumnArray.push_back(std::move(column));
        }
        m_columnView->reloadData();
    }
    if (index < 0 || static_cast<size_t>(index) >= m_subscribedColumnArray.size())
        return;
    auto selected = m_subscribedColumnArray[static_cast<size_t>(index)];
    CGFloat width = view()->bounds().size.width;
    bool jumped = false;
    // Tells a tap from a swipe. At width 320 and index 2 the pager rests at 640 after a swipe, so
    // nothing moves; after a tap on the bar it is still elsewhere and has to jump.
    if (m_columnView->contentOffset().x != index * width) {
        m_columnView->reloadColumnAtIndex(index);
        jumped = true;
        if (auto list = getCurrentReusedView())
            m_currentNewsTableView = list;
    }
    if (m_currentNewsTableView)
        m_currentNewsTableView->setPlatName(m_columnName);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", m_newsTypeIndex == 1 ? "新闻端游" : "新闻手游",
        "_" + selected->name);

    // Selecting the column already shown changes nothing further: no page events and no refresh.
    if (!m_clickedColumn || m_clickedColumn->columnId != selected->columnId) {
        if (m_clickedColumn)
            DataReporter::trackEventPageEndWithPageName(pageName(m_lastNewsTypeIndex, *m_clickedColumn));
        // The old page was ended under the kind it was opened in, because a kind switch has
        // already changed m_newsTypeIndex by now. The new kind is remembered for the next such
        // end.
        m_lastNewsTypeIndex = m_newsTypeIndex;
        m_clickedColumn = selected;
        if (!jumped) {
            if (auto list = getCurrentReusedView())
                m_currentNewsTableView = list;
        }
        if (m_currentNewsTableView) {
            // The mode is set before the refresh, so that the list fetches what this column shows,
            // a ranking or news.
            m_currentNewsTableView->setCellType(cellTypeOf(*selected));
            DataReporter::trackEventPageStartWithPageName(pageName(m_newsTypeIndex, *selected));
            m_currentNewsTableView->autoRefreshList();
        }
    }
}

bool NewsListViewController::isItemDisable(const ModelBase& model) const
{
    auto* column = dynamic_cast<const Column*>(&model);
    // An item is enabled only if it is a Column whose id is in the list last given to
    // refreshColumn_fromCache.
    return !column || !Column::indexOfColumnId(m_allColumnArray, column->columnId);
}

// The pager -----------------------------------------------------------------------

long NewsListViewController::numberOfColumns(AHColumnView&)
{
    // At least one page exists even without columns, so there is a list to carry the loading and
    // failure states. Pulling it reaches columnRefresh, which asks for the tree while none is
    // loaded.
    return std::max<long>(1, static_cast<long>(m_subscribedColumnArray.size()));
}

double NewsListViewController::widthForColumn(AHColumnView&)
{
    return view()->bounds().size.width;
}

std::shared_ptr<NewsListView> NewsListViewController::listViewOf(const AHColumnViewCell& cell) const
{
    // Relies on the list being the first subview of its cell; a cell without one there gets
    // replaced by the pager callback.
    if (cell.subviews().empty())
        return nullptr;
    return std::dynamic_pointer_cast<NewsListView>(cell.subviews().front());
}

std::shared_ptr<AHColumnViewCell> NewsListViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    auto cell = pager.dequeueReusableCellWithIdentifier(kCellIdentifier);
    std::shared_ptr<NewsListView> list = cell ? listViewOf(*cell) : nullptr;
    if (!cell || !list) {
        CGRect page = CGRectMake(0, 0, widthForColumn(pager), pager.bounds().size.height);
        cell = std::make_shared<AHColumnViewCell>(kCellIdentifier);
        // Sized before the list goes in, so that the list keeps the page's size.
        cell->setFrame(page);
        cell->setDelegate(self());
        list = std::make_shared<NewsListView>();
        list->setDelegate(self());
        list->setIsColumn(true);
        list->setBackgroundColor(UIColor::clearColor());
        list->loadSubviewWithFrame(page);
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        cell->addSubview(list);
    }
    // The placeholder page shown without columns skips this part and keeps a list with no column.
    if (index >= 0 && static_cast<size_t>(index) < m_subscribedColumnArray.size()) {
        const auto& column = m_subscribedColumnArray[static_cast<size_t>(index)];
        int32_t type = cellTypeOf(*column);
        // The old content is dropped on a mode change, before the cache is read, so ranking games
        // and news rows do not mix.
        if (list->cellType() != type) {
            list->setCellType(type);
            list->clearMemory();
        }
        if (!list->clickedColumn() || list->clickedColumn()->columnId != column->columnId) {
            list->setClickedColumn(column);
            list->setPlatName(m_columnName);
        }
        list->getNewsListCache();
        // Over an empty list only: a kept page stays usable.
        list->newsListTableView()->showLoading();
        list->newsListTableView()->setContentOffset(CGPointZero);
    }
    return cell;
}

void NewsListViewController::prepareForReuse(AHColumnViewCell& cell)
{
    auto list = listViewOf(cell);
    if (!list)
        return;
    // Without a column the list no longer matches one, so the pager callback assigns the next
    // column afresh, even if it is the same one.
    list->setClickedColumn(nullptr);
    list->clearMemory();
    list->stopPageView();
}

void NewsListViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    CGFloat width = view()->bounds().size.width;
    if (width <= 0)
        return;
    // The page at rest is in place before the bar reports its selection.
    m_columnView->setNeedsLayout();
    m_columnView->layoutIfNeeded();
    // Rounding absorbs small offsets: 650 at width 320 is 2.03 and selects index 2.
    m_columnBar->selectItemAtIndex(static_cast<long>(std::lround(scrollView.contentOffset().x / width)));
}

std::shared_ptr<NewsListView> NewsListViewController::getCurrentReusedView()
{
    // Null until viewDidLoad has made the pager, and also when the page has no cell or no list, so
    // callers must check the result.
    if (!m_columnView)
        return nullptr;
    CGFloat width = view()->bounds().size.width;
    long page = width > 0 ? std::lround(m_columnView->contentOffset().x / width) : 0;
    auto cell = m_columnView->viewForItemAtIndex(static_cast<unsigned long>(std::max(0L, page)));
    return cell ? listViewOf(*cell) : nullptr;
}

// Items ---------------------------------------------------------------------------

void NewsListViewController::newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& news)
{
    auto* navigation = navigationController();
    if (!news || !navigation)
        return;
    // A topic address wins over a topic id, which wins over the article itself. An address that is
    // not a web one opens nothing and does not fall through to the other two, though the tap is
    // still reported.
    if (!news->topicUrl.empty()) {
        if (isWebAddress(news->topicUrl)) {
            auto activity = std::make_shared<ActivityViewController>();
            activity->setActivityURL(news->topicUrl);
            navigation->pushViewController_animated(activity, true);
        }
    } else if (news->topicId != 0) {
        auto topic = std::make_shared<Column>();
        topic->columnId = news->topicId;
        topic->name = news->topicName;
        auto screen = std::make_shared<TopicViewViewController>();
        screen->setTopicColumn(topic);
        navigation->pushViewController_animated(screen, true);
    } else {
        auto article = std::make_shared<NewsDetialViewController>();
        // The article reports back through newsLoadFinished, which passes the id on to the list
        // currently shown.
        article->setDelegate(std::dynamic_pointer_cast<NewsLoadFinishedDelegate>(sharedController()));
        article->setNewsId(news->newsId);
        article->setNewsName(m_newsName);
        article->setColumnName(m_clickedColumn ? m_clickedColumn->name : "");
        if (m_newsTypeIndex >= 0 && static_cast<size_t>(m_newsTypeIndex) < m_newsTypeArray.size())
            article->setNewsClientId(m_newsTypeArray[static_cast<size_t>(m_newsTypeIndex)]->columnId);
        article->setNewsColumnID(m_clickedColumn ? m_clickedColumn->columnId : 0);
        article->setNewsClientName(m_columnName);
        DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(news->newsId);
        navigation->pushViewController_animated(article, true);
    }
    DataReporter::trackEventListTapWithContent_withTitle("新闻", news->title);
}

void NewsListViewController::newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>& ad)
{
    if (ad)
        ad->click();
}

void NewsListViewController::columnRefresh()
{
    refreshAfterEnterForeground();
}

void NewsListViewController::refreshAfterEnterForeground()
{
    if (!m_isColumnTreeLoaded) {
        getNewsInfoRequest();
        return;
    }
    if (m_currentNewsTableView)
        m_currentNewsTableView->autoRefreshList();
}

void NewsListViewController::newsLoadFinished(int64_t newsId)
{
    if (m_currentNewsTableView)
        m_currentNewsTableView->newsLoadFinished(newsId);
}

void NewsListViewController::searchButtonTapped()
{
    GameSearchScreen::open(*this, kSearchPageName, kSearchHotType);
}

void NewsListViewController::clearMemory()
{
    if (m_newsInfoRequest)
        m_newsInfoRequest->cancel();
    // Marks the tree as not loaded, so the next appearance or refresh fetches it again; the kinds
    // themselves are kept.
    m_isColumnTreeLoaded = false;
    m_isColumnListChanged = true;
    m_clickedColumn.reset();
    m_subscribedColumnArray.clear();
    m_allColumnArray.clear();
    if (m_currentNewsTableView)
        m_currentNewsTableView->clearMemory();
    // An empty list hides the bar and returns early, so the change flag set above survives and the
    // next selection rebuilds the pages.
    if (m_columnBar)
        refreshColumn_fromCache({}, true);
}
