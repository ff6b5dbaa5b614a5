/*
 * Runs the gift centre by keeping a segment, a column bar and a horizontal pager in step. The
 * pager asks this controller for one GiftListView per column, and each list asks back which tag
 * and game type to load, answered from the bar's selection, the swipe in progress and the chosen
 * segment. A tap on the bar, the end of a swipe or a new segment therefore has to update that
 * shared state before lists reload. The bar and pager are built on the first appearance, so code
 * that can run earlier checks them for null.
 */
#include "Controller/Gift/GiftListViewController.h"

#include "Controller/Gift/GiftAlert.h"
#include "Controller/Gift/GiftColumnControl.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListCell.h"
#include "Controller/Gift/GiftListView.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Gift/GiftSearchViewController.h"
#include "Controller/Gift/MyGiftListViewController.h"
#include "Model/Gift/Gift.h"
#include "Model/GiftUser/QGUser.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

#include <cmath>

namespace {

// The same identifier must be used to dequeue a cell and to create one, or cells are never reused.
constexpr const char* kCellIdentifier = "Cell";
// The bar starts at 45 and is 89 high, so the pager begins at 134.
constexpr CGFloat kBarTop = 45;
constexpr CGFloat kBarHeight = 89;
constexpr CGFloat kSearchHeight = 29;
constexpr const char* kSearchPrompt = "搜索礼包";
// Indexed by column, like kWords and columns(). The three must keep the same order and kColumns
// entries: column 1 is "最新" in both name lists and sends tag "6".
constexpr const char* kTags[] = { "1", "6", "5", "4" };
constexpr const char* kWords[] = { "推荐", "最新", "淘号", "预告" };
// Index of "淘号" in the column order; it has to move if the columns are reordered.
constexpr long kTaoColumn = 2;

Array columns()
{
    return Array {
        Value::dictionary({ { "name", "推荐" }, { "image", "gift_list_1" }, { "image_s", "gift_list_1_s" } }),
        Value::dictionary({ { "name", "最新" }, { "image", "gift_list_3" }, { "image_s", "gift_list_3_s" } }),
        Value::dictionary({ { "name", "淘号" }, { "image", "gift_list_5" }, { "image_s", "gift_list_5_s" } }),
        Value::dictionary({ { "name", "预告" }, { "image", "gift_list_4" }, { "image_s", "gift_list_4_s" } }),
    };
}

} // namespace

GiftListViewController::GiftListViewController()
    : BaseUIViewController("GiftListViewController")
{
}

std::shared_ptr<GiftListViewController> GiftListViewController::self()
{
    // Yields a shared pointer of this class for the delegate setters and weak captures, so the
    // controller must itself be owned by a shared pointer.
    return std::dynamic_pointer_cast<GiftListViewController>(sharedController());
}

const char* GiftListViewController::kindWord() const
{
    // Reads the last reported segment, not the title index, and treats every value but 1 as
    // mobile.
    return m_lastSegment == 1 ? "端游" : "手游";
}

const char* GiftListViewController::columnWord(long column)
{
    // An index outside 0 to 3 gives an empty word, so a report loses its column name instead of
    // reading past the array.
    return column >= 0 && column < kColumns ? kWords[column] : "";
}

void GiftListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void GiftListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 160, 28));
    m_segmentedControl->setBackgroundColor(UIColor::whiteColor());
    m_segmentedControl->setTintColor(colorWithHexString("696d78").value_or(UIColor::grayColor()));
    m_segmentedControl->setSegmentedItemTitles(Array { Value("手游"), Value("端游") });
    m_segmentedControl->setDelegate(self());
    // If the control reports this selection back, the callback only records the segment and sends
    // its report, because the pager does not exist yet.
    m_segmentedControl->setSelectedSegmentIndex(m_segmentedControlTitleSelectedIndex);
    addSearchButton();
}

// The search control sits in the band above the column bar.
void GiftListViewController::addSearchButton()
{
    CGFloat width = view()->bounds().size.width;
    m_searchButton = UIButton::buttonWithType(UIButtonType::Custom);
    // Centres the button in the band: (45 - 29) / 2 puts it at y 8, so it ends at 37, above the
    // column bar.
    m_searchButton->setFrame(CGRectMake(10, (kBarTop - kSearchHeight) / 2, width - 20, kSearchHeight));
    m_searchButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_searchButton->setBackgroundImage_forState(UIImage::imageNamed("game_home_search_bk"), UIControlStateNormal);
    m_searchButton->setImage_forState(UIImage::imageNamed("HeadSearchIcon"), UIControlStateNormal);
    m_searchButton->setTitle_forState(std::string(kSearchPrompt), UIControlStateNormal);
    m_searchButton->setTitleColor_forState(UIColor::colorWithWhite_alpha(186 / 255.0, 1), UIControlStateNormal);
    m_searchButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    auto pressed = whileAlive(&GiftListViewController::searchBoxButtonPressed);
    m_searchButton->addTarget_action_forControlEvents(this, [pressed](UIControl&) { pressed(); }, UIControlEventTouchUpInside);
    view()->addSubview(m_searchButton);
}

