/*
 * Turns a category index into a result type, feeds the matching result pane and opens the screen
 * of an item that the pane hands back. The bar, the pager and the type mapping share one category
 * order, chosen by the entry search type and a Config switch. Panes are built when their column is
 * first asked for, then cached by class name. A bar tap or a finished swipe updates the current
 * type and its page report, while supplying a column makes its pane current and refreshes it.
 * viewDidLoad must run before the appearance callbacks, which use the views it creates.
 */
#include "Controller/Search/SearchResultViewController.h"

#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Search/CategoryControl.h"
#include "Controller/Search/SearchBoxViewController.h"
#include "Controller/Search/SearchGameView.h"
#include "Controller/Search/SearchGiftView.h"
#include "Controller/Search/SearchNewsView.h"
#include "Controller/Search/SearchPictureView.h"
#include "Controller/Search/SearchVideoView.h"
#include "Controller/Search/SearchViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Gift/Gift.h"
#include "Model/PCGame/PCGameModel.h"
#include "Model/Video/Video.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"
#include "shell/OperationLogReporter.h"
#include "shell/RouteScreenRegistry.h"

#include <algorithm>

namespace {

// Cells are created and dequeued under this one identifier; with two different ones the pager
// would find no cell to reuse.
constexpr const char* kColumnIdentifier = "searchCell";
// The category bar starts at the lower edge of the search strip, so the bar, the pager and the
// search box's table origin all move with this value.
constexpr CGFloat kSearchAreaHeight = 44;

using Category = SearchResultViewController::Category;

// Values follow the field order of Category: title, picture, color, pane class. The class name
// must match a string in makePane, where a name that matches nothing falls through to the picture
// pane.
const Category kNews { "新游", "category_news", "65a1f9", "SearchNewsView" };
const Category kVideo { "视频", "category_video", "f98a7e", "SearchVideoView" };
const Category kPicture { "图片", "category_picture", "fcae1b", "SearchPictureView" };
const Category kGame { "游戏", "category_game", "c895e7", "SearchGameView" };
const Category kGift { "礼包", "category_gift", "4dc28c", "SearchGiftView" };

// Scales channels from 0 to 255 down to 0 to 1, so 246 becomes about 0.965, with full opacity.
UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

// The page name of a shown category, for the category page reports.
std::string categoryPageName(SearchType type)
{
    // Types without a page of their own, such as Strategy and None, give an empty name, which
    // dataReportRefresh takes as nothing to report.
    switch (type) {
    case SearchTypes::Game:
        return "搜索结果页/游戏";
    case SearchTypes::Gift:
        return "搜索结果页/礼包";
    case SearchTypes::Video:
        return "搜索结果页/视频";
    case SearchTypes::News:
        return "搜索结果页/新闻";
    case SearchTypes::Picture:
        return "搜索结果页/图片";
    default:
        return {};
    }
}

// The source type the player is told for a video's address kind.
long videoSourceType(const std::string& uri)
{
    // The whole string is compared, slashes included, so "/ops/video/5" would give 0 and not 12.
    if (uri == "/ops/video/")
        return 12;
    if (uri == "/cont/strategy/video/")
        return 14;
    if (uri == "/cont/popgame/video/")
        return 13;
    return 0;
}

// Ids travel as text here, so callers convert numeric ones with std::to_string first. For a game
// the service id and the game code are the same value.
void reportOpened(int32_t itemType, const std::string& serviceId, const std::string& serviceName, const std::string& gameCode)
{
    OperationLog log;
    log.itemType = itemType;
    log.operatorType = OperationLog::operatorOpenedFromSearch;
    log.setServiceId(serviceId);
    log.serviceName = serviceName;
    log.setGameCode(gameCode);
    OperationLogReporter::sharedReporter()->reportItem(log);
}

std::shared_ptr<UIViewController> routeScreen(RouteScreenRequest request)
{
    // Screens are built from their RouteScreen value, so the player, PC game and strategy home
    // classes need not be known here.
    return RouteScreenRegistry::shared().makeScreen(request);
}

} // namespace

