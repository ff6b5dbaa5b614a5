/*
 * Runs the front page screen: it turns the lists held by its data manager into a flat list of
 * table rows, draws them, and sends taps on to articles, games, ads and other screens. Stored
 * answers are shown first and a loading cycle follows shortly after; each time the manager reports
 * changed lists, the rows are rebuilt from scratch and the table reloaded. The news come complete
 * in one list, and scrolling only uncovers more of it page by page, through paging state shared by
 * the instances of the screen. A separate group of methods feeds the banner carousel. The
 * navigation bar buttons may sit on the tab bar controller's item, so they are set again whenever
 * the page appears.
 */
#include "Controller/FrontPage/FirstHomeViewController.h"

#include "Controller/FrontPage/CmsAdPicCell.h"
#include "Controller/FrontPage/FirstDataManager.h"
#include "Controller/FrontPage/FrontPageStyle.h"
#include "Controller/FrontPage/HeadPageCell.h"
#include "Controller/FrontPage/HeaderViewCell.h"
#include "Controller/FrontPage/MenuViewCell.h"
#include "Controller/FrontPage/Top10Cell.h"
#include "Controller/FrontPage/TodayHyAdCell.h"
#include "Controller/FrontPage/TodayNewsCell.h"
#include "Controller/FrontPage/TodayNewsTextCell.h"
#include "Controller/FrontPage/TodayRecCell.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Personal/My/MyViewController.h"
#include "Controller/Personal/PushCenter/PushCenterViewController.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Protocol/FrontPage/TodaysNewsRequest.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/RefreshIndicatorView.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/CmsAdDataList.h"
#include "shell/Model/HyAd.h"
#include "shell/MyGuideView.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFirstHomePageName = "头条/首页";
constexpr const char* kLoadingCellId = "loadCell----";
constexpr const char* kEmptyCellId = "EmptyCell----";

// A heading from the settings, or the built-in one when the settings have no titles, or hold a
// value under this key that is empty or not a string.
std::string titleOf(const std::optional<Dictionary>& titles, const char* key, const char* fallback)
{
    if (!titles)
        return fallback;
    const Value& value = (*titles)[key];
    return value.isString() && !value.asString().empty() ? value.asString() : fallback;
}

// The last recommendation time stamp counted as seen. A missing or non-string entry comes back as
// an empty string, which updateAppButtonAfterRebuild takes to mean that no stamp has been seen
// yet.
std::string storedTimeStamp()
{
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(TodaysNewsRequest::lastTimeStampKey);
    return stored.isString() ? stored.asString() : std::string();
}

void storeTimeStamp(const std::string& stamp)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject_forKey(Value(stamp), TodaysNewsRequest::lastTimeStampKey);
}

// Keeps the pending red dot of the recommendation button across launches: true from the moment a
// new time stamp is noticed until gotoAppRecom clears it.
void setNotTapped(bool notTapped)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool_forKey(notTapped, FirstHomeViewController::kUserIsNotTapAppBtn);
}

bool notTapped()
{
    return NSUserDefaults::standardUserDefaults()->boolForKey(FirstHomeViewController::kUserIsNotTapAppBtn);
}

// Null when the row carries something else, such as a HyAd merged into the news, or nothing;
// callers must check.
std::shared_ptr<NewsDetail> newsOf(const HeadPageDataModel& row)
{
    return std::dynamic_pointer_cast<NewsDetail>(row.data);
}

// Chooses between the picture and the text-only news cell. One non-empty picture source of the
// four is enough.
bool hasPicture(const NewsDetail& news)
{
    return !news.bigPicUrl.empty() || !news.picUrl.empty() || !news.contentPicArray.empty() || !news.contentVpicArray.empty();
}

// The tab bar controller shows the first tab's navigation items; a front
// page on its own shows them itself.
UINavigationItem& hostNavigationItem(UIViewController& screen)
{
    UIViewController* host = screen.tabBarController();
    return host ? *host->navigationItem() : *screen.navigationItem();
}

// Null when the page stands on its own or inside another kind of tab controller, so the scroll
// handlers test it before forwarding.
TabBarViewController* tabBar(UIViewController& screen)
{
    return dynamic_cast<TabBarViewController*>(screen.tabBarController());
}

// Takes a cell from the table's reuse pool or makes one. The extra arguments reach only a newly
// made cell, so whatever differs from row to row has to be set by the caller after this returns. A
// pooled cell of another class fails the cast and is replaced by a new one. The identifier is not
// passed to the constructor either: the cell class has to register itself under the same one.
template<typename Cell, typename... Args>
std::shared_ptr<Cell> dequeue(UITableView& tableView, const char* identifier, Args&&... args)
{
    if (auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    auto cell = std::make_shared<Cell>(std::forward<Args>(args)...);
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->contentView()->setBackgroundColor(UIColor::whiteColor());
    return cell;
}

} // namespace

