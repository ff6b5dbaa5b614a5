/*
 * Fills a result pane with videos, two to a table row. isRelatedMode decides whether a page comes
 * from the related-videos request or from the plain search, and it is asked again when the answer
 * arrives. recordsOfAnswer turns the answer into Video records, which the table methods read back
 * through dataArray(), so row numbers and record indexes must keep their two-to-one ratio. The
 * cells take the taps, which go through didCellWithVideo to selectItem.
 */
#include "Controller/Search/SearchVideoView.h"

#include "Controller/Video/VideoCell.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoList.h"
#include "Protocol/Search/SearchRequest.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"

#include <any>

namespace {

constexpr const char* kRowIdentifier = "videoListCell";

CGFloat screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

} // namespace

SearchVideoView::SearchVideoView()
    : SearchCategoryView("video")
{
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
}

CGSize SearchVideoView::cellSize(CGFloat width)
{
    // On a screen 320 wide a cell is (320 - 22) / 2 = 149 wide and 128 high.
    return CGSizeMake((width - 22) / 2, width / 320 * 128);
}

CGFloat SearchVideoView::cellX(long index, CGFloat width)
{
    // At width 320 the left cell starts at 5 and the right one at 149 + 10 + 5 = 164.
    return static_cast<CGFloat>(index % 2) * (cellSize(width).width + kCellGap) + kSideMargin;
}

bool SearchVideoView::isRelatedMode() const
{
    // Both must hold: coming from the video screen with any other keyword is still an ordinary
    // search.
    return isFromMoreVideo() && searchKeyword() == Config::getVideoRelatedMoreSearchTitle().value_or(std::string());
}

void SearchVideoView::fetchPage(SearchRequest& request)
{
    if (isRelatedMode())
        request.fetchVideoMoreWithID(videoID());
    else
        SearchCategoryView::fetchPage(request);
}

void SearchVideoView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // The base handling goes first, so that hiding the load-more view has the last word.
    SearchCategoryView::requestSuccessed_result(request, result);
    // A related list is one page.
    if (isRelatedMode())
        dataTableView()->setLoadMoreViewHidden(true);
}

std::vector<std::shared_ptr<ModelBase>> SearchVideoView::recordsOfAnswer(const Value& answer)
{
    std::vector<std::shared_ptr<ModelBase>> records;
    if (auto list = ModelList::createWithArray<VideoList>(answer["video"])) {
        for (const auto& item : *list) {
            // The cast is unchecked, so each element of the list has to be a Video.
            auto video = std::static_pointer_cast<Video>(item);
            video->source = 1;
            records.push_back(video);
        }
    }
    return records;
}

long SearchVideoView::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up, so that an odd last video gets its own row: 5 videos make 3 rows, none make 0.
    return static_cast<long>((dataArray().size() + 1) / 2);
}

CGFloat SearchVideoView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return cellSize(screenWidth()).height;
}

std::shared_ptr<UITableViewCell> SearchVideoView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, kRowIdentifier);
        row->setBackgroundColor(UIColor::clearColor());
    }
    size_t first = static_cast<size_t>(indexPath.row()) * 2;
    std::vector<std::any> items;
    // With 5 videos row 2 starts at index 4 and stops at the end, giving one item. The items go in
    // as shared_ptr<Video>, the exact type the any_cast in the tap handler needs.
    for (size_t i = first; i < first + 2 && i < dataArray().size(); ++i)
        items.emplace_back(std::static_pointer_cast<Video>(dataArray()[i]));
    // Weak, because the cells keep the handler and may outlive the pane.
    std::weak_ptr<SearchVideoView> weak = std::dynamic_pointer_cast<SearchVideoView>(sharedView());
    row->setCreateCellView([]() -> std::shared_ptr<UIView> { return VideoCell::loadFromXib(); });
    CGFloat width = screenWidth();
    // A reused row's cells lost their tap handler when it was reused: each
    // showing gives it again.
    row->showRowCellWithData_handleCell(items, [width, weak](UIView& cell, long index) {
        CGSize size = cellSize(width);
        cell.setFrame(CGRectMake(cellX(index, width), 0, size.width, size.height));
        if (auto* videoCell = dynamic_cast<VideoCell*>(&cell)) {
            videoCell->setDidTapCell([weak](const std::any& item) {
                auto self = weak.lock();
                const auto* video = std::any_cast<std::shared_ptr<Video>>(&item);
                if (self && video)
                    self->didCellWithVideo(*video);
            });
        }
    });
    return row;
}

void SearchVideoView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // A row holds up to two videos, so selecting it picks none.
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
}

void SearchVideoView::didCellWithVideo(const std::shared_ptr<Video>& video)
{
    selectItem(video);
}