SearchResultViewController::SearchResultViewController()
    : BaseUIViewController("SearchResultViewController")
{
    setDisableGesturesSwiple(true);
    // The search screen posts its hot words while this screen is pushed.
    m_hotKeywordsObserver = NSNotificationCenter::defaultCenter().addObserver(SearchViewController::kHotKeywordsNotification, nullptr,
        [this](const NSNotification& note) {
            // The box exists only after viewDidLoad, so earlier words are dropped. The cast is
            // unchecked: whoever posts this notification must pass a pointer to
            // SearchViewController::Words as its object.
            if (m_boxViewController && note.object)
                m_boxViewController->setHotKeywordArray(*static_cast<const SearchViewController::Words*>(note.object));
        });
    // Only raises a flag; the redraw waits for the next viewWillAppear.
    m_subscribedObserver = NSNotificationCenter::defaultCenter().addObserver(kStrategySubscribedNotification, nullptr,
        [this](const NSNotification&) { m_isSubscribeStateChanged = true; });
}

SearchResultViewController::~SearchResultViewController()
{
    // Goes through all cached panes, not just the current one, so that none is left waiting for an
    // answer to a screen that is gone.
    m_menuWatch.stop();
    for (const auto& [name, pane] : m_subviewCacheDictionary)
        pane->cancelRequest();
}

std::shared_ptr<SearchResultViewController> SearchResultViewController::self()
{
    return std::dynamic_pointer_cast<SearchResultViewController>(sharedController());
}

// The position in this list is both the bar index and the column index, so getSearchTypeWithIndex
// must keep the same order. Each branch returns at least two entries, which the width division and
// the index clamps rely on.
std::vector<Category> SearchResultViewController::categories() const
{
    if (isStrategySearch())
        return { kNews, kVideo, kPicture };
    // A true switch selects the long bar of four categories; false leaves just Video and News.
    if (Config::isSearchPageOptionHidden())
        return { kGame, kGift, kVideo, kNews };
    return { kVideo, kNews };
}

// Mirrors categories() position by position. An index outside the bar gives the last category of
// that layout: with four categories, 7 and -1 both give News.
SearchType SearchResultViewController::getSearchTypeWithIndex(long index) const
{
    if (isStrategySearch())
        return index == 0 ? SearchTypes::News : index == 1 ? SearchTypes::Video : SearchTypes::Picture;
    if (Config::isSearchPageOptionHidden()) {
        static constexpr SearchType kFull[] = { SearchTypes::Game, SearchTypes::Gift, SearchTypes::Video };
        return index >= 0 && index < 3 ? kFull[index] : SearchTypes::News;
    }
    return index == 0 ? SearchTypes::Video : SearchTypes::News;
}

// Takes a type, not an index, and derives the bar index from it before reporting the category.
// Strategy is an entry type with no pane of its own and is shown as News at index 0. A type
// without a case, such as None, returns early: the current type and index stay as they were and
// nothing is reported.
void SearchResultViewController::updateCurrentSearchTypeWithIndex(SearchType type)
{
    bool full = Config::isSearchPageOptionHidden();
    const char* reported = nullptr;
    switch (type) {
    case SearchTypes::Strategy:
        m_currentSearchType = SearchTypes::News;
        m_categoryBarSelected = 0;
        reported = "新闻";
        break;
    case SearchTypes::Game:
        m_currentSearchType = SearchTypes::Game;
        m_categoryBarSelected = 0;
        reported = "游戏";
        break;
    case SearchTypes::Gift:
        m_currentSearchType = SearchTypes::Gift;
        m_categoryBarSelected = 1;
        reported = "礼包";
        break;
    case SearchTypes::Video:
        m_currentSearchType = SearchTypes::Video;
        m_categoryBarSelected = full ? 2 : 0;
        reported = "视频";
        break;
    case SearchTypes::News:
        m_currentSearchType = SearchTypes::News;
        m_categoryBarSelected = full ? 3 : 1;
        reported = "新闻";
        break;
    case SearchTypes::Picture:
        m_currentSearchType = SearchTypes::Picture;
        m_categoryBarSelected = 2;
        reported = "图片";
        break;
    default:
        return;
    }
    DataReporter::trackEventSearchCategory(reported);
}