void GiftListViewController::searchBoxButtonPressed()
{
    auto search = std::make_shared<GiftSearchViewController>();
    // The search opens on the segment chosen here.
    search->setSegmentedControlTitleSelectedIndex(m_segmentedControlTitleSelectedIndex);
    if (navigationController())
        navigationController()->pushViewController_animated(search, false);
    DataReporter::trackEventTapGoToSearchWithPageName("礼包栏目列表");
}

void GiftListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // The gift search hands back the segment it ended on.
    if (m_segmentedControl->selectedSegmentIndex() != m_segmentedControlTitleSelectedIndex)
        m_segmentedControl->setSelectedSegmentIndex(m_segmentedControlTitleSelectedIndex);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&GiftListViewController::back)));
    navigationItem()->setTitleView(m_segmentedControl);
    navigationItem()->setRightBarButtonItem(GiftMenuItems::giftBoxItem(whileAlive(&GiftListViewController::personalButtonTapped)));
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "礼包", std::string("_") + kindWord() + "推荐");
    DataReporter::trackEventPageStartWithPageName(std::string("礼包中心/") + kindWord() + "/推荐");
    // Back from a gift: its rows show the gifts as the detail left them (a
    // claim leaves one code less).
    if (auto list = currentGiftTableView())
        list->giftListTableView()->reloadData();
}

void GiftListViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // Builds the bar and pager once. Later appearances skip this block and keep the columns, their
    // scroll positions and the selection.
    if (!m_firstLoadDone) {
        m_firstLoadDone = true;
        CGRect bounds = view()->bounds();
        auto me = self();
        m_columnControl = GiftColumnControl::loadFromXib(CGRectMake(0, kBarTop, bounds.size.width, kBarHeight));
        m_columnControl->setLine(true);
        m_columnControl->setColumns(columns());
        m_columnControl->setDelegate(me);
        // Takes what is left below the bar: a view 568 high gives a pager 434 high at y 134.
        m_columnView = std::make_shared<AHColumnView>(CGRectMake(0, kBarTop + kBarHeight, bounds.size.width, bounds.size.height - kBarTop - kBarHeight));
        m_columnView->setDelegate(me);
        m_columnView->setColumnViewDelegate(me);
        m_columnView->setColumnViewDataSource(me);
        m_columnView->setPagingEnabled(true);
        m_columnView->setBounces(false);
        m_columnView->setShowsHorizontalScrollIndicator(false);
        m_columnView->setShowsVerticalScrollIndicator(false);
        m_columnView->setBackgroundColor(UIColor::clearColor());
        m_columnView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
        view()->addSubview(m_columnControl);
        view()->addSubview(m_columnView);
        // Runs after the bar, the pager and all delegates are set, since filling a cell makes its
        // list ask for a tag, which reads the bar's selection.
        m_columnView->reloadData();
        // Selecting comes after the reload, so that a selection callback finds a first column it
        // can refresh.
        m_columnControl->selectItemAtIndex(0);
        return;
    }
    if (m_loginSuccessAndPushToMyGift) {
        // Cleared before the push, otherwise coming back from the gift box would open it again.
        m_loginSuccessAndPushToMyGift = false;
        if (navigationController())
            navigationController()->pushViewController_animated(std::make_shared<MyGiftListViewController>(), true);
    }
}

void GiftListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(std::string("礼包中心/") + kindWord() + "/" + columnWord(m_lastColumn));
}

// Finds the list by scroll position, not by the bar's selection: an offset of 480 on a width of
// 320 truncates to page 1. Returns null before the pager exists or when that page has no filled
// cell.
std::shared_ptr<GiftListView> GiftListViewController::currentGiftTableView() const
{
    if (!m_columnView)
        return nullptr;
    CGFloat width = m_columnView->bounds().size.width;
    long page = width > 0 ? static_cast<long>(m_columnView->contentOffset().x / width) : 0;
    // A negative offset is held at page 0, because converting it to unsigned would give a huge
    // index.
    auto cell = m_columnView->viewForItemAtIndex(static_cast<unsigned long>(std::max(0L, page)));
    if (!cell || cell->subviews().empty())
        return nullptr;
    // Relies on the list being the cell's first subview, as columnView_cellForColumnAtIndex adds
    // it.
    return std::dynamic_pointer_cast<GiftListView>(cell->subviews().front());
}

