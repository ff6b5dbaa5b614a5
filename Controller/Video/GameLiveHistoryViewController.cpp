/*
 * Runs a two-page pager, watched history and followed hosts, with a segmented control above and a
 * delete bar below. Building a page makes its table the current one, and edit mode acts on that
 * table. The history list reports its selection through a handler into m_historyArray, which feeds
 * the delete button and the deletion itself. Deleting goes through the server when logged in and
 * through LiveDetail otherwise; success on either path ends in deletedEverything, which reloads
 * the pager. Alert and request callbacks hold the screen weakly, since they may run after it is
 * gone.
 */
#include "Controller/Video/GameLiveHistoryViewController.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Video/LiveHistoryView.h"
#include "Controller/Video/LiveSubscribeView.h"
#include "Protocol/Video/LivePlayHistoryRequest.h"
#include "Protocol/Video/LiveSiteRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {

constexpr const char* kPageName = "个人/直播/游戏主播";
constexpr const char* kHistoryPage = "livehistoryAHColumnViewCell";
constexpr const char* kFollowPage = "livesubscribeAHColumnViewCell";
// The segmented control covers 10 to 40 and the separator starts at 49, so the pager begins just
// below both.
constexpr CGFloat kPagerTop = 50;

UIColor pageBackground()
{
    return colorWithHexString("#f6f6f6").value_or(UIColor::whiteColor());
}

bool isLogin()
{
    return PassprotUserInfoManager::sharedPassprotUserInfoManager().checkUserIsLogin();
}

// Looks at the first subview only, so a page must get its list before anything else is added. An
// empty page or a first subview of another type gives null.
template<typename List>
std::shared_ptr<List> listIn(AHColumnViewCell& page)
{
    return page.subviews().empty() ? nullptr : std::dynamic_pointer_cast<List>(page.subviews().front());
}

} // namespace

GameLiveHistoryViewController::GameLiveHistoryViewController() = default;

// A request still under way is stopped here; its success callback would find no screen to lock
// anyway.
GameLiveHistoryViewController::~GameLiveHistoryViewController()
{
    if (m_livePlayHistoryRequest)
        m_livePlayHistoryRequest->cancel();
}

// Works only while a shared_ptr owns the screen, so it must not be called from the constructor or
// the destructor.
std::shared_ptr<GameLiveHistoryViewController> GameLiveHistoryViewController::self()
{
    return std::static_pointer_cast<GameLiveHistoryViewController>(shared_from_this());
}

std::string GameLiveHistoryViewController::operationName(long index)
{
    // Every index other than 0 counts as the follow page.
    return index == 0 ? "游戏主播观看历史" : "游戏主播订阅主播";
}

void GameLiveHistoryViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    view()->setBackgroundColor(pageBackground());
    m_historyArray.clear();
    loadSegmentControl();
    loadHorizontalTableView();
    // Loaded after the pager so that the bar lies above it; it stays hidden until edit mode shows
    // it.
    loadDeleteBar();
    m_deleteView->setHidden(true);
}

void GameLiveHistoryViewController::loadSegmentControl()
{
    m_liveSegMentControl = std::make_shared<CustomSegmentedControl>(CGRectMake(20, 10, 280, 30));
    m_liveSegMentControl->setDelegate(self());
    m_liveSegMentControl->setTintColor(colorWithHexString("757983").value_or(UIColor::grayColor()));
    m_liveSegMentControl->setSegmentedItemTitles(Array { Value("观看历史"), Value("关注主播") });
    m_selectIndex = 0;
    m_liveSegMentControl->setSelectedSegmentIndex(0);
    view()->addSubview(m_liveSegMentControl);
    // Half a point is one pixel on a scale 2 screen; at scale 1 a full point is needed for the
    // same single pixel.
    CGFloat line = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    auto separator = std::make_shared<UIView>(CGRectMake(0, 49, view()->bounds().size.width, line));
    separator->setBackgroundColor(UIColor(229 / 255.0, 229 / 255.0, 229 / 255.0, 1));
    view()->addSubview(separator);
}

