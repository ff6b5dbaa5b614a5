/*
 * Lays the favourite videos out as a two-column grid inside an ordinary table, so one table row
 * stands for up to two videos. Each grid cell reports its taps to tapped, which reads the kind of
 * tap from the type of the passed value: it either changes the marks and reports them, or opens
 * the video. Opening picks one of two players, depending on whether the video has a game name.
 */
#include "Controller/Personal/Collect/CollectVideosView.h"

#include "Controller/Personal/Collect/CollectGridCell.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/RouteScreenRegistry.h"

#include <algorithm>

namespace {

// Scales with the screen width: 128 points at 320, 150 at 375.
CGFloat rowHeight()
{
    return UIScreen::mainScreen().bounds().size.width * 128 / 320;
}

} // namespace

void CollectVideosView::autoRefreshList()
{
    m_dataArray = Video::favoritedChannels(0);
    dataTableView()->reloadData();
}

bool CollectVideosView::storeIsEmpty() const
{
    return Video::favoriteVideoCount() == 0;
}

void CollectVideosView::clearStore()
{
    Video::clearFavorite();
}

// Compares the whole address, so a longer path that only starts with one of these also gives 0.
long CollectVideosView::sourceTypeOfUri(const std::string& uri)
{
    if (uri == "/ops/video/")
        return 12;
    if (uri == "/cont/strategy/video/")
        return 14;
    if (uri == "/cont/popgame/video/")
        return 13;
    return 0;
}

long CollectVideosView::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up so that an odd last video gets a row: 5 videos give 3 rows, none give 0.
    return static_cast<long>((m_dataArray.size() + 1) / 2);
}

CGFloat CollectVideosView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return rowHeight();
}

std::shared_ptr<UITableViewCell> CollectVideosView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier("GridViewRow"));
    if (!row)
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, "GridViewRow");
    row->setBackgroundColor(UIColor::clearColor());
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    // Row 2 starts at video 4; with 5 videos the loop stops at min(6, 5), so that row shows one.
    size_t first = static_cast<size_t>(indexPath.row()) * 2;
    std::vector<std::any> shown;
    for (size_t index = first; index < std::min(first + 2, m_dataArray.size()); ++index)
        shown.emplace_back(m_dataArray[index]);
    // The 20 points are the side margins of 7 and the gap of 6. At a width of 320 each cell gets
    // 150: the first starts at 7, the second at 163 and ends at 313.
    CGFloat width = (bounds().size.width - 20) / 2;
    bool editing = tableView.isEditing();
    std::weak_ptr<UIResponder> weak = weak_from_this();
    row->setCreateCellView([] { return CollectGridCell::loadFromXib(); });
    // Reads shown by reference, so it may only run during this call. The tap handler set inside
    // lives longer and therefore holds its own video and a weak page.
    row->showRowCellWithData_handleCell(shown, [&, width, editing, weak](UIView& view, long index) {
        auto* cell = dynamic_cast<CollectGridCell*>(&view);
        if (!cell)
            return;
        auto video = std::any_cast<std::shared_ptr<Video>>(shown[static_cast<size_t>(index)]);
        // Starts 7 points down and is 7 points shorter than the row, so it ends at the row's lower
        // edge.
        cell->setFrame(CGRectMake(7 + static_cast<CGFloat>(index) * (width + 6), 7, width, rowHeight() - 7));
        cell->setIsEditor(editing);
        cell->setIsSelected(std::find(m_selectedVideoArray.begin(), m_selectedVideoArray.end(), video) != m_selectedVideoArray.end());
        cell->setDidTapCell([weak, video](const std::any& object) {
            if (auto page = std::dynamic_pointer_cast<CollectVideosView>(weak.lock()))
                page->tapped(video, object);
        });
    });
    return row;
}

void CollectVideosView::tapped(const std::shared_ptr<Video>& video, const std::any& object)
{
    // A bool in the value means a tick was tapped. The pointer form of any_cast gives null for
    // another type instead of throwing, and the bool itself isn't read: membership in the marks
    // decides the new state.
    if (std::any_cast<bool>(&object)) {
        auto found = std::find(m_selectedVideoArray.begin(), m_selectedVideoArray.end(), video);
        if (found != m_selectedVideoArray.end())
            m_selectedVideoArray.erase(found);
        else
            m_selectedVideoArray.push_back(video);
        reportMarks(Marks(m_selectedVideoArray.begin(), m_selectedVideoArray.end()));
        return;
    }
    openVideo(video);
}

// A game's video plays the stored entry in the video screen; any other
// plays its own address in the article-video player.
void CollectVideosView::openVideo(const std::shared_ptr<Video>& video)
{
    std::shared_ptr<UIViewController> player;
    if (!video->gameName.empty()) {
        auto screen = std::make_shared<VideoPlayerViewController>();
        screen->setSourceType(static_cast<int32_t>(sourceTypeOfUri(video->uri)));
        screen->playVideo_channel_playerType_entranceType(video, nullptr, 0, 0);
        player = screen;
    } else {
        player = RouteScreenRegistry::shared().makeScreen(
            { .screen = RouteScreen::NewsVideoViewController, .contentId = video->videoID, .title = video->title, .address = video->videoUrl().value_or("") });
    }
    // No player or no navigation controller means that the tap does nothing.
    if (auto* navigation = appNavigation(); navigation && player)
        navigation->pushViewController_animated(player, true);
}