// One state for every instance of the screen, created on first use and kept after a screen is
// gone. Rebuilding the rows does not reset pagesShown, so a refresh keeps the pages already
// uncovered.
FirstHomeViewController::Paging& FirstHomeViewController::paging()
{
    static Paging shared;
    return shared;
}

FirstHomeViewController::FirstHomeViewController()
    : m_dataManager(FirstDataManager::create())
{
}

// Builds the views, then starts the data. The order matters: the delegate is set before the
// manager is asked for anything, and the table exists before the stored answers are fetched,
// because a rebuild without a table returns at once.
void FirstHomeViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<FirstHomeViewController>(sharedController());
    m_dataManager->delegate = self;
    CGRect bounds = view()->bounds();

    double width = UIScreen::mainScreen().bounds().size.width;
    // The picture keeps its proportions at each screen width: 101 high at 320 wide, about 118.4 at
    // 375. On a 320 by 568 screen its top lies at 568 - 20 - 101 - 44 = 403.
    double bottomHeight = width / 320 * 101;
    m_bottomImage = std::make_shared<UIImageView>(UIImage::imageNamed("headPage_bottom"));
    m_bottomImage->setFrame(CGRectMake(0, UIScreen::mainScreen().bounds().size.height - 20 - bottomHeight - 44, width, bottomHeight));
    m_bottomImage->setHidden(true);
    // Added before the table and therefore beneath it. It is seen through the table's clear
    // background and the hidden cell of the bottom row.
    view()->addSubview(m_bottomImage);

    m_tableView = std::make_shared<PullTableView>(bounds);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(UIColor::clearColor());
    m_tableView->setScrollsToTop(true);
    m_tableView->setLoadMoreViewHidden(true);
    m_tableView->setTableRefreshID("FirstHomeViewController");
    m_tableView->setDelegate(self);
    m_tableView->setDataSource(self);
    m_tableView->setPullDelegate(self);
    view()->addSubview(m_tableView);

    m_backHeadButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_backHeadButton->setFrame(CGRectMake(bounds.size.width - 50, bounds.size.height - 100, 40, 40));
    m_backHeadButton->setImage_forState(UIImage::imageNamed("backHead"), UIControlStateNormal);
    // It keeps to the lower right as the view takes its size under the bars.
    m_backHeadButton->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleLeftMargin);
    m_backHeadButton->setHidden(true);
    m_backHeadButton->addTarget_action_forControlEvents(this, [this](UIControl&) { backHeadButtonClick(); }, UIControlEventTouchUpInside);
    view()->addSubview(m_backHeadButton);

    if (m_dataManager->hasCacheData()) {
        m_dataManager->getCacheData();
        // The short delay lets the stored answers be drawn before the requests start. The closure
        // holds a bare this, so a weak pointer to the screen is handed over with it.
        RunLoop::main().performAfterDelay(std::weak_ptr<void>(self), 0.2, [this] { requestData(); });
    } else {
        m_tableView->showLoading();
    }
    std::weak_ptr<FirstHomeViewController> weakSelf = self;
    m_configObserver = NSNotificationCenter::defaultCenter().addObserver("ConfigurationItem_IOS_V3.1", nullptr, [weakSelf](const NSNotification&) {
        if (auto screen = weakSelf.lock())
            screen->autoRefresh();
    });
}

void FirstHomeViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // The bar may be shared with the other tabs, which can have put their own items there; the
    // left button, search button and title are therefore set at each appearance and not once in
    // viewDidLoad.
    updateAppButtonOnAppear();
    setRightBarButtonItem(hostNavigationItem(*this), Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
        "game_bar_button_search_n", "game_bar_button_search_s", CGRectMake(0, 0, 22, 22), whileAlive(&FirstHomeViewController::gotoSearch)));
    auto title = std::make_shared<UIImageView>(UIImage::imageNamed("orvikqgplay"));
    title->setFrame(CGRectMake(0, 0, 104, 24));
    hostNavigationItem(*this).setTitleView(title);
    m_tableView->reloadData();
    autoRefresh();
    DataReporter::trackEventPageStartWithPageName(kFirstHomePageName);
}

void FirstHomeViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // Closes the page opened in viewWillAppear; both calls have to use the same name for the
    // reports to pair up.
    DataReporter::trackEventPageEndWithPageName(kFirstHomePageName);
}

void FirstHomeViewController::requestData()
{
    // The screen coming into view with old or no answers has asked already,
    // unless the app properties have changed what to ask since.
    if (m_dataManager->lastCycleAskedAsSettingsAsk())
        return;
    m_dataManager->getData();
}