// Builds just the root and the search strip; viewDidLoad later places the bar and the pager below
// the strip and the search box inside it.
void SearchResultViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::whiteColor());
    m_searchView = std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, kSearchAreaHeight));
    m_searchView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(m_searchView);
    setView(root);
}

void SearchResultViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto me = self();
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGRect frame = view()->frame();
    frame.size.width = width;
    view()->setFrame(frame);
    // Gives the bar its starting index from the entry type. The result is provisional: Game with
    // the two-category bar gives index 0, which stands for Video there, so the later check changes
    // the current type to Video unless the screen was entered from more video.
    updateCurrentSearchTypeWithIndex(m_searchType);

    auto shown = categories();
    long last = static_cast<long>(shown.size()) - 1;
    // Must be taken before the clamp, which hides the overshoot. Picture asks for index 2; with
    // only Video and News, last is 1, so the index becomes 1 and the type is derived again as
    // News.
    bool outside = m_categoryBarSelected > last;
    m_categoryBarSelected = std::clamp(m_categoryBarSelected, 0L, last);
    CGFloat barTop = CGRectGetMaxY(m_searchView->frame());
    m_categoryBar = std::make_shared<CategoryControl>(CGRectMake(0, barTop, width, kCategoryBarHeight));
    m_categoryBar->dataSource = me;
    m_categoryBar->delegate = me;
    m_categoryBar->setSelectedIndex(m_categoryBarSelected);
    // Parallel lists: the same position in all three belongs to the same category.
    std::vector<std::string> titles, colors, pictures;
    for (const auto& category : shown) {
        titles.emplace_back(category.title);
        colors.emplace_back(category.color);
        pictures.emplace_back(category.picture);
    }
    m_categoryBar->loadViewWithTitles_withTitleColors_withPictures(titles, colors, pictures);
    // The shown category must be one of the bar's, whatever the entry type.
    if (outside || (!m_isFromMoreVideo && !isStrategySearch()))
        updateCurrentSearchTypeWithIndex(getSearchTypeWithIndex(m_categoryBarSelected));
    view()->addSubview(m_categoryBar);

    // The pager takes what is left under the strip and the bar: 44 + 90 puts its top at 134, so a
    // view 568 high leaves it 434.
    CGFloat columnsTop = CGRectGetMaxY(m_categoryBar->frame());
    m_horizontalTableView = std::make_shared<AHColumnView>(CGRectMake(0, columnsTop, width, view()->bounds().size.height - columnsTop));
    m_horizontalTableView->setDelegate(me);
    m_horizontalTableView->setColumnViewDelegate(me);
    m_horizontalTableView->setColumnViewDataSource(me);
    // Columns are one screen wide, so with paging a settled offset is a whole multiple of that
    // width, which scrollViewDidEndDecelerating relies on to find the index.
    m_horizontalTableView->setPagingEnabled(true);
    m_horizontalTableView->setBounces(false);
    m_horizontalTableView->setShowsHorizontalScrollIndicator(false);
    m_horizontalTableView->setShowsVerticalScrollIndicator(false);
    m_horizontalTableView->setBackgroundColor(rgb(246, 246, 246));
    m_horizontalTableView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_horizontalTableView);

    m_boxViewController = std::make_shared<SearchBoxViewController>();
    m_boxViewController->setDelegate(me);
    m_boxViewController->setTableParentView(view());
    // The box's table hangs in the controller's view, not in the strip, and starts where the
    // category bar starts, at y 44.
    m_boxViewController->setTableViewOrigin(CGPointMake(0, barTop));
    m_boxViewController->setNowSearchType(m_searchType);
    auto box = m_boxViewController->view();
    box->setFrame(CGRectMake(0, 0, m_searchView->bounds().size.width, box->frame().size.height));
    m_searchView->addSubview(box);
    m_searchView->setBackgroundColor(colorWithHexString("#ececec").value_or(UIColor::lightGrayColor()));

    // Comes last, when the index is clamped, the current type is settled and the search box is in
    // place.
    m_horizontalTableView->reloadColumnAtIndex(m_categoryBarSelected);
}

void SearchResultViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(isStrategySearch() ? "搜索页/攻略内" : "搜索页");
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(NSLocalizedString(isStrategySearch() ? "攻略搜索" : "搜索")));
    showBackBarButtonItem();
    if (isStrategySearch()) {
        navigationItem()->setRightBarButtonItem(GiftMenuItems::moreItem(24, whileAlive(&SearchResultViewController::toggleMenu)));
        // The matching stop in viewWillDisappear hangs on the same strategy test, so a watch
        // started here ends when the screen goes out of view.
        m_menuWatch.start();
    } else {
        navigationItem()->setRightBarButtonItem(nullptr);
    }
    dataReportRefresh();
    auto& field = *m_boxViewController->searchTextField();
    // A keyword of one space stands for no text: the field is emptied and shows its placeholder.
    // The panes still receive the space itself, because feedPane passes m_keyword unchanged.
    if (m_keyword && *m_keyword == " ") {
        field.setText(std::string());
        field.setPlaceholder(SearchViewController::kPlaceHolder);
    } else {
        field.setText(m_keyword.value_or(std::string()));
    }
    m_boxViewController->resignSearchTextField();
    // Rows can look different after a subscription change or once a news item has been read, so
    // they are redrawn without a new request. Both flags stay set, so later appearances redraw as
    // well.
    if ((m_isSubscribeStateChanged || m_newsReaded) && m_currentTable)
        m_currentTable->dataTableView()->reloadData();
}

void SearchResultViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // The strategy search opens ready for typing. After a result has been tapped m_isFirst is
    // true, so coming back from its screen does not take the focus again.
    if (isStrategySearch() && !m_isFirst)
        m_boxViewController->searchTextField()->becomeFirstResponder();
}

void SearchResultViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(isStrategySearch() ? "搜索页-攻略内" : "搜索页");
    if (isStrategySearch())
        m_menuWatch.stop();
}