void GameLiveHistoryViewController::loadHorizontalTableView()
{
    CGRect bounds = view()->bounds();
    auto me = self();
    m_horizontalTableView = std::make_shared<AHColumnView>(CGRectMake(0, kPagerTop, bounds.size.width, bounds.size.height - kPagerTop));
    m_horizontalTableView->setDelegate(me);
    m_horizontalTableView->setColumnViewDelegate(me);
    m_horizontalTableView->setColumnViewDataSource(me);
    m_horizontalTableView->setScrollEnabled(true);
    m_horizontalTableView->setPagingEnabled(true);
    m_horizontalTableView->setBounces(false);
    m_horizontalTableView->setShowsHorizontalScrollIndicator(false);
    m_horizontalTableView->setShowsVerticalScrollIndicator(false);
    m_horizontalTableView->setBackgroundColor(pageBackground());
    m_horizontalTableView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleWidth);
    view()->addSubview(m_horizontalTableView);
}

// The bar under the history page in edit mode: delete the selection, or
// clear everything.
void GameLiveHistoryViewController::loadDeleteBar()
{
    CGRect bounds = view()->bounds();
    m_deleteView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kDeleteBarHeight, bounds.size.width, kDeleteBarHeight));
    // The flexible top margin keeps the bar at the bottom edge when the view changes height.
    m_deleteView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_deleteView->setBackgroundColor(UIColor::whiteColor());
    // Adds each button to m_deleteView, so the bar must exist first. The captures by reference
    // hold because the lambda is used only within this method.
    auto makeButton = [&](const CGRect& frame, const std::string& title, const UIColor& colour) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->setTitle_forState(title, UIControlStateNormal);
        button->setTitleColor_forState(colour, UIControlStateNormal);
        button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.7, 1), UIControlStateDisabled);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        m_deleteView->addSubview(button);
        return button;
    };
    CGFloat half = bounds.size.width / 2;
    m_clearAllBtn = makeButton(CGRectMake(0, 0, half, kDeleteBarHeight), "全部清空", UIColor::colorWithWhite_alpha(0.3, 1));
    m_clearAllBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { clearAllLiveHistory(); }, UIControlEventTouchUpInside);
    m_deletaBtn = makeButton(CGRectMake(half, 0, half, kDeleteBarHeight), "删除", colorWithHexString("f06239").value_or(UIColor::redColor()));
    m_deletaBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { deleteLiveHistory(); }, UIControlEventTouchUpInside);
    auto line = std::make_shared<UIView>(CGRectMake(0, 0, bounds.size.width, 0.5));
    line->setBackgroundColor(UIColor(229 / 255.0, 229 / 255.0, 229 / 255.0, 1));
    m_deleteView->addSubview(line);
    view()->addSubview(m_deleteView);
}

void GameLiveHistoryViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("游戏主播"));
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] {
        if (navigationController())
            navigationController()->popViewControllerAnimated(true);
    }));
    updateEditButton();
    // Reloading builds the pages again, and building a page refreshes its list, so the content is
    // renewed each time the screen appears.
    if (m_horizontalTableView)
        m_horizontalTableView->reloadData();
}

void GameLiveHistoryViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void GameLiveHistoryViewController::updateEditButton()
{
    bool editing = m_tableEdting;
    // The item is replaced as a whole to change its picture. Its tap passes true, the value that
    // toggles edit mode; false merely brings the delete bar in line.
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
        editing ? "nav_complete" : "nav_delete", editing ? "nav_complete_hl" : "nav_delete_hl", CGRectMake(-5, 0, 24, 24),
        [this] { editGameLiveHistory(true); }));
}

long GameLiveHistoryViewController::numberOfColumns(AHColumnView&)
{
    // Page 0 is the history and page 1 the followed hosts. This count, the segment titles,
    // operationName, pageView and the cell method all rest on that order and have to change
    // together.
    return 2;
}

double GameLiveHistoryViewController::widthForColumn(AHColumnView&)
{
    // Equal to the pager's own width, so that each paging stop shows one whole column and
    // scrollViewDidEndDecelerating can divide the offset by it.
    return view()->bounds().size.width;
}

