/*
 * Lists the play history in a two column table and lets the user replay, delete or clear entries.
 * The list is loaded once in viewDidLoad, and a change notification afterwards moves a known video
 * to the front. Table rows are built from that list, and cell taps come back through cellTapped,
 * which either opens the player or updates the ticked videos. The ticked list drives the delete
 * button's title and is what a confirmed deletion works through. Both deletions pass through an
 * alert whose tag tells alertAnswered which one was confirmed.
 */
#include "Controller/Personal/History/HistoryViewController.h"

#include "Controller/Personal/History/HistoryGrideCell.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>
#include <any>

namespace {

// Room for the 36 point buttons with 7 points above and below.
constexpr CGFloat kFootHeight = 50;

} // namespace

CGFloat HistoryViewController::scale()
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

// Also answers before viewDidLoad has created the table, when it is false.
bool HistoryViewController::isEditing() const
{
    return m_tableViews && m_tableViews->isEditing();
}

void HistoryViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    UIColor background = colorWithHexString("#f6f6f6").value_or(UIColor::whiteColor());
    view()->setBackgroundColor(background);
    CGRect bounds = view()->bounds();
    m_tableViews = std::make_shared<PullTableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height));
    m_tableViews->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableViews->setBackgroundColor(background);
    m_tableViews->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // The table wants each role as its own interface, so the shared controller is cast across to
    // the delegate and data source types, keeping shared ownership information with the pointer.
    m_tableViews->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_tableViews->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_tableViews->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    // The whole history is read in one go, so there is nothing to pull for or page in.
    m_tableViews->setRefreshViewHidden(true);
    m_tableViews->setLoadMoreViewHidden(true);
    view()->addSubview(m_tableViews);

    m_footView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kFootHeight, bounds.size.width, kFootHeight));
    m_footView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_footView->setBackgroundColor(UIColor::whiteColor());
    // Two equal buttons with 10 point gaps: at 320 wide each is 145, at 10 to 155 and 165 to 310.
    CGFloat half = (bounds.size.width - 30) / 2;
    m_cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_cancelButton->setFrame(CGRectMake(10, 7, half, 36));
    m_cancelButton->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(254.0 / 255, 183.0 / 255, 71.0 / 255, 1));
    m_cancelButton->addTarget_action_forControlEvents(this, [this](UIControl&) { deletelHandler(); }, UIControlEventTouchUpInside);
    m_sureButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_sureButton->setFrame(CGRectMake(20 + half, 7, half, 36));
    m_sureButton->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(244.0 / 255, 96.0 / 255, 66.0 / 255, 1));
    m_sureButton->setTitle_forState(std::string("清空"), UIControlStateNormal);
    m_sureButton->addTarget_action_forControlEvents(this, [this](UIControl&) { clearHandler(); }, UIControlEventTouchUpInside);
    m_footView->addSubview(m_cancelButton);
    m_footView->addSubview(m_sureButton);
    m_footView->setHidden(true);
    view()->addSubview(m_footView);
    // Nothing is ticked yet, so this gives the button its plain title and disables it.
    showDeleteTitle();

    getHistoryVideo();
    std::weak_ptr<UIViewController> weak = self;
    m_historyObserver = NSNotificationCenter::defaultCenter().addObserver(Video::historyChangedNotification, nullptr, [weak](const NSNotification& note) {
        auto* video = static_cast<const Video*>(note.object);
        if (!video)
            return;
        // Only the id is carried to the main loop, where the list and table are changed. The weak
        // reference keeps the observer from holding the screen alive, and a screen that is gone is
        // skipped.
        int32_t videoId = video->videoID;
        RunLoop::main().runOnMainAndWait([weak, videoId] {
            if (auto screen = std::dynamic_pointer_cast<HistoryViewController>(weak.lock()))
                screen->addIntoVideoHistory(videoId);
        });
    });
}

void HistoryViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("播放记录"));
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&HistoryViewController::backToMoreView)));
    // A cell picks its play or replay icon when its data is set, so the rows are rebuilt each time
    // the screen comes back.
    m_tableViews->reloadData();
}

void HistoryViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void HistoryViewController::backToMoreView()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Swaps the picture of the right button. Whichever picture is shown, the action is deleteVideo,
// which toggles edit mode both ways.
void HistoryViewController::setRightItem(const char* image, const char* highlighted)
{
    setRightBarButtonItem(*navigationItem(), Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(image, highlighted,
                                                 CGRectMake(-5, 0, 24, 24), whileAlive(&HistoryViewController::deleteVideo)));
}

