/*
 * Fills a two-tile strip from the detail's live rooms and turns taps into screens made by the
 * route registry. The base class calls back through tileClicked and moreClicked, which read the
 * detail stored by the last cellWithData.
 */
#include "Controller/PCGame/MoreLiveCell.h"

#include "Model/PCGame/PCDetailModel.h"
#include "Model/Video/LiveDetailList.h"
#include "foundation/Model/LiveDetail.h"
#include "shell/RouteScreenRegistry.h"

MoreLiveCell::MoreLiveCell()
    : PCTileStripCell(kReuseIdentifier)
{
}

void MoreLiveCell::cellWithData(const std::shared_ptr<PCDetailModel>& detail)
{
    m_models = detail;
    size_t count = detail && detail->liveList ? detail->liveList->count() : 0;
    long total = detail ? Value(detail->liveCount).longValue() : 0;
    // The lambda uses detail without a null check, so it relies on being called only for indexes
    // below count, which is 0 without a detail.
    showTiles(count, total, [&](size_t index, PCMoreVideoCellControl& tile) {
        if (auto room = detail->liveList->objectAtIndex<LiveDetail>(index))
            fillTile(tile, room->liveImg, room->liveTitle);
    });
}

void MoreLiveCell::liveClick(long index)
{
    if (!m_models || !m_models->liveList)
        return;
    // Any index but 0 is taken as the second tile.
    auto room = m_models->liveList->objectAtIndex<LiveDetail>(index == 0 ? 0 : 1);
    if (!room)
        return;
    // A room whose liveId is 0 is opened by its ID instead.
    open(RouteScreenRegistry::shared().makeScreen(
        { .screen = RouteScreen::LivePlayingViewController, .contentId = room->liveId ? room->liveId : room->ID, .sourceType = 1,
            .needGetGameRelate = false, .liveDetail = room }));
}

void MoreLiveCell::goToList()
{
    if (m_models)
        open(RouteScreenRegistry::shared().makeScreen(
            { .screen = RouteScreen::StrategyLiveViewController, .contentId = m_models->gameCode, .showHomepage = true }));
}
