/*
 * Runs the download screen: two tables side by side in a paging scroll view, unfinished downloads
 * first and finished ones second, each fed by its own array. m_isInDownloadView says which page is
 * current, and the data, edit and delete code goes by it. Arrays are filled from the store when
 * found empty and then kept up to date by hand as videos finish or are deleted. The screen is also
 * the downloader's delegate, so its reports reach the visible cells and move finished videos
 * across. Taps play, pause or resume a video, or select it while editing.
 */
#include "Controller/Video/DownLoadViewController.h"

#include "Controller/Video/DownLoadCell.h"
#include "Controller/Video/NewsVideoViewController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloader.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/ToastView.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "platform/foundation/FileSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// From top to bottom: 50 for the segments, the pages, then 24 for the disk usage. The edit bar
// lies over the lowest 44 of the pages.
constexpr CGFloat headerHeight = 50;
constexpr CGFloat usageHeight = 24;
constexpr CGFloat editBarHeight = 44;
constexpr const char* rowIdentifier = "Download video identifier-fjldajfd";

// The grid is laid out for a width of 320 and scaled from there: a screen 375 wide gives 1.171875.
CGFloat screenScale()
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

// Videos are matched by ID and not by pointer, so two objects for the same download count as one.
bool holds(const DownLoadViewController::Videos& videos, int64_t videoId)
{
    return std::any_of(videos.begin(), videos.end(), [&](const auto& video) { return video->videoID == videoId; });
}

void removeVideo(DownLoadViewController::Videos& videos, int64_t videoId)
{
    videos.erase(std::remove_if(videos.begin(), videos.end(), [&](const auto& video) { return video->videoID == videoId; }), videos.end());
}

} // namespace

DownLoadViewController::DownLoadViewController() = default;

DownLoadViewController::~DownLoadViewController()
{
    auto downloader = VideoDownloader::downloader();
    if (downloader->delegate.lock().get() == static_cast<VideoDownloadDelegate*>(this))
        downloader->delegate.reset();
}

// Needs the screen to be held by a shared_ptr already, so it cannot be called from the
// constructor.
std::shared_ptr<DownLoadViewController> DownLoadViewController::self()
{
    return std::static_pointer_cast<DownLoadViewController>(shared_from_this());
}

void DownLoadViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void DownLoadViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    CGRect bounds = view()->bounds();
    CGFloat s = screenScale();
    m_customSegmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(20 * s, 10, 280 * s, 30));
    m_customSegmentedControl->setBackgroundColor(UIColor::whiteColor());
    m_customSegmentedControl->setTintColor(UIColor(0x75 / 255.0, 0x79 / 255.0, 0x83 / 255.0, 1));
    m_customSegmentedControl->setDelegate(self());
    m_customSegmentedControl->setSegmentedItemTitles(Array { "未完成", "已下载" });
    m_customSegmentedControl->setSelectedSegmentIndex(0);
    view()->addSubview(m_customSegmentedControl);
    // Half a point is one pixel on a screen of scale 2.
    auto divider = std::make_shared<UIView>(CGRectMake(0, 49, bounds.size.width, UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1));
    divider->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    divider->setBackgroundColor(UIColor(229 / 255.0, 229 / 255.0, 229 / 255.0, 1));
    view()->addSubview(divider);

    CGFloat pageHeight = bounds.size.height - headerHeight - usageHeight;
    m_baseScrollView = std::make_shared<UIScrollView>(CGRectMake(0, headerHeight, bounds.size.width, pageHeight));
    // The view is made at the screen's size and then fitted under the
    // navigation bar: the pages stretch, the bars keep to the bottom.
    m_baseScrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_baseScrollView->setPagingEnabled(true);
    m_baseScrollView->setShowsHorizontalScrollIndicator(false);
    // The tables have this screen as their delegate as well, so scroll events of three views
    // arrive in the same methods, which therefore check the sender.
    m_baseScrollView->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(std::static_pointer_cast<UITableViewDelegate>(self())));
    view()->addSubview(m_baseScrollView);
    auto makeTable = [&](CGFloat x) {
        auto table = std::make_shared<PullTableView>(CGRectMake(x, 0, bounds.size.width, pageHeight));
        // Only the height stretches; the width stays that of one page, so the second table keeps
        // its place beside the first.
        table->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
        table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        table->setRefreshViewHidden(true);
        table->setLoadMoreViewHidden(true);
        table->setDataSource(self());
        table->setDelegate(self());
        table->setPullDelegate(self());
        m_baseScrollView->addSubview(table);
        return table;
    };
    m_downloadTableView = makeTable(0);
    m_localVideoTableView = makeTable(bounds.size.width);

    auto track = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - usageHeight, bounds.size.width, usageHeight));
    track->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    track->setBackgroundColor(UIColor(0.9, 0.9, 0.9, 1));
    // Starts without width; updateUsageUI gives it one from the disk figures.
    m_usagePercentView = std::make_shared<UIView>(CGRectMake(0, 0, 0, usageHeight));
    m_usagePercentView->setBackgroundColor(UIColor(1.0, 0.694, 0.031, 0.6));
    track->addSubview(m_usagePercentView);
    m_diskUsageLabel = std::make_shared<UILabel>(track->bounds());
    m_diskUsageLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_diskUsageLabel->setFont(UIFont::systemFontOfSize(11));
    m_diskUsageLabel->setTextAlignment(NSTextAlignment::Center);
    track->addSubview(m_diskUsageLabel);
    view()->addSubview(track);

    m_editView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - usageHeight - editBarHeight, bounds.size.width, editBarHeight));
    m_editView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_editView->setBackgroundColor(UIColor(0.97, 0.97, 0.97, 1));
    // Shown by editButtonPressed and hidden again when editing ends or the page changes.
    m_editView->setHidden(true);
    m_clearButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_clearButton->setFrame(CGRectMake(0, 0, bounds.size.width / 2, editBarHeight));
    m_clearButton->setTitle_forState("清空", UIControlStateNormal);
    m_clearButton->setTitleColor_forState(UIColor::darkGrayColor(), UIControlStateNormal);
    m_clearButton->addTarget_action_forControlEvents(this, [this](UIControl&) { clearPage(); }, UIControlEventTouchUpInside);
    m_deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_deleteButton->setFrame(CGRectMake(bounds.size.width / 2, 0, bounds.size.width / 2, editBarHeight));
    m_deleteButton->setTitleColor_forState(UIColor::redColor(), UIControlStateNormal);
    m_deleteButton->setTitleColor_forState(UIColor::lightGrayColor(), UIControlStateDisabled);
    m_deleteButton->addTarget_action_forControlEvents(this, [this](UIControl&) { deleteSelected(); }, UIControlEventTouchUpInside);
    m_editView->addSubview(m_clearButton);
    m_editView->addSubview(m_deleteButton);
    view()->addSubview(m_editView);

    updateUsageUI();
    // The unfinished list is filled before the screen becomes the downloader's delegate, because a
    // finish report is looked up in that list.
    updateDataSource();
    VideoDownloader::downloader()->delegate = std::static_pointer_cast<VideoDownloadDelegate>(self());
    // Without a cell and a video this only sets up the delete button: no count in its title, and
    // disabled.
    handleEditCell(nullptr, nullptr);
    if (VideoDownloader::downloader()->totalCount() > 0) {
        if (auto app = AppDelegate::getAppDelegate())
            app->promotWWAN();
    }
}

void DownLoadViewController::viewDidLayoutSubviews()
{
    BaseUIViewController::viewDidLayoutSubviews();
    // The two pages side by side, as tall as the fitted scroll view, which
    // then pages across only.
    CGSize pages = m_baseScrollView->bounds().size;
    // At a width of 320 the content is 640 wide. Equal heights leave nothing to scroll vertically,
    // so the tables keep that direction to themselves.
    m_baseScrollView->setContentSize(CGSizeMake(pages.width * 2, pages.height));
}

void DownLoadViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(pageName);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] { navigationBackItemPressed(); }));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("视频缓存"));
    updateRightBarButtonItem();
    // The cells read state and play position again, so a video just watched shows the right badge
    // on return.
    reloadTables();
}

void DownLoadViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(pageName);
}

// Both tables are made in viewDidLoad, so this must not be called earlier.
PullTableView& DownLoadViewController::currentTableView() const
{
    return m_isInDownloadView ? *m_downloadTableView : *m_localVideoTableView;
}

void DownLoadViewController::reloadTables()
{
    m_downloadTableView->reloadData();
    m_localVideoTableView->reloadData();
}

// Pages ------------------------------------------------------------------------------

void DownLoadViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    // viewDidLoad sets the delegate and selects the first segment before the pager exists, so a
    // report that comes that early is dropped here.
    if (!m_baseScrollView)
        return;
    DataReporter::trackEventMyCorrelationWithOperationName(index == 1 ? "视频缓存下载完成" : "视频缓存下载中");
    showPage(index == 0);
}

// A swipe between the pages ends on one of them: the segment follows.
void DownLoadViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    // A table that comes to rest reports here too and must not change the page.
    if (&scrollView != m_baseScrollView.get())
        return;
    // The second page starts one view width in: at a width of 320, offset 0 is the unfinished page
    // and 320 the finished one.
    bool finished = scrollView.contentOffset().x >= view()->bounds().size.width;
    m_customSegmentedControl->setSelectedSegmentIndex(finished ? 1 : 0);
    DataReporter::trackEventMyCorrelationWithOperationName(finished ? "视频缓存下载完成" : "视频缓存下载中");
    showPage(!finished);
}

// Pulling the first page right past its edge goes back, once.
void DownLoadViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (&scrollView != m_baseScrollView.get() || m_isPullingBack || scrollView.contentOffset().x >= -pullBackDistance)
        return;
    // Scroll events keep coming while the finger drags, so the flag is set before the pop to keep
    // it from being repeated.
    m_isPullingBack = true;
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void DownLoadViewController::showPage(bool unfinished)
{
    // The flag has to change first: updateDataSource below chooses the array and the store query
    // by it.
    m_isInDownloadView = unfinished;
    m_baseScrollView->setContentOffset_animated(CGPointMake(unfinished ? 0 : view()->bounds().size.width, 0), true);
    // A page change ends editing on both tables, so the page that comes up starts in its normal
    // state.
    m_downloadTableView->setEditing_animated(false, true);
    m_localVideoTableView->setEditing_animated(false, true);
    m_editView->setHidden(true);
    updateDataSource();
}

void DownLoadViewController::updateDataSource()
{
    // A reference, so the assignment below fills the member array itself. A list that has entries
    // is not queried again; an empty one is asked for each time its page is shown.
    Videos& shown = currentVideoArray();
    if (shown.empty())
        shown = Video::downloadVideosWithUnComplete(m_isInDownloadView);
    reloadTables();
    updateRightBarButtonItem();
}

void DownLoadViewController::updateUsageUI()
{
    std::string caches = Utility::getCachesDirectoryPath();
    // A size that cannot be read counts as 0; with a total of 0 the bar gets no width and the
    // division is skipped.
    double total = static_cast<double>(FileSystem::totalDiskSpace(caches).value_or(0));
    double free = static_cast<double>(FileSystem::freeDiskSpace(caches).value_or(0));
    constexpr double gigabyte = 1024.0 * 1024.0 * 1024.0;
    char text[96];
    std::snprintf(text, sizeof text, "可用空间：%.2f G / 总空间：%.2f G", free / gigabyte, total / gigabyte);
    m_diskUsageLabel->setText(text);
    CGRect bar = m_usagePercentView->frame();
    // The bar shows the used part: with 16 G free of 64 G it covers 0.75 of the track.
    bar.size.width = total > 0 ? (1 - free / total) * m_usagePercentView->superview()->bounds().size.width : 0;
    m_usagePercentView->setFrame(bar);
}