void SearchResultViewController::toggleMenu()
{
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

void SearchResultViewController::navigationBackItemPressed()
{
    // The cancel goes before the base call, while the screen and its pane are certainly still
    // there.
    if (m_currentTable)
        m_currentTable->cancelRequest();
    BaseUIViewController::navigationBackItemPressed();
}

void SearchResultViewController::refreshAfterEnterForeground()
{
    if (m_currentTable)
        m_currentTable->autoRefreshList();
}

void SearchResultViewController::dataReportRefresh()
{
    std::string name = categoryPageName(m_currentSearchType);
    // The open page is ended before its name is overwritten: going from Video to News ends the
    // video page, then starts the news page. An unchanged category, as when the screen reappears,
    // is ended and started again.
    if (!m_currentPageName.empty())
        DataReporter::trackEventPageEndWithPageName(m_currentPageName);
    m_currentPageName = name;
    if (!name.empty())
        DataReporter::trackEventPageStartWithPageName(name);
}

void SearchResultViewController::searchWithKeyword_boxViewController(const std::string& keyword, SearchBoxViewController& box)
{
    // Stored first because panes shown later get the keyword from here through feedPane.
    m_keyword = keyword;
    box.resignSearchTextField();
    for (const auto& [name, pane] : m_subviewCacheDictionary) {
        // This is the pane's own array, not a copy. The table must reload right after the clear,
        // or it would go on counting rows whose items are gone.
        pane->dataArray().clear();
        pane->dataTableView()->reloadData();
    }
    if (m_currentTable) {
        // Only the visible pane searches at once. The others stay empty until their column is
        // asked for, when feedPane hands them the new keyword and refreshes them.
        m_currentTable->setSearchKeyword(keyword);
        m_currentTable->autoRefreshList();
    }
}

double SearchResultViewController::widthForCategoryControlCell_cellForItemAtIndex(CategoryControl&, long)
{
    // Divides the screen evenly so the buttons fill the bar: at a width of 320, four categories
    // get 80 each and two get 160.
    return UIScreen::mainScreen().bounds().size.width / static_cast<double>(categories().size());
}

void SearchResultViewController::categoryControlCell_didSelectAtIndex(CategoryControl&, long index)
{
    // The type is switched before the column is reloaded, so it already fits the new pane when one
    // of its items is tapped.
    switchToCategory(index);
    m_horizontalTableView->reloadColumnAtIndex(index);
    m_boxViewController->resignSearchTextField();
}

void SearchResultViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    // Other scroll views may report to this delegate too; only the pager's offset says anything
    // about the category.
    if (&scrollView != m_horizontalTableView.get())
        return;
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The cast cuts off the fraction: at a width of 320, an offset of 640 gives index 2 and 639
    // gives 1.
    long index = static_cast<long>(scrollView.contentOffset().x / width);
    switchToCategory(index);
    m_categoryBar->selectItemWithIndex(index);
    m_boxViewController->resignSearchTextField();
}

void SearchResultViewController::switchToCategory(long index)
{
    // dataReportRefresh reads the current type, so the update has to come first.
    updateCurrentSearchTypeWithIndex(getSearchTypeWithIndex(index));
    dataReportRefresh();
}

long SearchResultViewController::numberOfColumns(AHColumnView&)
{
    return static_cast<long>(categories().size());
}

double SearchResultViewController::widthForColumn(AHColumnView&)
{
    return UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<SearchResultView> SearchResultViewController::paneOfClass(const std::string& className) const
{
    auto found = m_subviewCacheDictionary.find(className);
    return found == m_subviewCacheDictionary.end() ? nullptr : found->second;
}

std::shared_ptr<SearchResultView> SearchResultViewController::makePane(const std::string& className, const CGRect& frame)
{
    std::shared_ptr<SearchResultView> pane;
    // Maps the paneClass text of a Category to a real class; a new category needs a branch here,
    // or it gets the picture pane.
    if (className == "SearchGameView")
        pane = std::make_shared<SearchGameView>();
    else if (className == "SearchGiftView")
        pane = std::make_shared<SearchGiftView>();
    else if (className == "SearchVideoView")
        pane = std::make_shared<SearchVideoView>();
    else if (className == "SearchNewsView")
        pane = std::make_shared<SearchNewsView>();
    else
        pane = std::make_shared<SearchPictureView>();
    // The pane keeps this reference weakly, so the controller can own its panes without a
    // reference cycle.
    pane->setDelegate(self());
    pane->setBackgroundColor(rgb(246, 246, 246));
    pane->loadSubviewWithFrame(frame);
    pane->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The cache entry keeps the pane alive while it sits in no cell, along with the results it
    // holds.
    m_subviewCacheDictionary[className] = pane;
    return pane;
}

std::shared_ptr<SearchResultView> SearchResultViewController::cachedPane(const std::string& className, const CGRect& frame)
{
    if (auto pane = paneOfClass(className))
        return pane;
    return makePane(className, frame);
}

std::shared_ptr<AHColumnViewCell> SearchResultViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    auto shown = categories();
    // The clamp keeps the lookup inside the list: with four categories, index 5 reads entry 3 and
    // -1 reads entry 0.
    std::string className = shown[static_cast<size_t>(std::clamp(index, 0L, static_cast<long>(shown.size()) - 1))].paneClass;
    auto cell = pager.dequeueReusableCellWithIdentifier(kColumnIdentifier);
    std::shared_ptr<SearchResultView> pane;
    if (cell) {
        // A reused cell may still hold the pane of another category. The tag finds it, and the
        // views are changed only if it is not the wanted pane.
        auto* old = dynamic_cast<SearchResultView*>(cell->viewWithTag(kPaneTag));
        pane = cachedPane(className, cell->bounds());
        if (old != pane.get()) {
            // Taking the old pane out of the cell does not destroy it, since the cache still owns
            // it.
            if (old)
                old->removeFromSuperview();
            pane->setFrame(cell->bounds());
            pane->setTag(kPaneTag);
            cell->addSubview(pane);
        }
    } else {
        cell = std::make_shared<AHColumnViewCell>(kColumnIdentifier);
        cell->setDelegate(self());
        cell->setFrame(CGRectMake(0, 0, pager.bounds().size.width, pager.bounds().size.height));
        pane = cachedPane(className, cell->bounds());
        pane->setTag(kPaneTag);
        cell->addSubview(pane);
    }
    // Only the current pane should have a request running. The same pane asked for again is left
    // alone here and simply fed once more.
    if (m_currentTable && m_currentTable != pane.get())
        m_currentTable->cancelRequest();
    // A plain pointer is enough: the cache owns the pane and its entries are not removed while the
    // controller lives.
    m_currentTable = pane.get();
    feedPane(*pane);
    return cell;
}