void FirstHomeViewController::clearMemory()
{
    m_dataManager->clearMemory();
}

// Starts a cycle when the answers are old, when the settings now ask for something else, or when
// the page has fewer than two rows. Otherwise it leaves the page as it is.
void FirstHomeViewController::autoRefresh()
{
    // The screen coming into view and the app properties each come here at
    // launch: news on their way, asked as the properties now ask them,
    // answer both.
    if (m_dataManager->isLoadingNews() && m_dataManager->lastCycleAskedAsSettingsAsk())
        return;
    Date last = Config::lastRefreshDateForKey(kRefreshTimeKey).value_or(Date());
    // The absolute value makes a stored time in the future count as old too, once it is further
    // away than the limit; otherwise a clock set back would hold off refreshing until it caught
    // up.
    bool stale = std::fabs(Date::now().timeIntervalSinceDate(last)) > kAutoRefreshAge;
    // App properties that change what the page asks (the news list, the
    // ads, the TOP10) make its answers old too. Before its first cycle the
    // page shows its stored answers: recent ones wait for the delayed first
    // load, so that the launch draws them without waiting for the portal.
    bool asksChanged = m_dataManager->hasAskedACycle() && !m_dataManager->lastCycleAskedAsSettingsAsk();
    if (!stale && !asksChanged && m_dataSource.size() > 1)
        return;
    if (!m_dataSource.empty()) {
        // Refreshing first: moved past the pull distance while not
        // refreshing, the list would start a refresh of its own, and the
        // page would ask everything twice.
        m_tableView->setPullTableIsRefreshing(true);
        m_tableView->setContentOffset(CGPointMake(0, -60));
    } else {
        m_tableView->showLoading();
    }
    pullTableViewDidTriggerRefresh(*m_tableView);
}

// Rows --------------------------------------------------------------------

void FirstHomeViewController::updateDataSourceToReloadTableView()
{
    if (!m_tableView)
        return;
    m_tableView->stopRefreshing();
    updateAppButtonAfterRebuild();
    m_dataSource.clear();
    auto titles = Config::getFirst_Title();
    const FirstDataManager& data = *m_dataManager;
    if (!data.bannerDatas.empty())
        m_dataSource.emplace_back(HeadPageCellBanner);
    // The entry icons wait for the news: with entries but no news the row is left out.
    if (!data.entryData.empty() && !data.newsDatas.empty())
        m_dataSource.emplace_back(HeadPageCellEntry, data.entryData.size() > 4 ? 0 : HeadPageDataModel::scaled(80));
    if (!data.topDatas.empty()) {
        m_dataSource.emplace_back(HeadPageCellHeader).title = titleOf(titles, "top10Title", "热门手游TOP10");
        m_dataSource.emplace_back(HeadPageCellTop10);
    }
    if (!data.todayRecDatas.empty()) {
        m_dataSource.emplace_back(HeadPageCellHeader).title = titleOf(titles, "daysRecommendTitle", "每日推荐");
        m_dataSource.emplace_back(HeadPageCellTodayRec);
    }
    if (!data.newsDatas.empty()) {
        m_dataSource.emplace_back(HeadPageCellNewsHeader, 28).title = titleOf(titles, "daysNewsTitle", "今日要闻");
        for (size_t i = 0; i < data.newsDatas.size(); ++i) {
            // The list mixes articles with merged-in ads. For a HyAd this cast gives null, and
            // only an article object carrying an ad list gets the scaled height of 137.
            auto news = std::dynamic_pointer_cast<NewsDetail>(data.newsDatas[i]);
            HeadPageDataModel& row = m_dataSource.emplace_back(HeadPageCellNews, news && !news->adList.empty() ? HeadPageDataModel::scaled(137) : 0);
            row.data = data.newsDatas[i];
            // The place within the merged news list, ads included, not the table row. openNews
            // reports it plus one as the position.
            row.index = static_cast<int>(i);
        }
    }
    // A heading with a single row below it, two rows in all, gets no filler.
    if (m_dataSource.size() > 2)
        m_dataSource.emplace_back(HeadPageCellBottom);
    m_tableView->reloadData();
    long newsCount = static_cast<long>(data.newsDatas.size());
    if (newsCount == 0)
        return;
    Paging& state = paging();
    // Decides whether the list ends in a loading row or in the bottom picture. A news list that
    // fits on one page counts as fully shown whatever pagesShown says.
    if (newsCount > kNewsPageSize && state.pagesShown < newsPageCount()) {
        state.allNewsShown = false;
        m_bottomImage->setHidden(true);
    } else {
        state.allNewsShown = true;
        m_bottomImage->setHidden(false);
    }
}

