#pragma once

#include "UIHelper/PullTableView.h"
#include "shell/BaseUIViewController.h"

#include <functional>
#include <memory>
#include <vector>

class Column;
class GridViewRow;
class ModelBase;
class Video;
class VideoPlayerViewDelegate;

// The related videos under a playing video: at most four items (videos
// and a list ad) in two rows of two, its loading page while the related
// request runs and its own empty text. A tapped item goes to didTapVideo.
// Main thread.
class VideoRelativeViewController : public BaseUIViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public PullTableViewDelegate {
public:
    using TapHandler = std::function<void(const std::shared_ptr<Column>& channel, const std::shared_ptr<ModelBase>& item)>;
    static constexpr const char* rowIdentifier = "Relative video cell";
    static constexpr long mostRows = 2;

    VideoRelativeViewController();
    ~VideoRelativeViewController() override;

    void setChannel(std::shared_ptr<Column> channel) { m_channel = std::move(channel); }
    void setDidTapVideo(TapHandler handler) { m_didTapVideo = std::move(handler); }
    void setViewDelegate(std::weak_ptr<VideoPlayerViewDelegate> delegate) { m_viewDelegate = std::move(delegate); }
    bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading);
    void setRelativeVideoArray_currentVideo(std::vector<std::shared_ptr<ModelBase>> items, const std::shared_ptr<Video>& current);
    const std::vector<std::shared_ptr<ModelBase>>& relativeVideoArray() const { return m_relativeVideoArray; }
    void reloadData();
    const std::shared_ptr<PullTableView>& relativeTabView() const { return m_relativeTabView; }

    void loadView() override;

    bool respondsToSelector(std::string_view selector) const override;
    std::string tipMessage() override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return false; }
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    void didTapItem(const std::shared_ptr<ModelBase>& item);
    void showItemsInRow(GridViewRow& row, long rowIndex);
    // The list, loading the view first when it has not loaded yet.
    const std::shared_ptr<PullTableView>& relativeTabViewLoaded();

    bool m_isLoading = false;
    std::shared_ptr<Column> m_channel;
    TapHandler m_didTapVideo;
    std::weak_ptr<VideoPlayerViewDelegate> m_viewDelegate;
    std::vector<std::shared_ptr<ModelBase>> m_relativeVideoArray;
    std::shared_ptr<PullTableView> m_relativeTabView;
};