void SearchResultViewController::feedPane(SearchResultView& pane)
{
    // With no keyword the pane keeps the one it has, except when entered from more video, where it
    // is given an empty string.
    if (m_keyword || m_isFromMoreVideo)
        pane.setSearchKeyword(m_keyword.value_or(std::string()));
    // This is the type the screen was entered with, such as Strategy, not the category the pane
    // shows.
    pane.setSearchType(m_searchType);
    pane.setGamecode(m_gameCode);
    pane.setIsFromMoreVideo(m_isFromMoreVideo);
    pane.setVideoID(m_videoID);
    // Has to be last, so that a request it starts sees the values set above.
    pane.autoRefreshList();
}

void SearchResultViewController::cellSelectedWithColumn(const std::shared_ptr<ModelBase>& item)
{
    // Set on the first tap, whatever the item; viewDidAppear reads it to leave the keyboard down
    // on return.
    m_isFirst = true;
    switch (m_currentSearchType) {
    case SearchTypes::Gift:
        // The gift pane can hand over games as well as gifts, so the item's class decides which
        // screen opens.
        if (std::dynamic_pointer_cast<Gift>(item))
            openGift(item);
        else
            jumpGameDetail(item);
        break;
    case SearchTypes::Game:
        jumpGameDetail(item);
        break;
    case SearchTypes::Video:
        openVideo(item);
        break;
    case SearchTypes::News:
        openNews(item);
        break;
    case SearchTypes::Picture:
        openPicture(item);
        break;
    default:
        break;
    }
}

void SearchResultViewController::openScreen(const std::shared_ptr<UIViewController>& screen)
{
    m_boxViewController->resignSearchTextField();
    // A missing screen or navigation controller means nothing is pushed, though the keyboard has
    // already been dismissed.
    if (screen && navigationController())
        navigationController()->pushViewController_animated(screen, true);
}

void SearchResultViewController::openGift(const std::shared_ptr<ModelBase>& item)
{
    // The item must be a Gift, as the result of the cast is used unchecked; cellSelectedWithColumn
    // tests this before calling.
    auto gift = std::dynamic_pointer_cast<Gift>(item);
    reportOpened(OperationLog::itemGift, std::to_string(gift->giftId), gift->giftName, std::to_string(gift->gameCode));
    DataReporter::trackEventSearchTapResult("礼包详情页");
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGift(gift);
    openScreen(detail);
}

