/*
 * Declares the state and the callbacks of a screen that shows two lists of videos. One flag says
 * which page is current, and the code picks the matching list by it. Events reach the object from
 * two sides: the downloader reports with a video id, while the segmented control, tables and
 * scroll views pass the view concerned. Both sides meet in the same lists. The choices made in
 * edit mode sit in lists of their own, apart from the two page lists.
 */
#pragma once

#include "Model/Video/VideoDownloadDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <functional>
#include <memory>
#include <vector>

// Names are enough here because the header uses these types only by reference, by pointer or
// inside shared_ptr. A source that calls into them has to include their own headers.
class CustomSegmentedControl;
class DownLoadCell;
class PullTableView;
class UIButton;
class UILabel;
class UIScrollView;
class Video;

// "视频缓存": the unfinished downloads and the finished ones, two pages of
// two-across cells. On the first page a cell shows its progress and a tap
// pauses or resumes it; on the second a tap plays the stored copy. An edit
// mode selects cells to delete, or clears a page. A line tells the free
// and the total space. The screen listens to the downloader while it
// lives. Main thread.
class DownLoadViewController : public BaseUIViewController,
                               public VideoDownloadDelegate,
                               public CustomSegmentedControlDelegate,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public PullTableViewDelegate,
                               public AppLifeCycleRefreshing {
public:
    static constexpr const char* failedToast = "视频下载失败，请稍后重试";
    static constexpr const char* pageName = "个人/资讯/视频缓存";
    static constexpr CGFloat pullBackDistance = 70;
    using Videos = std::vector<std::shared_ptr<Video>>;

    DownLoadViewController();
    ~DownLoadViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool isInDownloadView() const { return m_isInDownloadView; }
    void showPage(bool unfinished);
    void updateDataSource();
    void updateUsageUI();
    void editButtonPressed();
    void deleteSelected();
    void clearPage();
    void handleTapCell(DownLoadCell& cell, const std::shared_ptr<Video>& video);
    // The cell is a pointer here and a reference in handleTapCell, so this signature admits a call
    // without a cell.
    void handleEditCell(DownLoadCell* cell, const std::shared_ptr<Video>& video);
    void playVideo(const std::shared_ptr<Video>& video);
    std::shared_ptr<DownLoadCell> downloadCellForVideoID(int64_t videoId);

    // Hands out the live member, not a copy. A caller must not keep iterators over a change of the
    // list, and the const covers the list alone: the videos behind the pointers can still be
    // altered.
    const Videos& downloadingVideoArray() const { return m_downloadingVideoArray; }
    const Videos& completeVideoArray() const { return m_completeVideoArray; }
    // The const protects the pointer, so a caller can change the view but not replace it.
    const std::shared_ptr<PullTableView>& downloadTableView() const { return m_downloadTableView; }
    const std::shared_ptr<PullTableView>& localVideoTableView() const { return m_localVideoTableView; }
    const std::shared_ptr<UILabel>& diskUsageLabel() const { return m_diskUsageLabel; }
    const std::shared_ptr<UIButton>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<UIButton>& clearButton() const { return m_clearButton; }
    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_customSegmentedControl; }

    // The downloader callbacks carry an id instead of a Video, so the row or cell concerned has to
    // be looked up by that id.
    void downloadStartWithVideoID(int64_t videoId) override;
    void downloadWithProgress_videoID(double progress, int64_t videoId) override;
    void downloadVideoSliceFinishedWithVideoID(int64_t videoId) override;
    void downloadFinishedWithVideoID(int64_t videoId) override;
    void downloadPausedWithVideoID(int64_t videoId) override;
    void downloadFailedWithVideoID(int64_t videoId) override;

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // One object answers for both tables; the table argument is what tells the pages apart.
    std::shared_ptr<UIImage> tipIcon(PullTableView& table) override;
    std::string tipMessage(PullTableView& table) override;
    // The answer takes no table argument and so holds for both pages: tapping an empty one does
    // not ask for a refresh.
    bool tapPageToRefreshWhenTableIsEmpty() override { return false; }
    bool respondsToSelector(std::string_view selector) const override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void refreshAfterEnterForeground() override;
    void refreshAfterNetworkNotReachable() override;

private:
    std::shared_ptr<DownLoadViewController> self();
    // The choice is made at the moment of the call. A reference kept while m_isInDownloadView
    // changes still points at the list of the page that was left.
    Videos& currentVideoArray() { return m_isInDownloadView ? m_downloadingVideoArray : m_completeVideoArray; }
    PullTableView& currentTableView() const;
    void reloadTables();
    void updateRightBarButtonItem();
    void updateDeleteButtonTitle();
    void moveVideoToCompletedArrayWithVideoID(int64_t videoId);
    // The action is taken by value, but whatever it captures by reference or raw pointer is not
    // kept alive by that copy.
    void confirm(const std::string& message, std::function<void()> action);
    void leaveEditMode();

    // Starts as true, so currentVideoArray gives the unfinished list until the flag is changed.
    bool m_isInDownloadView = true;
    bool m_isPullingBack = false;
    Videos m_downloadingVideoArray;
    Videos m_completeVideoArray;
    // currentVideoArray does not return this list or the next one, and no public accessor exposes
    // them.
    Videos m_editSelectedVideoArray;
    Videos m_editDownloadFinishedArray;
    // None of the view pointers has an initialiser here, so they stay null until code assigns
    // them.
    std::shared_ptr<CustomSegmentedControl> m_customSegmentedControl;
    std::shared_ptr<UIScrollView> m_baseScrollView;
    std::shared_ptr<PullTableView> m_downloadTableView;
    std::shared_ptr<PullTableView> m_localVideoTableView;
    std::shared_ptr<UILabel> m_diskUsageLabel;
    std::shared_ptr<UIView> m_usagePercentView;
    std::shared_ptr<UIView> m_editView;
    std::shared_ptr<UIButton> m_clearButton;
    std::shared_ptr<UIButton> m_deleteButton;
};