// Whole pages plus one. With a page size of 10, for example, 25 items give (25 + 10) / 10 = 3, and
// 9 items give 1.
long FirstHomeViewController::newsPageCount() const
{
    return (static_cast<long>(m_dataManager->newsDatas.size()) + kNewsPageSize) / kNewsPageSize;
}

// Beyond one page of news, only the rows uncovered so far are counted. Take a page size of 10, 25
// news and 6 other rows, the bottom filler among them: with one page shown the count is 31 + 10 -
// 25 = 16. That is 5 rows above the news, 10 news and one more place, which the loading row takes.
// With three pages the sum is 36 and the minimum holds it to the 31 rows there are.
long FirstHomeViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    long news = static_cast<long>(m_dataManager->newsDatas.size());
    long rows = static_cast<long>(m_dataSource.size());
    if (rows == 0 && news == 0)
        return 0;
    if (news <= kNewsPageSize)
        return rows;
    Paging& state = paging();
    long shown = std::min(rows + kNewsPageSize * state.pagesShown - news, rows);
    // Remembered for isLoadingRow and willDisplayCell, which recognise the last uncovered row by
    // it. It is a count, so they compare it with the row index plus one.
    state.lastRowMarker = shown;
    return shown;
}

// The loading row has no entry in m_dataSource: it covers the next news item, whose index it
// borrows. Height, cell and tap handling must therefore ask this before they look at the row
// itself.
bool FirstHomeViewController::isLoadingRow(long row) const
{
    const Paging& state = paging();
    return !state.allNewsShown && !m_dataManager->newsDatas.empty() && row + 1 == state.lastRowMarker;
}

CGFloat FirstHomeViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (isLoadingRow(indexPath.row()))
        return 60;
    long row = indexPath.row();
    // An index past the rows gets height 0 instead of reading beyond the list.
    return row < static_cast<long>(m_dataSource.size()) ? static_cast<CGFloat>(m_dataSource[row].height) : 0;
}

std::shared_ptr<UITableViewCell> FirstHomeViewController::loadingCell(UITableView& tableView)
{
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(kLoadingCellId))
        return cell;
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kLoadingCellId);
    cell->setBackgroundColor(UIColor::whiteColor());
    double width = UIScreen::mainScreen().bounds().size.width;
    // Ring, gap and label are 30 + 15 + 60 = 105 wide and centred together: on a 320 screen the
    // ring starts at 107.5 and the label at 152.5. Both are also centred in the row's height of
    // 60.
    auto label = std::make_shared<UILabel>(CGRectMake((width - 105) / 2 + 45, 20, 60, 20));
    label->setText("正在加载...");
    label->setTextColor(UIColor::grayColor());
    label->setFont(UIFont::boldSystemFontOfSize(11));
    auto ring = std::make_shared<RefreshIndicatorView>(CGRectMake((width - 105) / 2, 15, 30, 30));
    ring->setPercent(0.9);
    ring->startAnimation();
    cell->contentView()->addSubview(label);
    cell->contentView()->addSubview(ring);
    return cell;
}

// Picks the cell by what the row carries: an ad-server ad, an article object with an ad list, or
// an article with or without pictures. The ad list is tested before the pictures, so such an item
// is never drawn as an article. A row with none of these still gets a blank cell, since the table
// needs one.
std::shared_ptr<UITableViewCell> FirstHomeViewController::newsCell(UITableView& tableView, const HeadPageDataModel& row)
{
    if (auto ad = std::dynamic_pointer_cast<HyAd>(row.data)) {
        auto cell = dequeue<TodayHyAdCell>(tableView, TodayHyAdCell::kReuseIdentifier);
        cell->setAd(ad);
        // Runs at every binding of the row, so also after a reload; the banner, by contrast, shows
        // each of its items once.
        ad->show();
        return cell;
    }
    auto news = newsOf(row);
    if (!news)
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kEmptyCellId);
    if (!news->adList.empty()) {
        auto cell = dequeue<CmsAdPicCell>(tableView, CmsAdPicCell::kReuseIdentifier);
        cell->contentView()->setBackgroundColor(UIColor::clearColor());
        cell->setDataArray(news->adList);
        return cell;
    }
    std::shared_ptr<TodayNewsCell> cell;
    // The text cell derives from the picture cell, so both are filled through the same pointer
    // below.
    if (hasPicture(*news))
        cell = dequeue<TodayNewsCell>(tableView, TodayNewsCell::kReuseIdentifier);
    else
        cell = dequeue<TodayNewsTextCell>(tableView, TodayNewsTextCell::kReuseIdentifier);
    cell->setNews(news);
    cell->showCommentCount(m_dataManager->newsSids[news->sid].intValue());
    return cell;
}

