#pragma once

#include "Controller/Personal/Collect/CollectPageView.h"

#include <any>
#include <memory>

class Video;

// The favourite videos, two to a row, the 20 newest.
class CollectVideosView : public CollectPageView {
public:
    void autoRefreshList() override;
    bool storeIsEmpty() const override;
    void clearStore() override;
    void clearMarks() override { m_selectedVideoArray.clear(); }

    // The player's source type for a video with a game, by its address.
    static long sourceTypeOfUri(const std::string& uri);

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const std::vector<std::shared_ptr<Video>>& dataArray() const { return m_dataArray; }

private:
    void tapped(const std::shared_ptr<Video>& video, const std::any& object);
    void openVideo(const std::shared_ptr<Video>& video);

    std::vector<std::shared_ptr<Video>> m_dataArray;
    std::vector<std::shared_ptr<Video>> m_selectedVideoArray;
};