void DownLoadViewController::updateRightBarButtonItem()
{
    // An empty page has nothing to edit, so the button goes away altogether.
    if (currentVideoArray().empty()) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    // The icon follows the table's edit state, so this has to run after that state has changed.
    bool editing = currentTableView().isEditing();
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
        editing ? "nav_complete" : "nav_delete", editing ? "nav_complete_hl" : "nav_delete_hl", CGRectMake(-5, 0, 24, 24),
        [this] { editButtonPressed(); }));
}

// The grid --------------------------------------------------------------------------

long DownLoadViewController::tableView_numberOfRowsInSection(UITableView& tableView, long)
{
    // The table decides and not the current page, because reloadTables refreshes both at once, the
    // hidden one included.
    const Videos& videos = &tableView == m_downloadTableView.get() ? m_downloadingVideoArray : m_completeVideoArray;
    // Two videos to a row, rounded up: 5 videos take 3 rows and none take 0.
    return static_cast<long>((videos.size() + 1) / 2);
}

CGFloat DownLoadViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    // At scale 1 this is a cell of 110 with 7 above it and 14 below.
    return 131 * screenScale();
}

std::shared_ptr<UITableViewCell> DownLoadViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(rowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, rowIdentifier);
        row->setSelectionStyle(UITableViewCellSelectionStyle::None);
        row->setBackgroundColor(UIColor::clearColor());
        row->setCreateCellView([] { return DownLoadCell::loadFromXib(); });
    }
    bool unfinished = &tableView == m_downloadTableView.get();
    const Videos& videos = unfinished ? m_downloadingVideoArray : m_completeVideoArray;
    std::vector<std::any> items;
    size_t first = static_cast<size_t>(indexPath.row() * 2);
    // Row 2 of 5 videos starts at index 4 and gets one item, since index 5 is past the end.
    for (size_t index = first; index < first + 2 && index < videos.size(); ++index)
        items.emplace_back(videos[index]);
    bool editing = tableView.isEditing();
    CGFloat s = screenScale();
    std::weak_ptr<DownLoadViewController> weakSelf = self();
    // The callback takes first by reference, so it may only run during this call. The handlers it
    // stores in the cell outlive the call and hold nothing but the weak pointer.
    row->showRowCellWithData_handleCell(items, [&, s, unfinished, editing, weakSelf](UIView& view, long index) {
        auto* cell = dynamic_cast<DownLoadCell*>(&view);
        if (!cell)
            return;
        // At scale 1 the cells span 7 to 153 and 167 to 313, which leaves 7 at either side of a
        // screen 320 wide.
        cell->setFrame(CGRectMake(index == 0 ? 7 : 167 * s, 7, 146 * s, 110 * s));
        // The flags are set before setData, whose redraw depends on them for the overlay, the
        // percent and the badge.
        cell->isInDownloadView = unfinished;
        cell->isEdit = editing;
        const auto& video = videos[first + static_cast<size_t>(index)];
        // The selection is kept in the screen by video ID, so it survives cells being reused and
        // tables being reloaded.
        cell->setIsEditSelected(holds(m_editSelectedVideoArray, video->videoID));
        // A strong pointer would close a ring from the screen over its table and cells back to the
        // screen, and none of them would be freed.
        cell->tapHandler = [weakSelf](DownLoadCell& tapped, const std::shared_ptr<Video>& tappedVideo) {
            if (auto screen = weakSelf.lock())
                screen->handleTapCell(tapped, tappedVideo);
        };
        cell->editHandler = [weakSelf](DownLoadCell& tapped, const std::shared_ptr<Video>& tappedVideo) {
            if (auto screen = weakSelf.lock())
                screen->handleEditCell(&tapped, tappedVideo);
        };
        cell->setData(std::any(video));
    });
    return row;
}

std::shared_ptr<UIImage> DownLoadViewController::tipIcon(PullTableView&)
{
    return UIImage::imageNamed("emptyOrFailState");
}

// An empty page says which downloads it would list; a tap on it does nothing.
bool DownLoadViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "tipMessage:" || selector == "tipIcon:" || selector == "tapPageToRefreshWhenTableIsEmpty";
}

