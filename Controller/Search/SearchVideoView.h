#pragma once

#include "Controller/Search/SearchCategoryView.h"

#include <memory>

class Video;

// The video pane: matching videos two to a row, or, opened from the video
// screen's entry for more, the videos related to that video on one page.
class SearchVideoView : public SearchCategoryView {
public:
    static constexpr const char* kEmptyText = "暂时没找到您想要的视频";
    static constexpr CGFloat kCellGap = 10;
    static constexpr CGFloat kSideMargin = 5;

    SearchVideoView();

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void didCellWithVideo(const std::shared_ptr<Video>& video);
    // The related videos of the video screen rather than a search.
    bool isRelatedMode() const;
    // The width and height of a video cell, and the x of the item at
    // `index` within its row, for a screen `screenWidth` wide.
    static CGSize cellSize(CGFloat screenWidth);
    static CGFloat cellX(long index, CGFloat screenWidth);

protected:
    std::string emptyText() const override { return kEmptyText; }
    std::vector<std::shared_ptr<ModelBase>> recordsOfAnswer(const Value& answer) override;
    // Related mode asks for the videos related to the video screen's one.
    void fetchPage(SearchRequest& request) override;
};