// Does more than supply a cell: it makes the requested page's table m_currentTable, which
// editGameLiveHistory works on, and starts a refresh of the list.
std::shared_ptr<AHColumnViewCell> GameLiveHistoryViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    bool history = index == 0;
    // Each kind of page has its own identifier, so a reused cell already holds the right kind of
    // list.
    const char* identifier = history ? kHistoryPage : kFollowPage;
    auto page = pager.dequeueReusableCellWithIdentifier(identifier);
    if (!page) {
        page = std::make_shared<AHColumnViewCell>(identifier);
        page->setDelegate(self());
        page->setFrame(CGRectMake(0, 0, pager.bounds().size.width, pager.bounds().size.height));
        std::shared_ptr<LiveAccountListView> list;
        if (history) {
            auto watched = std::make_shared<LiveHistoryView>();
            watched->loadSubviewWithFrame(page->bounds());
            list = watched;
        } else {
            auto followed = std::make_shared<LiveSubscribeView>();
            followed->loadSubviewWithFrame(page->bounds());
            list = followed;
        }
        // pageView finds the list again by this tag.
        list->setTag(history ? kHistoryViewTag : kFollowViewTag);
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        page->addSubview(list);
    }
    auto list = listIn<LiveAccountListView>(*page);
    m_currentTable = list->dataTableView();
    if (auto watched = std::dynamic_pointer_cast<LiveHistoryView>(list)) {
        // The list is held by the page and the page by the pager, which belongs to this screen. A
        // strong pointer in the handler would close that ring and keep the screen alive.
        std::weak_ptr<GameLiveHistoryViewController> weakSelf = self();
        watched->setEditHandler([weakSelf](const std::vector<std::shared_ptr<LiveDetail>>& selected) {
            if (auto screen = weakSelf.lock()) {
                // The handler delivers the whole selection each time, so it replaces the old one
                // instead of adding to it.
                screen->m_historyArray = selected;
                screen->updateDeleteButton();
            }
        });
        // Edit mode with nothing selected is the state deletedEverything leaves behind, so the
        // deleted rows are dropped before the refresh. The same happens when the page is built
        // before any row has been picked.
        if (m_historyArray.empty() && m_tableEdting)
            watched->dataArray().clear();
        // Set after a login in askToLogIn. The rows from before the login are discarded once, and
        // the flag is reset so that later builds keep theirs.
        if (m_login) {
            watched->dataArray().clear();
            m_login = false;
        }
    }
    // Has to follow the clearing above, which would otherwise wipe rows the refresh had put in.
    list->autoRefreshList();
    // A new or reused page takes over the screen's edit mode, without animation.
    m_currentTable->setEditing_animated(m_tableEdting, false);
    return page;
}

// Three selected rows give "删除(3)". With none the title is plain and the button disabled, so a tap
// cannot start a deletion of nothing.
void GameLiveHistoryViewController::updateDeleteButton()
{
    size_t selected = m_historyArray.size();
    if (selected > 0) {
        std::string title = "删除(" + std::to_string(selected) + ")";
        m_deletaBtn->setTitle_forState(title, UIControlStateNormal);
        m_deletaBtn->setTitle_forState(title, UIControlStateHighlighted);
    } else {
        m_deletaBtn->setTitle_forState("删除", UIControlStateNormal);
    }
    m_deletaBtn->setEnabled(selected > 0);
}

void GameLiveHistoryViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    DataReporter::trackEventMyCorrelationWithOperationName(operationName(index));
    m_selectIndex = static_cast<int32_t>(index);
    // The control gets its delegate before the pager is built, so a selection reported that early
    // is recorded but has nothing to reload.
    if (!m_horizontalTableView)
        return;
    // Comes before the edit call, which judges the page by m_currentTable, and that is set when a
    // page is built.
    m_horizontalTableView->reloadColumnAtIndex(index);
    if (m_tableEdting)
        editGameLiveHistory(false);
    // The page is switched even without a login; the prompt then appears over it.
    if (index == 1 && !isLogin())
        askToLogIn();
}

