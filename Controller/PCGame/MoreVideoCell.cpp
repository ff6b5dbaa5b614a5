/*
 * Fills a two-tile strip from the detail's videos and opens the player or the game's video page on
 * a tap. Both tap paths read the detail stored by the last cellWithData and do nothing without
 * one. The player also needs a source number, which is worked out from the video's address.
 */
#include "Controller/PCGame/MoreVideoCell.h"

#include "Model/PCGame/PCDetailModel.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoList.h"
#include "shell/RouteScreenRegistry.h"

MoreVideoCell::MoreVideoCell()
    : PCTileStripCell(kReuseIdentifier)
{
}

long MoreVideoCell::sourceTypeOfUri(const std::string& uri)
{
    // The tests run in order and the first match wins, wherever in the address the part stands: an
    // address containing "/cont/strategy/video/" but not "/ops/video/" gives 11.
    if (uri.find("/ops/video/") != std::string::npos)
        return 0;
    if (uri.find("/cont/strategy/video/") != std::string::npos)
        return 11;
    return 10;
}

void MoreVideoCell::cellWithData(const std::shared_ptr<PCDetailModel>& detail)
{
    m_pcModel = detail;
    size_t count = detail && detail->videoList ? detail->videoList->count() : 0;
    long total = detail ? Value(detail->videoCount).longValue() : 0;
    // The lambda reads videoList unchecked and so depends on indexes staying below count.
    showTiles(count, total, [&](size_t index, PCMoreVideoCellControl& tile) {
        if (auto video = detail->videoList->objectAtIndex<Video>(index))
            fillTile(tile, video->picUrl, video->title);
    });
}

void MoreVideoCell::clickVideo(long index)
{
    if (!m_pcModel || !m_pcModel->videoList)
        return;
    // Index 0 is the first video and any other index the second.
    auto video = m_pcModel->videoList->objectAtIndex<Video>(index == 0 ? 0 : 1);
    if (!video)
        return;
    open(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::VideoPlayerViewController, .contentId = video->videoID,
        .sourceType = sourceTypeOfUri(video->uri), .needGetGameRelate = false }));
}

void MoreVideoCell::goToVideoList()
{
    if (m_pcModel)
        open(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PopGameVideoListViewController, .contentId = m_pcModel->gameCode,
            .title = m_pcModel->gameName, .navTitle = "视频", .showHomepage = true }));
}