std::string DownLoadViewController::tipMessage(PullTableView& table)
{
    return &table == m_downloadTableView.get() ? "亲，没有正在下载的视频" : "亲，没有下载完成的视频";
}

// Finds a cell only on the current unfinished page and among the visible rows. Callers take null
// as nothing to redraw: a row scrolled in later gets its figures through setData.
std::shared_ptr<DownLoadCell> DownLoadViewController::downloadCellForVideoID(int64_t videoId)
{
    if (!m_isInDownloadView)
        return nullptr;
    for (const auto& row : m_downloadTableView->visibleCells()) {
        for (const auto& view : row->contentView()->subviews()) {
            // Views in the row that are not download cells give null and are passed over.
            auto cell = std::dynamic_pointer_cast<DownLoadCell>(view);
            if (cell && cell->videoID() == videoId)
                return cell;
        }
    }
    return nullptr;
}

// Taps ---------------------------------------------------------------------------------

void DownLoadViewController::handleTapCell(DownLoadCell& cell, const std::shared_ptr<Video>& video)
{
    if (!video)
        return;
    if (!m_isInDownloadView) {
        playVideo(video);
        return;
    }
    auto downloader = VideoDownloader::downloader();
    // The state is asked for at the moment of the tap, so a tap acts on what the download is doing
    // now and not on what the cell last drew.
    switch (Video::videoDownloadStateWithVideoID(video->videoID)) {
    case Video::DownloadWaiting:
    case Video::Downloading:
        downloader->pauseDownloadWithVideo(video);
        break;
    case Video::DownloadPaused:
        downloader->resumeDownloadWithVideo(video);
        // Too little free space takes the resume back at once: the video is paused again and a
        // toast gives the reason.
        if (Utility::freeDiskSize() < VideoDownloader::minimumFreeBytes) {
            downloader->pauseDownloadWithVideo(video);
            ToastView::showMessage(NSLocalizedString(VideoDownloader::lowSpaceKey));
        }
        break;
    default:
        break;
    }
    // Draws the state that the pause or resume has left, which changes the badge without waiting
    // for a report.
    cell.updateUI();
}

void DownLoadViewController::playVideo(const std::shared_ptr<Video>& video)
{
    if (!navigationController())
        return;
    // A video with a game name goes to the player screen together with its cached column; one
    // without goes to the news page, which is given the ID, address and title separately.
    if (!video->gameName.empty()) {
        auto screen = std::make_shared<VideoPlayerViewController>();
        screen->playVideo_channel_playerType_entranceType(video, video->videoColumnInCache(), 0, 1);
        navigationController()->pushViewController_animated(screen, true);
        return;
    }
    auto page = std::make_shared<NewsVideoViewController>();
    page->setVedioID(std::to_string(video->videoID));
    page->playVideoWithUrl_Title_AndDefinitions(video->videoUrl().value_or(""), video->title, "");
    navigationController()->pushViewController_animated(page, true);
}

// Edit mode ----------------------------------------------------------------------------

void DownLoadViewController::editButtonPressed()
{
    PullTableView& table = currentTableView();
    // Flips the state, so the same button enters and leaves edit mode.
    bool editing = !table.isEditing();
    table.setEditing_animated(editing, true);
    m_editView->setHidden(!editing);
    // Emptied on entering as well as on leaving, so each round of editing starts with nothing
    // selected.
    m_editSelectedVideoArray.clear();
    if (!editing) {
        m_completeVideoArray.insert(m_completeVideoArray.begin(), m_editDownloadFinishedArray.begin(), m_editDownloadFinishedArray.end());
        m_editDownloadFinishedArray.clear();
    } else {
        updateDeleteButtonTitle();
    }
    updateRightBarButtonItem();
    // Cells take their edit flag from the table while they are being set up, so the visible ones
    // change only through this reload.
    table.reloadData();
}

void DownLoadViewController::leaveEditMode()
{
    // editButtonPressed is a toggle; without this check a call outside edit mode would start it.
    if (currentTableView().isEditing())
        editButtonPressed();
}