void GameLiveHistoryViewController::askToLogIn()
{
    auto alert = AlertView::create("温馨提示", "马上登录，与游戏主播做朋友", "取消", "注册登录");
    std::weak_ptr<GameLiveHistoryViewController> weakSelf = self();
    alert->setHandleBlock([weakSelf](AlertView&, long button) {
        // Button 1 is "注册登录"; any other answer leaves everything as it is.
        if (button != 1)
            return;
        PassprotUserInfoManager::sharedPassprotUserInfoManager().goToLoginViewControllerWihtcomcompletionHandler([weakSelf](bool logined) {
            auto screen = weakSelf.lock();
            if (!screen || !logined)
                return;
            // Takes effect when the history page is next built. The list of the selected page, if
            // it exists, is refreshed at once below.
            screen->m_login = true;
            screen->m_historyArray.clear();
            if (auto list = screen->pageView(screen->m_selectIndex == 0 ? kHistoryViewTag : kFollowViewTag))
                std::static_pointer_cast<LiveAccountListView>(list)->autoRefreshList();
        });
    });
    alert->show();
}

// Asks the pager for column 0 or 1 and searches that page for the tag. The result is null when the
// pager, the page or the tagged view does not exist, so callers have to test it.
std::shared_ptr<UIView> GameLiveHistoryViewController::pageView(long tag) const
{
    if (!m_horizontalTableView)
        return nullptr;
    auto page = m_horizontalTableView->viewForItemAtIndex(tag == kHistoryViewTag ? 0 : 1);
    if (!page)
        return nullptr;
    auto* found = page->viewWithTag(tag);
    return found ? found->sharedView() : nullptr;
}

void GameLiveHistoryViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    // Only the pager's scrolling changes the segment; that of any other scroll view is ignored.
    if (&scrollView != m_horizontalTableView.get())
        return;
    CGFloat width = view()->bounds().size.width;
    // With a width of 320 an offset of 320 gives page 1, while 319 is cut down to 0. The test
    // avoids dividing by a width of zero.
    long page = width > 0 ? static_cast<long>(scrollView.contentOffset().x / width) : 0;
    m_liveSegMentControl->setSelectedSegmentIndex(page);
    DataReporter::trackEventMyCorrelationWithOperationName(operationName(page));
}

bool GameLiveHistoryViewController::respondsToSelector(std::string_view selector) const
{
    // A caller that asks first gets a yes for this one name only, so another callback it asks
    // about must be added here.
    return selector == "segmentedControl_didSelectedItemAtIndex";
}

// With true, from the navigation button, this toggles edit mode on the current table. With false
// the mode stays as it is, and the delete bar is shown or hidden to suit the current page.
void GameLiveHistoryViewController::editGameLiveHistory(bool fromButton)
{
    auto* owner = m_currentTable ? m_currentTable->superview() : nullptr;
    // The table's parent tells the pages apart: the cast gives null on the follow page and also
    // when there is no current table. This needs the table to sit directly in its LiveHistoryView.
    auto* watched = dynamic_cast<LiveHistoryView*>(owner);
    if (!fromButton) {
        if (!m_tableEdting)
            return;
        if (!watched) {
            m_deleteView->setHidden(true);
            return;
        }
        m_deleteView->setHidden(false);
        updateDeleteButton();
        return;
    }
    if (!m_currentTable)
        return;
    if (watched) {
        // The list is told before the table is switched. In the reverse order isEditing would
        // already have changed, and the list would be given the opposite value.
        watched->setIsEditing(!m_currentTable->isEditing());
        m_currentTable->setEditing_animated(!m_currentTable->isEditing(), true);
        m_tableEdting = m_currentTable->isEditing();
        // Both entering and leaving edit mode drop the selection, so an old one cannot be deleted
        // later.
        m_historyArray.clear();
        if (m_tableEdting) {
            updateDeleteButton();
            m_deleteView->setHidden(false);
            view()->bringSubviewToFront(m_deleteView.get());
        } else {
            m_deleteView->setHidden(true);
        }
    } else {
        m_currentTable->setEditing_animated(!m_currentTable->isEditing(), true);
        m_tableEdting = m_currentTable->isEditing();
        // The follow page can be edited too, but the bar serves the history alone.
        m_deleteView->setHidden(true);
    }
    updateEditButton();
}