std::shared_ptr<UITableViewCell> FirstHomeViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    long index = indexPath.row();
    if (isLoadingRow(index))
        return loadingCell(tableView);
    if (index >= static_cast<long>(m_dataSource.size()))
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kEmptyCellId);
    const HeadPageDataModel& row = m_dataSource[index];
    const FirstDataManager& data = *m_dataManager;
    switch (row.key) {
    case HeadPageCellBanner: {
        auto cell = std::dynamic_pointer_cast<HeadPageCell>(tableView.dequeueReusableCellWithIdentifier(HeadPageCell::kReuseIdentifier));
        if (!cell) {
            // The source and delegate are connected once, when the cell is made, and have to be in
            // place before pageCellLoadData, because the cell gets its pages from this screen.
            cell = HeadPageCell::loadFromXib();
            auto self = std::dynamic_pointer_cast<FirstHomeViewController>(sharedController());
            cell->dataSource = self;
            cell->delegate = self;
        }
        cell->pageCellLoadData();
        return cell;
    }
    case HeadPageCellEntry: {
        auto cell = dequeue<MenuViewCell>(tableView, MenuViewCell::kReuseIdentifier);
        cell->setDataArray(data.entryData);
        return cell;
    }
    case HeadPageCellHeader:
    case HeadPageCellNewsHeader: {
        auto cell = dequeue<HeaderViewCell>(tableView, HeaderViewCell::kReuseIdentifier, static_cast<double>(row.height));
        cell->nameLabel()->setText(row.title);
        // The two kinds of heading share one cell class, so the line is set at each binding; a
        // reused cell could otherwise keep the setting of the other kind.
        cell->setIsTopLine(row.key == HeadPageCellHeader);
        return cell;
    }
    case HeadPageCellNews:
        return newsCell(tableView, row);
    case HeadPageCellTop10: {
        auto cell = dequeue<Top10Cell>(tableView, Top10Cell::kReuseIdentifier);
        cell->setDataArray(data.topDatas);
        // The position handed over counts from 1, as openTopGame expects.
        cell->controlEventBlock = [this](long position, UIButton&) { openTopGame(position); };
        return cell;
    }
    case HeadPageCellTodayRec: {
        auto cell = dequeue<TodayRecCell>(tableView, TodayRecCell::kReuseIdentifier);
        cell->setDataArray(data.todayRecDatas);
        cell->controlEventBlock = [this](long position, UIButton&) { openPick(position); };
        return cell;
    }
    default: {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kEmptyCellId);
        if (!cell)
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kEmptyCellId);
        // The bottom filler only takes up height. Its cell is clear and hidden so that the picture
        // lying under the table shows in its place.
        cell->setBackgroundColor(UIColor::clearColor());
        cell->setHidden(true);
        return cell;
    }
    }
}

// News pages --------------------------------------------------------------

void FirstHomeViewController::tableView_willDisplayCell_forRowAtIndexPath(UITableView&, UITableViewCell&, const NSIndexPath& indexPath)
{
    if (m_dataManager->newsDatas.empty() || indexPath.row() + 1 != paging().lastRowMarker)
        return;
    Paging& state = paging();
    if (state.pagesShown < newsPageCount()) {
        state.allNewsShown = false;
        ++state.pagesShown;
        // The table is in the middle of laying out: the next page comes on
        // the next turn of the loop.
        std::weak_ptr<void> weakSelf = sharedController();
        if (state.pagesShown == newsPageCount())
            RunLoop::main().performAfterDelay(weakSelf, 0, [this] { showBottomImage(0.12); });
        else
            RunLoop::main().performAfterDelay(weakSelf, 0, [this] { m_tableView->reloadData(); });
    }
    DODurodozi::event("首页新闻加载更多-页数" + std::to_string(state.pagesShown));
}

// Ends the paging. allNewsShown has to be set before the reload, or the last row would be drawn as
// a loading row again instead of the real one.
void FirstHomeViewController::showBottomImage(double duration)
{
    auto image = m_bottomImage;
    UIView::animateWithDuration_animations(duration, [image] { image->setHidden(false); });
    paging().allNewsShown = true;
    m_tableView->reloadData();
}