// Stops the running load first, unlike refreshAfterEnterForeground, because the column or segment
// may have changed and the old load would belong to another list.
void GiftListViewController::refreshCurrentList()
{
    if (auto list = currentGiftTableView()) {
        list->cancelLoadingList();
        list->autoRefreshList();
    }
}

void GiftListViewController::refreshAfterEnterForeground()
{
    if (auto list = currentGiftTableView())
        list->autoRefreshList();
}

void GiftListViewController::clearMemory()
{
    // Clears the visible list alone; the neighbouring columns keep their gifts.
    if (auto list = currentGiftTableView())
        list->clearMemory();
}

std::optional<std::string> GiftListViewController::interfaceStringForGiftListView(GiftListView&)
{
    // During a swipe the bar still has the old selection, so the delta points at the page coming
    // in: column 1 with delta 1 gives column 2 and tag "5". Without a bar the base is column 0.
    long column = (m_columnControl ? m_columnControl->selectIndex() : 0) + m_columnDelta;
    // A swipe past either end, such as column 3 with delta 1, has no tag.
    if (column < 0 || column >= kColumns)
        return std::nullopt;
    return std::string(kTags[column]);
}

int64_t GiftListViewController::gameTypeForGiftListView(GiftListView&)
{
    // Segment 0 gives 2, segment 1 gives 1 and any other value gives 0. The answer comes from
    // m_lastSegment, which must be current before a list loads.
    return m_lastSegment == 0 ? 2 : m_lastSegment == 1 ? 1 : 0;
}

void GiftListViewController::giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long index)
{
    if (!gift)
        return;
    if (auto list = currentGiftTableView()) {
        // The row may have no cell at the moment; then the cast gives null and there is no tag to
        // hide.
        auto cell = std::dynamic_pointer_cast<GiftListCell>(list->giftListTableView()->cellForRowAtIndexPath(NSIndexPath(0, index)));
        if (cell)
            cell->hideNewTag();
    }
    DatabaseManager::sharedDatabaseManager()->redGiftClick_withGameCode(std::to_string(gift->giftId), std::to_string(gift->gameCode));
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGift(gift);
    long column = m_columnControl ? m_columnControl->selectIndex() : 0;
    // The "淘号" column overrides the origin that was set on this screen.
    detail->setGiftDetailFrom(column == kTaoColumn ? GiftDetailViewController::kFromTaoColumn : m_giftDetailFrom);
    // Reports the first ten rows only, with positions counted from 1: row 0 is sent as "1" and row
    // 9 as "10".
    if (index < 10)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(std::string("礼包") + kindWord() + columnWord(column), std::to_string(index + 1));
    if (navigationController())
        navigationController()->pushViewController_animated(detail, true);
}

void GiftListViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const Array&)
{
    // The bar's index is now final, so a leftover delta would make interfaceStringForGiftListView
    // answer for a neighbour.
    m_columnDelta = 0;
    if (m_columnView) {
        CGFloat width = m_columnView->bounds().size.width;
        long page = width > 0 ? static_cast<long>(m_columnView->contentOffset().x / width) : 0;
        // After a swipe the pager already rests on this page and needs no reload; a tap on the bar
        // names a different page.
        if (page != index)
            m_columnView->reloadColumnAtIndex(index);
        refreshCurrentList();
    }
    // Ends the old column's page before starting the new one. m_lastColumn is replaced last
    // because this line still needs the old value.
    DataReporter::trackEventPageEndWithPageName(std::string("礼包中心/") + kindWord() + "/" + columnWord(m_lastColumn));
    DataReporter::trackEventPageStartWithPageName(std::string("礼包中心/") + kindWord() + "/" + columnWord(index));
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "礼包", std::string("_") + kindWord() + columnWord(index));
    m_lastColumn = index;
}

long GiftListViewController::numberOfColumns(AHColumnView&)
{
    return kColumns;
}

double GiftListViewController::widthForColumn(AHColumnView&)
{
    // As wide as the screen, so each page holds exactly one column, which the offset / width
    // arithmetic depends on.
    return view()->bounds().size.width;
}