void GameLiveHistoryViewController::deleteLiveHistory()
{
    auto alert = AlertView::create("提示", "是否删除所选的直播记录？", "否", "是");
    alert->setViewType(AlertView::Delete);
    std::weak_ptr<GameLiveHistoryViewController> weakSelf = self();
    alert->setHandleBlock([weakSelf](AlertView&, long button) {
        auto screen = weakSelf.lock();
        if (!screen || button != 1)
            return;
        // With a login the screen changes only after the server has confirmed. Without one the
        // selected rooms are deleted here and the screen is updated straight away.
        if (isLogin()) {
            screen->deleteOnServer(joinedPlayLogIds(screen->m_historyArray));
            return;
        }
        for (const auto& room : screen->m_historyArray)
            room->deleteHistory();
        screen->deletedEverything();
    });
    alert->show();
}

// Without a login this clears the whole local history in one call. With one it calls deleteHistory
// on the loaded rows and then sends their ids to the server.
void GameLiveHistoryViewController::clearAllLiveHistory()
{
    auto alert = AlertView::create("温馨提示", "是否要全部清空？", "否", "是");
    alert->setViewType(AlertView::Delete);
    std::weak_ptr<GameLiveHistoryViewController> weakSelf = self();
    alert->setHandleBlock([weakSelf](AlertView&, long button) {
        auto screen = weakSelf.lock();
        if (!screen || button != 1)
            return;
        if (!isLogin()) {
            LiveDetail::clearHistory();
            screen->deletedEverything();
            return;
        }
        std::vector<std::shared_ptr<LiveDetail>> rows;
        // Copies the pointers, so the loop and the request work on a fixed set of rows. If the
        // history page does not exist, the set stays empty.
        if (auto list = std::dynamic_pointer_cast<LiveAccountListView>(screen->pageView(kHistoryViewTag)))
            rows = list->dataArray();
        for (const auto& room : rows)
            room->deleteHistory();
        screen->deleteOnServer(joinedPlayLogIds(rows));
    });
    alert->show();
}

std::string GameLiveHistoryViewController::joinedPlayLogIds(const std::vector<std::shared_ptr<LiveDetail>>& rooms)
{
    // Ids 12 and 34 build ",12,34", and dropping the first character gives "12,34". No rooms give
    // an empty string.
    std::string ids;
    for (const auto& room : rooms)
        ids += "," + room->playLogId;
    return ids.size() >= 2 ? ids.substr(1) : ids;
}

void GameLiveHistoryViewController::deleteOnServer(const std::string& playLogIds)
{
    // Created on first use and then kept, so that later deletions reuse it and the destructor can
    // cancel it.
    if (!m_livePlayHistoryRequest)
        m_livePlayHistoryRequest = std::make_shared<LivePlayHistoryRequest>();
    std::weak_ptr<GameLiveHistoryViewController> weakSelf = self();
    m_livePlayHistoryRequest->deletePlayHistroyByRoomIds_Susess_Fail(
        playLogIds,
        [weakSelf](RequestHelper&, const RequestResult& result) {
            auto screen = weakSelf.lock();
            if (!screen)
                return;
            // Any code but the success one leaves the rows and the selection in place and shows
            // the server's own message. A request that fails outright changes nothing on the
            // screen.
            if (result.value["code"].stringValue() == LiveSiteRequest::successCode)
                screen->deletedEverything();
            else
                ToastPresenter::showMessage(result.value["msg"].stringValue());
        },
        [](RequestHelper&, const std::string&) { });
}

// After a deletion the history page loads again, still in edit mode.
void GameLiveHistoryViewController::deletedEverything()
{
    // Emptied first because the next two calls depend on it: the edit call counts it for the
    // delete button, and in edit mode the page build takes an empty selection as the sign to
    // discard the old rows.
    m_historyArray.clear();
    editGameLiveHistory(false);
    m_horizontalTableView->reloadData();
}