void DownLoadViewController::handleEditCell(DownLoadCell* cell, const std::shared_ptr<Video>& video)
{
    if (video) {
        // A tap on a selected video takes it out again. The list changes before the cell redraws,
        // and both end up with the same answer.
        bool selected = !holds(m_editSelectedVideoArray, video->videoID);
        if (selected)
            m_editSelectedVideoArray.push_back(video);
        else
            removeVideo(m_editSelectedVideoArray, video->videoID);
        if (cell)
            cell->setIsEditSelected(selected);
    }
    updateDeleteButtonTitle();
}

void DownLoadViewController::updateDeleteButtonTitle()
{
    // The button does not exist until viewDidLoad has made it.
    if (!m_deleteButton)
        return;
    size_t count = m_editSelectedVideoArray.size();
    m_deleteButton->setEnabled(count > 0);
    // Three selected videos give 删除(3); with none the number is dropped and the button is
    // disabled.
    m_deleteButton->setTitle_forState(count > 0 ? "删除(" + std::to_string(count) + ")" : "删除", UIControlStateNormal);
}

void DownLoadViewController::confirm(const std::string& message, std::function<void()> action)
{
    auto alert = AlertView::create("", message, "否", "是");
    alert->setViewType(2);
    alert->setHandleWhenDismissed(true);
    // The action runs only for the 是 button; any other answer drops it. That happens after confirm
    // has returned, so the actions passed in hold the screen weakly and give up if it is gone.
    alert->setHandleBlock([action = std::move(action)](AlertView& shown, long index) {
        if (index == shown.firstOtherButtonIndex())
            action();
    });
    alert->show();
}

void DownLoadViewController::clearPage()
{
    std::weak_ptr<DownLoadViewController> weakSelf = self();
    confirm(m_isInDownloadView ? "是否清空下载中的视频?" : "是否清空已完成的视频?", [weakSelf] {
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        auto downloader = VideoDownloader::downloader();
        // Running downloads are paused before their files are deleted, so that they do not go on
        // writing into folders that are being removed.
        if (screen->m_isInDownloadView)
            downloader->pauseAllDownload();
        // Needs the array still filled: it is the list of the packages to delete, and is emptied
        // only further down.
        for (const auto& video : screen->currentVideoArray())
            video->deleteVideoFilePackage();
        // The files are gone by now; this drops the records, from the downloader for the
        // unfinished page and from the store for the finished one.
        if (screen->m_isInDownloadView)
            downloader->clearAllDownload();
        else
            Video::clearCompleteDownloadVideos();
        screen->currentVideoArray().clear();
        screen->m_editSelectedVideoArray.clear();
        // Comes after the arrays are emptied, because leaving edit mode reloads the table and
        // should find the page empty.
        screen->leaveEditMode();
        screen->updateRightBarButtonItem();
        screen->updateDeleteButtonTitle();
        screen->updateUsageUI();
        downloader->resumeCurrentDownloadQueue();
    });
}

void DownLoadViewController::deleteSelected()
{
    std::weak_ptr<DownLoadViewController> weakSelf = self();
    confirm("您确定要删除所选项吗?", [weakSelf] {
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        auto downloader = VideoDownloader::downloader();
        // The loop walks the selection while removing from the page's own array. The selection
        // itself must stay untouched until the loop is over.
        for (const auto& video : screen->m_editSelectedVideoArray) {
            // A finished video has no download left to cancel, so the downloader is told only on
            // the unfinished page.
            if (screen->m_isInDownloadView)
                downloader->deleteDownloadWithVideo(video);
            video->deleteVideoFilePackage();
            Video::deleteVideoFromDownloadDB(video);
            removeVideo(screen->currentVideoArray(), video->videoID);
        }
        screen->m_editSelectedVideoArray.clear();
        // While videos remain the screen stays in edit mode for further deletions and just
        // redraws. The last one gone ends editing, which reloads the table on its way.
        if (screen->currentVideoArray().empty()) {
            screen->leaveEditMode();
            screen->updateRightBarButtonItem();
        } else {
            screen->reloadTables();
        }
        screen->updateDeleteButtonTitle();
        screen->updateUsageUI();
        // The queue is set going again once the files and records of the deleted videos are gone.
        downloader->resumeCurrentDownloadQueue();
    });
}