std::shared_ptr<AHColumnViewCell> GiftListViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long)
{
    auto cell = pager.dequeueReusableCellWithIdentifier(kCellIdentifier);
    std::shared_ptr<GiftListView> list;
    // A reused cell already carries its list as first subview; only a new cell has to be wired and
    // given one.
    if (cell && !cell->subviews().empty()) {
        list = std::dynamic_pointer_cast<GiftListView>(cell->subviews().front());
    } else {
        cell = std::make_shared<AHColumnViewCell>(kCellIdentifier);
        cell->setDelegate(self());
        list = GiftListView::create();
        // Set before getGiftListCache below, since the list asks its delegate which gifts to show.
        list->setDelegate(self());
        list->setBackgroundColor(UIColor::whiteColor());
        cell->setFrame(CGRectMake(0, 0, pager.bounds().size.width, pager.bounds().size.height));
        // The table is used a few lines further on, so the subviews are loaded first.
        list->loadSubviewWithFrame(cell->bounds());
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        cell->addSubview(list);
        list->giftListTableView()->reloadData();
    }
    // Runs for new and reused cells alike, as a reused list may come from another column.
    list->getGiftListCache();
    list->giftListTableView()->showLoading();
    // A reused list may still be scrolled down from its previous column.
    list->giftListTableView()->setContentOffset_animated(CGPointMake(0, 0), false);
    return cell;
}

void GiftListViewController::prepareForReuse(AHColumnViewCell& cell)
{
    if (!cell.subviews().empty()) {
        // Drops the old column's gifts, so that the cell does not carry them into its next column.
        if (auto list = std::dynamic_pointer_cast<GiftListView>(cell.subviews().front()))
            list->clearMemory();
    }
}

void GiftListViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    m_gameType = index == 1 ? 1 : 2;
    // Stored before the pager reloads, because the lists ask gameTypeForGiftListView while their
    // cells are filled.
    m_lastSegment = index;
    m_segmentedControlTitleSelectedIndex = index;
    // Before the first appearance there is no pager, so the choice is only recorded and used when
    // the lists are built.
    if (m_columnView) {
        m_columnView->reloadData();
        refreshCurrentList();
    }
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "礼包",
        std::string("_") + kindWord() + columnWord(m_lastColumn));
}

void GiftListViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // The start is taken from the pager alone; another scroll view reporting here must not change
    // it.
    if (&scrollView == m_columnView.get())
        m_scrollStartX = scrollView.contentOffset().x;
}

void GiftListViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    // A start of -1 means no drag is under way, so scrolling done by code leaves the delta alone.
    if (&scrollView != m_columnView.get() || m_scrollStartX == -1)
        return;
    double width = view()->bounds().size.width;
    double moved = scrollView.contentOffset().x - m_scrollStartX;
    if (moved < 0)
        m_columnDelta = static_cast<long>(std::trunc(moved / width - 1));
    else if (moved > 0)
        m_columnDelta = static_cast<long>(std::trunc(moved / width + 1));
    else
        m_columnDelta = 0;
}

void GiftListViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (&scrollView != m_columnView.get())
        return;
    double width = view()->bounds().size.width;
    // Zeroed first so that lists loaded by the selection use the bar's new index without an
    // offset.
    m_columnDelta = 0;
    // The offset at rest names the page: 640 on a width of 320 selects column 2.
    m_columnControl->selectItemAtIndex(static_cast<long>(scrollView.contentOffset().x / width));
    // The drag start is still set while the selection runs, so scroll events in between can set
    // the delta again; this clears it before the start is dropped.
    m_columnDelta = 0;
    m_scrollStartX = -1;
}

void GiftListViewController::personalButtonTapped()
{
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "礼包", "_号箱");
    // A logged-in user goes straight to the gift box; anyone else gets the login question.
    if (QGUser::userAvailable() != 0) {
        if (navigationController())
            navigationController()->pushViewController_animated(std::make_shared<MyGiftListViewController>(), true);
        return;
    }
    // Weak, so that neither the open alert nor a long login keeps a closed screen alive.
    std::weak_ptr<GiftListViewController> weak = self();
    GiftAlert::show(*this, "你还没有登录orvik通行证，无法查看礼包领取信息，是否要立即登录？", "", std::string("取消"), nullptr,
        std::string("确定"), [weak] {
            QGUser::goToLogin([weak](bool loggedIn) {
                if (auto screen = weak.lock(); screen && loggedIn)
                    screen->m_loginSuccessAndPushToMyGift = true;
            });
        });
}