// The pull table's own way to the next page, beside the one in willDisplayCell. It too only raises
// the shared page number and reloads.
void FirstHomeViewController::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    Paging& state = paging();
    if (state.pagesShown < newsPageCount()) {
        ++state.pagesShown;
        table.stopLoadingMore();
        table.reloadData();
        if (state.pagesShown == newsPageCount()) {
            auto image = m_bottomImage;
            UIView::animateWithDuration_animations(0.22, [image] { image->setHidden(false); });
            table.stopLoadingMore();
            table.setLoadMoreViewHidden(true);
        }
    } else {
        table.setLoadMoreViewHidden(true);
        table.reloadData();
    }
    DODurodozi::event("首页新闻加载更多-页数" + std::to_string(state.pagesShown));
}

// The pull table calls only what its delegate says it answers.
bool FirstHomeViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

// Always starts a cycle, without the check requestData makes: a pull asks for new answers even
// when the settings have not changed. autoRefresh comes through here as well, after its own
// checks.
void FirstHomeViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_dataManager->getData();
}

// Ends the table's refreshing state after a failed cycle as well as an answered one. The outcome
// is set before refreshTable so that the table redraws knowing it, and the date under the key that
// autoRefresh reads is updated in both cases.
void FirstHomeViewController::dataRequestFinished(bool failed)
{
    m_tableView->stopRefreshing();
    m_tableView->setRequestFailed(failed);
    m_tableView->refreshTable();
    Config::setLastRefreshDate_forKey(std::nullopt, kRefreshTimeKey);
}

// Taps --------------------------------------------------------------------

void FirstHomeViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    long index = indexPath.row();
    if (isLoadingRow(index) || index >= static_cast<long>(m_dataSource.size()))
        return;
    const HeadPageDataModel& row = m_dataSource[index];
    if (row.key != HeadPageCellNews)
        return;
    if (auto ad = std::dynamic_pointer_cast<HyAd>(row.data)) {
        ad->click();
        return;
    }
    openNews(row, indexPath);
}

void FirstHomeViewController::openNews(const HeadPageDataModel& row, const NSIndexPath& indexPath)
{
    auto news = newsOf(row);
    if (!news)
        return;
    std::string position = "第" + std::to_string(row.index + 1) + "位";
    if (!news->adList.empty()) {
        CmsAd slot;
        // The row holds its ads as raw dictionaries; they are wrapped in a temporary CmsAd so that
        // the click takes the same path as for other content ads.
        slot.adList = ModelList::createWithArray<CmsAdDataList>(Value(news->adList));
        slot.click();
    } else {
        // Marked as read before the row is reloaded below, so that the new binding can find the
        // mark. This happens even if no article screen can be made; then only the push is left
        // out.
        DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(news->newsId);
        RouteScreenRequest request { .screen = RouteScreen::NewsDetialViewController, .contentId = news->newsId, .source = news->uri };
        auto article = RouteScreenRegistry::shared().makeScreen(request);
        m_tableView->reloadRowsAtIndexPaths_withRowAnimation({ indexPath }, UITableViewRowAnimation::Automatic);
        if (article && navigationController())
            navigationController()->pushViewController_animated(article, true);
    }
    DataReporter::trackEventListTapWithContent_withTitle("新闻", news->newsTitle);
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条今日要闻", position);
}

// Positions run from 1, so 3 opens games[2]; 0 or a position past the end is ignored, which also
// covers a list that shrank after the cell was bound. A game id that does not start with a number
// becomes 0.
void FirstHomeViewController::openTopGame(long position)
{
    const auto& games = m_dataManager->topDatas;
    if (position < 1 || position > static_cast<long>(games.size()))
        return;
    auto detail = QGGameDetailViewController::make(std::atoll(games[position - 1]->gameId.c_str()), 0);
    if (navigationController())
        navigationController()->pushViewController_animated(detail, true);
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条热门游戏Top10", "第" + std::to_string(position) + "位");
}

void FirstHomeViewController::openPick(long position)
{
    const auto& picks = m_dataManager->todayRecDatas;
    if (position < 1 || position > static_cast<long>(picks.size()))
        return;
    clickFrontPageAd(*picks[position - 1]);
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条每日推荐", "第" + std::to_string(position) + "位");
}

// Carousel ----------------------------------------------------------------

long FirstHomeViewController::numberOfPageInScrollView(HeadPageCell&)
{
    // No pages until the rows have been built, even if the manager already holds banner items.
    return m_dataSource.empty() ? 0 : static_cast<long>(m_dataManager->bannerDatas.size());
}

