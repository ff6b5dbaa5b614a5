/*
 * Runs the favourites screen: a segment bar above a horizontal pager whose three columns each hold
 * one CollectPageView, with a delete bar at the bottom for edit mode. The pager asks for a column,
 * which creates or reuses its page, makes it m_currentPage and reloads it from the store. Marks
 * flow from the page through its edit handler into m_deleteArray, which drives the delete button.
 * Deleting and clearing pass through an alert first, and then edit mode ends and the pager
 * reloads. Edit mode belongs to the current page, so it has to end before another page takes its
 * place.
 */
#include "Controller/Personal/Collect/InformationCollectViewController.h"

#include "Controller/Personal/Collect/CollectNewsView.h"
#include "Controller/Personal/Collect/CollectPhotoGroupsView.h"
#include "Controller/Personal/Collect/CollectVideosView.h"
#include "Model/Video/Video.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

#include <cmath>

namespace {

constexpr CGFloat kDeleteBarHeight = 50;

// What sets one page apart: the reuse identifier of its column cell, the event reported for it and
// the function that makes it. Separate identifiers keep a reused cell from bringing back a page of
// another kind.
struct PageKind {
    const char* identifier;
    const char* event;
    std::shared_ptr<CollectPageView> (*make)();
};

// The order is the column index and must match the segment titles in viewDidLoad. A further page
// also needs a new count in numberOfColumns and new limits in reportPage and in the clamp of the
// cell method.
const PageKind kPages[] = {
    { "videosFavoritecell", "资讯收藏视频", [] { return std::static_pointer_cast<CollectPageView>(std::make_shared<CollectVideosView>()); } },
    { "newsFavoritecell", "资讯收藏新闻", [] { return std::static_pointer_cast<CollectPageView>(std::make_shared<CollectNewsView>()); } },
    { "photoFavoritecell", "资讯收藏图册", [] { return std::static_pointer_cast<CollectPageView>(std::make_shared<CollectPhotoGroupsView>()); } },
};

// Picks the store by the object's real type. A null pointer or a model of another type matches no
// branch and is left alone.
void removeFavorite(const std::shared_ptr<ModelBase>& favorite)
{
    if (auto news = std::dynamic_pointer_cast<NewsDetail>(favorite))
        news->setFavorite(false);
    else if (auto video = std::dynamic_pointer_cast<Video>(favorite))
        video->setFavorite_channelID(false, 0);
    else if (auto group = std::dynamic_pointer_cast<StrategyImageGrp>(favorite))
        PersonalDatabaseManager::sharePersonalDatabaseManager()->setFavorited_withPhotoGroup(false, group);
}

} // namespace

void InformationCollectViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    view()->setBackgroundColor(colorWithHexString("#f6f6f6").value_or(UIColor::whiteColor()));
    CGRect bounds = view()->bounds();
    CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    // The width follows the screen: 280 points at 320, 300 at about 343.
    m_segMentControl = std::make_shared<CustomSegmentedControl>(CGRectMake(20, 10, screenWidth * 280 / 320, 30));
    m_segMentControl->setBackgroundColor(UIColor::whiteColor());
    m_segMentControl->setTintColor(colorWithHexString("757983").value_or(UIColor::grayColor()));
    m_segMentControl->setSegmentedItemTitles(Array { Value("视频"), Value("新闻"), Value("图册") });
    m_segMentControl->setSelectedSegmentIndex(0);
    m_segMentControl->setDelegate(std::dynamic_pointer_cast<CustomSegmentedControlDelegate>(self));
    view()->addSubview(m_segMentControl);
    // Half a point is one pixel on a screen with scale 2. The line sits at 49, right above the
    // pager, which starts at 50.
    auto line = std::make_shared<UIView>(CGRectMake(0, 49, bounds.size.width, UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1));
    line->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(229.0 / 255, 229.0 / 255, 229.0 / 255, 1));
    view()->addSubview(line);

    m_horizontalTableView = std::make_shared<AHColumnView>(CGRectMake(0, 50, bounds.size.width, bounds.size.height - 50));
    m_horizontalTableView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(self));
    m_horizontalTableView->setColumnViewDelegate(std::dynamic_pointer_cast<AHColumnViewDelegate>(self));
    m_horizontalTableView->setColumnViewDataSource(std::dynamic_pointer_cast<AHColumnViewDataSource>(self));
    m_horizontalTableView->setPagingEnabled(true);
    m_horizontalTableView->setBounces(false);
    m_horizontalTableView->setShowsHorizontalScrollIndicator(false);
    m_horizontalTableView->setShowsVerticalScrollIndicator(false);
    m_horizontalTableView->setBackgroundColor(UIColor::clearColor());
    m_horizontalTableView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_horizontalTableView);

    m_deleteView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kDeleteBarHeight, bounds.size.width, kDeleteBarHeight));
    m_deleteView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_deleteView->setBackgroundColor(UIColor::whiteColor());
    // The 30 points are three gaps of 10: left, middle and right. At a width of 320 each button
    // gets 145, and the second runs from 165 to 310.
    CGFloat half = (bounds.size.width - 30) / 2;
    m_deleteBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_deleteBtn->setFrame(CGRectMake(10, 7, half, 36));
    m_deleteBtn->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(254.0 / 255, 183.0 / 255, 71.0 / 255, 1));
    m_deleteBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { deleleBtnPress(); }, UIControlEventTouchUpInside);
    auto clear = UIButton::buttonWithType(UIButtonType::Custom);
    clear->setFrame(CGRectMake(20 + half, 7, half, 36));
    clear->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(244.0 / 255, 96.0 / 255, 66.0 / 255, 1));
    clear->setTitle_forState(std::string("清空"), UIControlStateNormal);
    clear->addTarget_action_forControlEvents(this, [this](UIControl&) { clearBtnPress(); }, UIControlEventTouchUpInside);
    m_deleteView->addSubview(m_deleteBtn);
    m_deleteView->addSubview(clear);
    m_deleteView->setHidden(true);
    view()->addSubview(m_deleteView);
    // Needs m_deleteBtn to exist; with no marks yet it sets the plain title and disables the
    // button.
    showDeleteTitle();
}

void InformationCollectViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("资讯收藏"));
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&InformationCollectViewController::backToMyViewController)));
    // The navigation item is built anew on each appearance, so the icon has to follow an edit mode
    // that is still on. Before the first column is made there is no current page, which counts as
    // not editing.
    setRightItem(m_currentPage && m_currentPage->isEditing());
    // Asks for the columns again, and through them reads the stores, so favourites changed while
    // another screen was on top show up.
    m_horizontalTableView->reloadData();
}

void InformationCollectViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void InformationCollectViewController::backToMyViewController()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void InformationCollectViewController::setRightItem(bool editing)
{
    setRightBarButtonItem(*navigationItem(),
        Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(editing ? "nav_complete" : "nav_delete",
            editing ? "nav_complete_hl" : "nav_delete_hl", CGRectMake(-5, 0, 24, 24), whileAlive(&InformationCollectViewController::editFavoriteList)));
}

// With 3 marks the title reads "删除(3)" and the button works; with none it is plain and disabled,
// so the delete alert can't be raised for an empty list.
void InformationCollectViewController::showDeleteTitle()
{
    size_t marked = m_deleteArray.size();
    std::string title = marked ? "删除(" + std::to_string(marked) + ")" : "删除";
    m_deleteBtn->setTitle_forState(title, UIControlStateNormal);
    if (marked)
        m_deleteBtn->setTitle_forState(title, UIControlStateHighlighted);
    m_deleteBtn->setEnabled(marked > 0);
}

void InformationCollectViewController::editFavoriteList()
{
    if (!m_currentPage)
        return;
    auto table = m_currentPage->dataTableView();
    // Only entering is refused for an empty store. Leaving must stay possible, because
    // alertConfirmed may have emptied the store just before.
    if (!table->isEditing() && m_currentPage->storeIsEmpty())
        return;
    bool editing = !table->isEditing();
    table->setEditing_animated(editing, true);
    m_deleteView->setHidden(!editing);
    if (editing)
        view()->bringSubviewToFront(m_deleteView.get());
    setRightItem(editing);
    // The marks exist twice, here and in the page, and clearMarks doesn't report back, so both
    // copies are emptied and the title is refreshed by hand.
    if (!editing) {
        m_deleteArray.clear();
        m_currentPage->clearMarks();
        showDeleteTitle();
    }
    // Cells read the edit state and their tick when they are built, so the rows are rebuilt after
    // the switch and after the marks are gone.
    table->reloadData();
}

// editFavoriteList is a toggle; without this test a call outside edit mode would switch it on.
void InformationCollectViewController::leaveEditModeIfEditing()
{
    if (m_currentPage && m_currentPage->isEditing())
        editFavoriteList();
}

void InformationCollectViewController::reportPage(long index)
{
    if (index >= 0 && index < 3)
        DataReporter::trackEventMyCorrelationWithOperationName(kPages[index].event);
}

void InformationCollectViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    // Comes before the column reload, which sets m_currentPage to another page; after that the old
    // page would stay in edit mode.
    leaveEditModeIfEditing();
    reportPage(index);
    m_horizontalTableView->reloadColumnAtIndex(index);
}

void InformationCollectViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // The screen may be delegate to more than one scroll view, so only a drag of the pager itself
    // ends edit mode.
    if (&scrollView == m_horizontalTableView.get())
        leaveEditModeIfEditing();
}

void InformationCollectViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (&scrollView != m_horizontalTableView.get())
        return;
    leaveEditModeIfEditing();
    // Turns the offset into a page number: at a width of 320, an offset of 640 gives 2.
    long index = static_cast<long>(std::floor(scrollView.contentOffset().x / view()->bounds().size.width));
    m_segMentControl->setSelectedSegmentIndex(index);
    reportPage(index);
}

long InformationCollectViewController::numberOfColumns(AHColumnView&)
{
    return 3;
}

double InformationCollectViewController::widthForColumn(AHColumnView&)
{
    return view()->bounds().size.width;
}

std::shared_ptr<AHColumnViewCell> InformationCollectViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    // An index outside the table is pulled to its nearest end, -1 to 0 and 5 to 2, so kPages isn't
    // read out of bounds.
    const PageKind& kind = kPages[std::clamp(index, 0L, 2L)];
    auto cell = pager.dequeueReusableCellWithIdentifier(kind.identifier);
    // A page is made only together with its cell. A reused cell keeps its page, and with it the
    // table and the handlers.
    if (!cell) {
        cell = std::make_shared<AHColumnViewCell>(kind.identifier);
        cell->setDelegate(std::dynamic_pointer_cast<AHColumnViewCellDelegate>(sharedController()));
        auto page = kind.make();
        // The tag is how the page is found again among the subviews below, for a new cell as well
        // as a reused one.
        page->setTag(CollectPageView::kPageTag);
        cell->addSubview(page);
        page->loadSubviewWithFrame(cell->bounds());
        page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    std::shared_ptr<CollectPageView> page;
    for (const auto& subview : cell->subviews()) {
        if (subview->tag() == CollectPageView::kPageTag)
            page = std::dynamic_pointer_cast<CollectPageView>(subview);
    }
    if (!page)
        return cell;
    // The screen keeps the page, so the handler holds the screen weakly; a strong pointer would
    // form a cycle.
    std::weak_ptr<UIViewController> weak = sharedController();
    page->setEditHandler([weak](const CollectPageView::Marks& marks) {
        auto self = std::dynamic_pointer_cast<InformationCollectViewController>(weak.lock());
        if (!self)
            return;
        // The page sends its complete marks each time, so they replace the list; appending would
        // count favourites twice.
        self->m_deleteArray = marks;
        self->showDeleteTitle();
    });
    // The column asked for last becomes the page that editing, deleting and clearing act on.
    m_currentPage = page;
    page->autoRefreshList();
    return cell;
}

void InformationCollectViewController::alert_withTag(const std::string& message, long tag)
{
    auto alert = AlertView::create("提示", message, std::string("否"), std::string("是"));
    alert->setTag(tag);
    alert->setViewType(AlertView::Delete);
    std::weak_ptr<UIViewController> weak = sharedController();
    // Only the button with index 1 goes ahead. The tag is copied into the handler to tell
    // alertConfirmed which question was answered, and the weak pointer covers a screen that is
    // gone by then.
    alert->setHandleBlock([weak, tag](AlertView&, long index) {
        auto self = std::dynamic_pointer_cast<InformationCollectViewController>(weak.lock());
        if (self && index == 1)
            self->alertConfirmed(tag);
    });
    alert->show();
}

void InformationCollectViewController::deleleBtnPress()
{
    alert_withTag("是否删除所选的收藏？", kDeleteAlertTag);
}

void InformationCollectViewController::clearBtnPress()
{
    alert_withTag("是否清空收藏？", kClearAlertTag);
}

// The stores change first, because leaving edit mode empties m_deleteArray, which the loop still
// needs. The final reload then shows what is left.
void InformationCollectViewController::alertConfirmed(long tag)
{
    if (!m_currentPage)
        return;
    if (tag == kDeleteAlertTag) {
        // Every tag other than the delete tag ends up in the clearing branch, so a new alert needs
        // a branch of its own.
        for (const auto& favorite : m_deleteArray)
            removeFavorite(favorite);
    } else {
        m_currentPage->clearStore();
    }
    leaveEditModeIfEditing();
    // Leaving edit mode has done this already if it was on; here it also covers a page that wasn't
    // editing.
    m_deleteArray.clear();
    showDeleteTitle();
    m_horizontalTableView->reloadData();
}