// Appends to the list without emptying it, so a second call would show the entries twice. The
// delete button appears only when there is something to delete.
void HistoryViewController::getHistoryVideo()
{
    auto history = Video::historyVideo();
    m_dataSource.insert(m_dataSource.end(), history.begin(), history.end());
    m_tableViews->reloadData();
    if (!m_dataSource.empty())
        setRightItem("nav_delete", "nav_delete_hl");
}

void HistoryViewController::addIntoVideoHistory(int32_t videoId)
{
    auto found = std::find_if(m_dataSource.begin(), m_dataSource.end(), [videoId](const auto& video) { return video->videoID == videoId; });
    // A video that is not in the list is ignored; only known entries are reordered.
    if (found == m_dataSource.end())
        return;
    // Moves the entry to the front and keeps the order of the others: with A, B, C, D and C found,
    // the result is C, A, B, D.
    std::rotate(m_dataSource.begin(), found, found + 1);
    m_tableViews->reloadData();
}

// Has to run after each change of the ticked list. Two ticks give "删除(2)"; none gives "删除" and a
// disabled button, so the delete alert cannot be opened from it with nothing chosen.
void HistoryViewController::showDeleteTitle()
{
    size_t ticked = m_selectedVideoArray.size();
    std::string title = ticked ? "删除(" + std::to_string(ticked) + ")" : "删除";
    m_cancelButton->setTitle_forState(title, UIControlStateNormal);
    if (ticked)
        m_cancelButton->setTitle_forState(title, UIControlStateHighlighted);
    m_cancelButton->setEnabled(ticked > 0);
}

// Toggles edit mode. Leaving it drops the ticks, so the next round starts empty. The table's mode
// is changed before the reload because the rows read it while they are built.
void HistoryViewController::deleteVideo()
{
    bool editing = !m_tableViews->isEditing();
    m_tableViews->setEditing(editing);
    if (editing) {
        setRightItem("nav_complete", "nav_complete_hl");
        m_footView->setHidden(false);
    } else {
        setRightItem("nav_delete", "nav_delete_hl");
        m_footView->setHidden(true);
        m_selectedVideoArray.clear();
    }
    showDeleteTitle();
    m_tableViews->reloadData();
}

// Used once the list is empty: the right button goes away as well, since there is nothing left to
// edit.
void HistoryViewController::leaveEditMode()
{
    m_tableViews->setEditing(false);
    navigationItem()->setRightBarButtonItem(nullptr);
    m_footView->setHidden(true);
}

void HistoryViewController::clearHandler()
{
    alert_withTag("是否清空播放记录？", kClearAlertTag);
}

void HistoryViewController::deletelHandler()
{
    alert_withTag("是否删除所选播放记录？", kDeleteAlertTag);
}

void HistoryViewController::alert_withTag(const std::string& message, long tag)
{
    auto alert = AlertView::create("提示", message, std::string("否"), std::string("是"));
    alert->setTag(tag);
    alert->setViewType(AlertView::Delete);
    // The alert can outlive the screen, so its block holds a weak reference and an answer that
    // comes too late is dropped.
    std::weak_ptr<UIViewController> weak = sharedController();
    alert->setHandleBlock([weak, tag](AlertView&, long index) {
        if (auto self = std::dynamic_pointer_cast<HistoryViewController>(weak.lock()))
            self->alertAnswered(tag, index);
    });
    alert->show();
}

// Index 1 is the confirming answer. After a confirmed deletion with videos left, edit mode stays
// on so that more can be ticked; it ends only when the list has run empty.
void HistoryViewController::alertAnswered(long tag, long buttonIndex)
{
    if (tag == kDeleteAlertTag) {
        if (buttonIndex == 1) {
            for (const auto& video : m_selectedVideoArray) {
                // The ticked list shares its pointers with the data source, so comparing pointers
                // finds the entry.
                std::erase(m_dataSource, video);
                Video::deletePlayHistoryItem(video);
            }
            m_selectedVideoArray.clear();
            showDeleteTitle();
            m_tableViews->reloadData();
        }
        if (m_dataSource.empty())
            leaveEditMode();
        return;
    }
    if (tag != kClearAlertTag || buttonIndex != 1)
        return;
    // The stored entries are deleted first, while the list still names them.
    for (const auto& video : m_dataSource)
        Video::deletePlayHistoryItem(video);
    m_dataSource.clear();
    m_selectedVideoArray.clear();
    m_tableViews->reloadData();
    leaveEditMode();
}