std::shared_ptr<UIView> FirstHomeViewController::pageView_cellForItemAtIndex(HeadPageCell& cell, long index)
{
    // Dereferenced without a test because sizeForPageCell below always returns a size.
    CGSize size = *sizeForPageCell(cell);
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
    page->setBackgroundColor(UIColor::blackColor());
    const auto& items = m_dataManager->bannerDatas;
    // An index outside the list gives a plain black page, never a null view.
    if (index < 0 || index >= static_cast<long>(items.size()))
        return page;
    ModelBase& item = *items[index];
    page->setTag(index);
    auto picture = std::make_shared<UIImageView>(CGRectMake(0, 0, size.width, size.height));
    picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*picture, frontPageAdPicture(item), UIImage::imageNamed("placeholder_640_250.png"));
    // The badge is 25 wide and starts 32 from the right edge, which leaves a margin of 7. On items
    // that are not ad-server ads it stays in place but clear.
    auto badge = std::make_shared<UILabel>(CGRectMake(UIScreen::mainScreen().bounds().size.width - 32, 7, 25, 14));
    badge->setClipsToBounds(true);
    badge->setBackgroundColor(isServerAd(item) ? UIColor::colorWithPatternImage(UIImage::imageNamed("game_home_ad_tuiguang")) : UIColor::clearColor());
    page->addSubview(picture);
    page->addSubview(badge);
    return page;
}

// Each item's showing is reported once, when a page first shows it: the
// carousel uses its page views again for other items (and rebinds them at
// every reload of the list), so a report made only with a new page view
// missed the items shown in one used again.
void FirstHomeViewController::pageCell_willShowItemAtIndex(HeadPageCell&, long index)
{
    const auto& items = m_dataManager->bannerDatas;
    if (index < 0 || index >= static_cast<long>(items.size()))
        return;
    const auto& item = items[static_cast<size_t>(index)];
    // Weak pointers tell a released item from a new one that happens to take its address. Items
    // from a later answer are new objects and so are shown anew, while the entries of released
    // ones are dropped here and the list stays short.
    std::erase_if(m_shownBannerItems, [](const std::weak_ptr<ModelBase>& shown) { return shown.expired(); });
    for (const auto& shown : m_shownBannerItems) {
        if (shown.lock() == item)
            return;
    }
    m_shownBannerItems.push_back(item);
    showFrontPageAd(*item);
}

std::string FirstHomeViewController::pageImageURL_cellForItemAtIndex(HeadPageCell&, long index)
{
    const auto& items = m_dataManager->bannerDatas;
    return index >= 0 && index < static_cast<long>(items.size()) ? frontPageAdPicture(*items[index]) : std::string();
}

bool FirstHomeViewController::pageAdMark_cellForItemAtIndex(HeadPageCell&, long index)
{
    const auto& items = m_dataManager->bannerDatas;
    // True means that the item carries no ad mark: it is false only for a valid index holding an
    // ad-server ad. pageSmallImageURL_cellForItemAtIndex relies on this sense.
    return !(index >= 0 && index < static_cast<long>(items.size()) && isServerAd(*items[index]));
}

std::optional<std::string> FirstHomeViewController::pageSmallImageURL_cellForItemAtIndex(HeadPageCell& cell, long index)
{
    if (pageAdMark_cellForItemAtIndex(cell, index))
        return std::nullopt;
    return std::string("game_home_ad_tuiguang");
}

std::optional<CGSize> FirstHomeViewController::sizeForPageCell(HeadPageCell&)
{
    double width = UIScreen::mainScreen().bounds().size.width;
    // Keeps the proportion of 320 to 125: a 375 wide screen gives a height of about 146.5.
    return CGSizeMake(width, width / 320 * 125);
}

void FirstHomeViewController::pageCell_didSelectAtIndex(HeadPageCell&, long index)
{
    const auto& items = m_dataManager->bannerDatas;
    if (m_dataSource.empty() || index < 0 || index >= static_cast<long>(items.size()))
        return;
    // The index counts from 0 here, unlike the positions of the TOP10 and the picks, so one is
    // added only for the report.
    clickFrontPageAd(*items[index]);
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条轮播图", "第" + std::to_string(index + 1) + "位");
}

// Navigation --------------------------------------------------------------

void FirstHomeViewController::gotoSearch()
{
    // Ignores a tap that arrives while this page is not in a window, as the button may sit on a
    // bar shared with other tabs.
    if (!view()->window())
        return;
    GameSearchScreen::open(*this, "头条首页", Config::enableQita() ? 2 : 4);
}

void FirstHomeViewController::gotoAppRecom()
{
    if (!view()->window())
        return;
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", "应用推荐");
    // Both the flag and the stored stamp must change, or the dot would return at the next
    // appearance. Say the stored stamp is 1400, the news answer brought 1500 and the red mark is
    // 1: the dot shows; after this tap 1500 is stored, the two are equal and the button stays
    // plain. A stamp shorter than two characters counts as none and is not stored.
    setNotTapped(false);
    if (m_dataManager->appRecTs.size() > 1)
        storeTimeStamp(m_dataManager->appRecTs);
    setAppButton(false);
    auto recommendations = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::ApplyRecomViewController });
    if (recommendations && navigationController())
        navigationController()->pushViewController_animated(recommendations, true);
}