// The downloader's reports ----------------------------------------------------------------

void DownLoadViewController::downloadStartWithVideoID(int64_t videoId)
{
    // A start makes the cell forget its progress, so it begins from what the store and folder
    // hold.
    if (auto cell = downloadCellForVideoID(videoId))
        cell->startDownload();
}

void DownLoadViewController::downloadWithProgress_videoID(double progress, int64_t videoId)
{
    if (auto cell = downloadCellForVideoID(videoId))
        cell->updateProgress(progress);
}

void DownLoadViewController::downloadVideoSliceFinishedWithVideoID(int64_t)
{
    // A finished slice has taken up disk space, whichever video it belongs to, so the ID is not
    // needed.
    updateUsageUI();
}

void DownLoadViewController::downloadFinishedWithVideoID(int64_t videoId)
{
    // The cell is looked up before the move, which takes the video off the list and reloads the
    // table.
    if (auto cell = downloadCellForVideoID(videoId))
        cell->downloadComplete();
    moveVideoToCompletedArrayWithVideoID(videoId);
    if (!(m_downloadTableView->isEditing() && !m_isInDownloadView))
        updateRightBarButtonItem();
}

void DownLoadViewController::downloadPausedWithVideoID(int64_t videoId)
{
    // The cell's completion call does no more than redraw from the stored state, so it serves for
    // a pause too and brings up the pause badge.
    if (auto cell = downloadCellForVideoID(videoId))
        cell->downloadComplete();
}

void DownLoadViewController::downloadFailedWithVideoID(int64_t videoId)
{
    if (auto cell = downloadCellForVideoID(videoId))
        cell->downloadFail();
    ToastView::showMessage(failedToast);
}

void DownLoadViewController::moveVideoToCompletedArrayWithVideoID(int64_t videoId)
{
    auto found = std::find_if(m_downloadingVideoArray.begin(), m_downloadingVideoArray.end(), [&](const auto& video) { return video->videoID == videoId; });
    // The pointer is copied out first, because erasing makes the iterator invalid.
    std::shared_ptr<Video> video = found == m_downloadingVideoArray.end() ? nullptr : *found;
    if (video) {
        m_downloadingVideoArray.erase(found);
        // A video that has left this page must not stay selected, or a later delete would still
        // remove it.
        if (m_isInDownloadView && m_downloadTableView->isEditing())
            removeVideo(m_editSelectedVideoArray, videoId);
        m_downloadTableView->reloadData();
    }
    // A video that was not in the unfinished list is ignored, so a second report for the same ID
    // does not list it twice.
    if (!video)
        return;
    if (m_downloadTableView->isEditing()) {
        if (m_isInDownloadView)
            m_completeVideoArray.insert(m_completeVideoArray.begin(), video);
        else
            m_editDownloadFinishedArray.insert(m_editDownloadFinishedArray.begin(), video);
        return;
    }
    // An empty finished list may simply not have been loaded yet. Putting this one video in would
    // make updateDataSource take it for loaded and leave the older ones out, so it stays empty
    // until its page is shown.
    if (!m_completeVideoArray.empty()) {
        m_completeVideoArray.insert(m_completeVideoArray.begin(), video);
        if (!m_isInDownloadView)
            reloadTables();
    } else if (!m_isInDownloadView) {
        // The empty list is on screen right now, so it is loaded at once; the query replaces
        // inserting the video by hand.
        updateDataSource();
    }
}

void DownLoadViewController::refreshAfterEnterForeground()
{
    // Downloads may have changed state while the app was in the background; the reload has the
    // cells ask for it again.
    reloadTables();
}

void DownLoadViewController::refreshAfterNetworkNotReachable()
{
    // Losing the network can change the state of downloads as well, and the badges are drawn from
    // that state.
    reloadTables();
}