// Announces the optional pull table methods that this screen answers, by their selector names. Any
// other name gets false, so a newly added optional method needs its name here too.
bool HistoryViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "tipMessage:" || selector == "tipIcon:" || selector == "tapPageToRefreshWhenTableIsEmpty";
}

std::shared_ptr<UIImage> HistoryViewController::tipIcon(PullTableView&)
{
    return UIImage::imageNamed("emptyOrFailState");
}

long HistoryViewController::numberOfSectionsInTableView(UITableView&)
{
    // With no videos there is no section, and so no header either.
    return m_dataSource.empty() ? 0 : 1;
}

long HistoryViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up so that an odd last video gets its own row: 5 videos make 3 rows.
    return static_cast<long>((m_dataSource.size() + 1) / 2);
}

CGFloat HistoryViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return 131 * scale();
}

CGFloat HistoryViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return 4 * scale();
}

std::shared_ptr<UIView> HistoryViewController::tableView_viewForHeaderInSection(UITableView& tableView, long)
{
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, tableView.bounds().size.width, 4 * scale()));
    header->setBackgroundColor(UIColor::clearColor());
    return header;
}

std::shared_ptr<UITableViewCell> HistoryViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier("HistoryGridRow"));
    if (!row)
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, "HistoryGridRow");
    row->setBackgroundColor(UIColor::clearColor());
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    size_t first = static_cast<size_t>(indexPath.row()) * 2;
    std::vector<std::any> shown;
    // The upper bound is cut to the list size. With 5 videos, row 2 starts at index 4 and stops at
    // min(6, 5) = 5, giving one cell.
    for (size_t index = first; index < std::min(first + 2, m_dataSource.size()); ++index)
        shown.emplace_back(m_dataSource[index]);
    CGFloat s = scale();
    bool editing = tableView.isEditing();
    std::weak_ptr<UIViewController> weak = sharedController();
    row->setCreateCellView([] { return HistoryGrideCell::loadFromXib(); });
    // This handler refers to the local list by reference, so it must be run before the method
    // returns. The tap handler inside lives on with the cell and therefore copies the video and a
    // weak reference.
    row->showRowCellWithData_handleCell(shown, [&, s, editing, weak](UIView& view, long index) {
        auto* cell = dynamic_cast<HistoryGrideCell*>(&view);
        auto video = std::any_cast<std::shared_ptr<Video>>(shown[static_cast<size_t>(index)]);
        if (!cell)
            return;
        // At 320 wide the two cells cover 7 to 156 and 167 to 316.
        cell->setFrame(CGRectMake((160 * static_cast<CGFloat>(index) + 7) * s, 5, 149 * s, 120 * s));
        // Cells are reused, so the tick is taken from the ticked list each time and not from the
        // cell.
        cell->setIsSelect(std::find(m_selectedVideoArray.begin(), m_selectedVideoArray.end(), video) != m_selectedVideoArray.end());
        cell->setIsEdit(editing);
        cell->setDidTapHandler([weak, video](const std::any& object) {
            if (auto self = std::dynamic_pointer_cast<HistoryViewController>(weak.lock()))
                self->cellTapped(video, object);
        });
    });
    return row;
}

// A bool means edit mode reported a new tick state; anything else is a request to play the video.
void HistoryViewController::cellTapped(const std::shared_ptr<Video>& video, const std::any& object)
{
    if (const bool* ticked = std::any_cast<bool>(&object)) {
        // Removing before adding keeps each video in the list at most once, even if the same state
        // is reported twice.
        std::erase(m_selectedVideoArray, video);
        if (*ticked)
            m_selectedVideoArray.push_back(video);
        showDeleteTitle();
        return;
    }
    // The stored entry plays as it was, in the column it was last played in.
    auto player = std::make_shared<VideoPlayerViewController>();
    player->setSourceType(kPlayerSourceType);
    player->playVideo_channel_playerType_entranceType(video, video->videoColumnInHistory(), 0, 0);
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(player, true);
}