void FirstHomeViewController::gotoPushCenter()
{
    if (navigationController())
        navigationController()->pushViewController_animated(std::make_shared<PushCenterViewController>(), true);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", "消息中心");
}

void FirstHomeViewController::personCenterClick(UIControl&)
{
    if (navigationController())
        navigationController()->pushViewController_animated(std::make_shared<MyViewController>(), true);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", "个人中心");
}

void FirstHomeViewController::addMyGuide()
{
    if (!Config::isShowMyGuide())
        MyGuideView::create();
}

// Three states: no value removes the button, false shows the plain one and true the one with the
// red dot. With app downloads switched off in the settings, every request becomes a removal.
void FirstHomeViewController::setAppButton(std::optional<bool> redDot)
{
    if (!Config::enableAppDownLoad())
        redDot.reset();
    UINavigationItem& items = hostNavigationItem(*this);
    // The button already shown stays: a new one under a finger would lose its tap.
    const auto& shown = items.leftBarButtonItems();
    // Having made a button earlier is not enough to keep it: another tab may have replaced the
    // items of the shared bar, so the button must still be found among them.
    bool stillShown = m_appButtonItem && std::find(shown.begin(), shown.end(), m_appButtonItem) != shown.end();
    if (redDot && stillShown && redDot == m_appButtonRedDot)
        return;
    m_appButtonRedDot = redDot;
    if (!redDot) {
        m_appButtonItem.reset();
        items.setLeftBarButtonItem(nullptr);
        return;
    }
    m_appButtonItem = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(*redDot ? "icon_push_red" : "appRecom",
        *redDot ? "icon_push_red_press" : "appRecomPress", CGRectMake(0, 0, 24, 24), whileAlive(&FirstHomeViewController::gotoAppRecom));
    setLeftBarButtonItem(items, m_appButtonItem);
}

// Chooses the button as the page appears. A pending dot stays until tapped; a new one needs the
// red mark and a stored stamp that differs from the current one. Without a usable stored stamp no
// dot is raised, because a first stamp is only recorded, in updateAppButtonAfterRebuild.
void FirstHomeViewController::updateAppButtonOnAppear()
{
    const std::string& seen = m_dataManager->appRecTs;
    std::string stored = storedTimeStamp();
    if (seen.size() < 2) {
        setAppButton(false);
    } else if (notTapped()) {
        setAppButton(true);
    } else if (m_dataManager->appRecRed == 1 && stored.size() >= 2 && stored != seen) {
        setNotTapped(true);
        setAppButton(true);
    } else {
        setAppButton(false);
    }
}

// The bar is the tab bar's, shared by the tabs: while another tab shows,
// only the flag and the time stamp change, and the button follows them when
// this page comes into view again (its button would do nothing there).
void FirstHomeViewController::updateAppButtonAfterRebuild()
{
    const std::string& seen = m_dataManager->appRecTs;
    std::string stored = storedTimeStamp();
    bool shown = view()->window() != nullptr;
    // The pending flag is tested first, so a stamp arriving while a dot waits for its tap is
    // neither stored nor compared. When none of the branches applies, the button is left as it
    // stands.
    if (notTapped()) {
        if (shown)
            setAppButton(true);
    } else if ((stored.empty() || stored == "0") && seen.size() > 1) {
        // The first time stamp ever seen counts as seen.
        storeTimeStamp(seen);
    } else if (seen.size() >= 2 && seen != stored && m_dataManager->appRecRed == 1) {
        setNotTapped(true);
        if (shown)
            setAppButton(true);
    }
}

// Scrolling ---------------------------------------------------------------

void FirstHomeViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    if (auto* bar = tabBar(*this))
        bar->scrollViewWillBeginDragging(scrollView);
}

void FirstHomeViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (auto* bar = tabBar(*this))
        bar->scrollViewDidScroll(scrollView);
    // The table gets its delegate before this button is made, so a scroll event may come while it
    // is still null. The button appears only beyond two table heights: with a height of 500 it is
    // hidden at an offset of 1000 and shown at 1001.
    if (m_backHeadButton)
        m_backHeadButton->setHidden(scrollView.contentOffset().y <= 2 * scrollView.frame().size.height);
}

void FirstHomeViewController::backHeadButtonClick()
{
    m_tableView->setContentOffset_animated(CGPointMake(0, 0), true);
    if (auto* bar = tabBar(*this))
        bar->setTabbarHidden(false);
    m_backHeadButton->setHidden(true);
    DataReporter::trackEventHeadlineBackTop();
}
