/*
 * Declares a screen that is its own table data source, table delegate and pull table delegate, so
 * one object holds the list and answers for its rows. Two lists carry the state, the videos shown
 * and those ticked, and the private methods keep the table, footer and right button in step with
 * them. The views exist only after viewDidLoad, and the methods that use them rely on that.
 */
#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

class PullTableView;
class UIButton;
class Video;

// The play history ("播放记录"): the videos played, newest first, two to a
// row; a tap plays one again. In edit mode videos are ticked and deleted,
// or the whole history is cleared.
class HistoryViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                              public PullTableViewDelegate {
public:
    static constexpr const char* kPageName = "个人/资讯/播放记录";
    // The two tags travel with an alert and come back to alertAnswered, so they must stay
    // different from each other.
    static constexpr long kClearAlertTag = 101;
    static constexpr long kDeleteAlertTag = 102;
    // The player's source type for a video played from the history.
    static constexpr long kPlayerSourceType = 3;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void getHistoryVideo();
    void deleteVideo();
    void clearHandler();
    void deletelHandler();
    void backToMoreView();

    bool respondsToSelector(std::string_view selector) const override;
    std::string tipMessage(PullTableView&) override { return "亲，您还没有播放记录哦~"; }
    std::shared_ptr<UIImage> tipIcon(PullTableView&) override;
    // The empty page is a plain notice; tapping it is not meant to reload anything.
    bool tapPageToRefreshWhenTableIsEmpty() override { return false; }

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    // Ratio of the screen width to the 320 points the layout is written for: a 480 point screen
    // gives 1.5.
    static CGFloat scale();

    const std::vector<std::shared_ptr<Video>>& dataSource() const { return m_dataSource; }
    const std::vector<std::shared_ptr<Video>>& selectedVideoArray() const { return m_selectedVideoArray; }
    const std::shared_ptr<PullTableView>& tableViews() const { return m_tableViews; }
    const std::shared_ptr<UIView>& footView() const { return m_footView; }
    const std::shared_ptr<UIButton>& cancelButton() const { return m_cancelButton; }
    const std::shared_ptr<UIButton>& sureButton() const { return m_sureButton; }
    bool isEditing() const;

private:
    void alert_withTag(const std::string& message, long tag);
    void alertAnswered(long tag, long buttonIndex);
    void showDeleteTitle();
    void setRightItem(const char* image, const char* highlighted);
    void leaveEditMode();
    // The object is a bool from a cell in edit mode and otherwise holds the video.
    void cellTapped(const std::shared_ptr<Video>& video, const std::any& object);
    // Moves an entry already listed to the front; it adds none.
    void addIntoVideoHistory(int32_t videoId);

    // Kept in display order: index i sits in row i / 2, column i % 2, so index 3 is the second
    // cell of row 1.
    std::vector<std::shared_ptr<Video>> m_dataSource;
    // Holds the same pointers as m_dataSource, which is how ticks are matched to entries.
    std::vector<std::shared_ptr<Video>> m_selectedVideoArray;
    std::shared_ptr<PullTableView> m_tableViews;
    std::shared_ptr<UIView> m_footView;
    // Deletes the ticked videos, after a confirmation; m_sureButton clears the whole history.
    std::shared_ptr<UIButton> m_cancelButton;
    std::shared_ptr<UIButton> m_sureButton;
    NotificationObserver m_historyObserver;
};