void SearchResultViewController::jumpGameDetail(const std::shared_ptr<ModelBase>& item)
{
    std::string name;
    std::string code;
    std::shared_ptr<UIViewController> screen;
    // Two game models can arrive here, each with its own screen. Both branches fill in name and
    // code for the shared report at the end; an item of another class returns without opening or
    // reporting anything.
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(item)) {
        DataReporter::trackEventSearchTapResult("游戏进游戏库");
        auto detail = std::make_shared<QGGameDetailViewController>();
        detail->setGameCode(game->gameID);
        screen = detail;
        name = game->gameName;
        code = std::to_string(game->gameID);
    } else if (auto pcGame = std::dynamic_pointer_cast<PCGameModel>(item)) {
        name = pcGame->gameName;
        code = std::to_string(pcGame->gameCode);
        RouteScreenRequest request;
        request.title = pcGame->gameName;
        // An id below 1 means the game has no strategy. With strategyId 0 the details screen gets
        // the game code as its content id; with 57 the strategy home gets 57 and carries the game
        // code separately.
        if (pcGame->strategyId < 1) {
            DataReporter::trackEventSearchTapResult("游戏进游戏库");
            request.screen = RouteScreen::PCGameDetailsViewController;
            request.contentId = pcGame->gameCode;
        } else {
            DataReporter::trackEventSearchTapResult("游戏进入攻略");
            request.screen = RouteScreen::StrategyHomeViewController;
            request.contentId = pcGame->strategyId;
            request.gameCode = pcGame->gameCode;
        }
        screen = routeScreen(request);
    } else {
        return;
    }
    openScreen(screen);
    reportOpened(OperationLog::itemGame, code, name, code);
}

void SearchResultViewController::openVideo(const std::shared_ptr<ModelBase>& item)
{
    auto video = std::dynamic_pointer_cast<Video>(item);
    if (!video)
        return;
    reportOpened(OperationLog::itemVideo, std::to_string(video->videoID), video->title, video->gameCode);
    DataReporter::trackEventSearchTapResult("视频详情页");
    RouteScreenRequest request;
    request.screen = RouteScreen::VideoPlayerViewController;
    request.contentId = video->videoID;
    request.title = video->title;
    request.sourceType = videoSourceType(video->uri);
    // Inside a strategy the player is told not to fetch the related game; otherwise the request
    // keeps its default.
    if (isStrategySearch())
        request.needGetGameRelate = false;
    openScreen(routeScreen(request));
}

void SearchResultViewController::openNews(const std::shared_ptr<ModelBase>& item)
{
    auto news = std::dynamic_pointer_cast<NewsDetail>(item);
    if (!news)
        return;
    // Makes the next viewWillAppear redraw the list, while the database call below records which
    // item was read.
    m_newsReaded = true;
    reportOpened(OperationLog::itemNews, std::to_string(news->newsId), news->title, news->gameCode);
    DataReporter::trackEventSearchTapResult("新闻详情页");
    auto detail = std::make_shared<NewsDetialViewController>();
    detail->setNewsId(news->newsId);
    DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(news->newsId);
    if (isStrategySearch())
        detail->setIsNeedGetGameRelate(false);
    detail->setUri(news->uri);
    openScreen(detail);
}

void SearchResultViewController::openPicture(const std::shared_ptr<ModelBase>& item)
{
    auto group = std::dynamic_pointer_cast<StrategyImageGrp>(item);
    if (!group)
        return;
    // Pictures send this tap event only; unlike the other kinds of result they write no operation
    // log entry.
    DataReporter::trackEventSearchTapResult("大图浏览页");
    auto photos = std::make_shared<PhotoViewController>(group->picGroupId, group->title);
    // The title view is set on the new screen before the push, so it is in place when the screen
    // appears.
    photos->navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(group->title));
    openScreen(photos);
}
