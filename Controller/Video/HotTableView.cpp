/*
 * Adapts the shared column list to a game's pages by overriding the hooks its base class calls for
 * a pull, for ad position texts and for a missing column.
 */
#include "Controller/Video/HotTableView.h"

#include "UIHelper/PullTableView.h"
#include "shell/Model/HyAd.h"

HotTableView::HotTableView()
{
    // HotViewController switches this on again for the lists it makes, so that their scrolling
    // reaches the tab bar.
    setIsControlTabbar(false);
}

HotTableView::~HotTableView() = default;

void HotTableView::startRefresh()
{
    mTableView()->startRefreshing();
}

std::string HotTableView::refreshTimeKeyForColumnID(int64_t columnId)
{
    // Column 12 gives "key_hotVideo_last_refresh_time_Column12-asdavbwe". HotViewController looks
    // up the last refresh date under this key, so a changed format loses the dates already stored.
    return "key_hotVideo_last_refresh_time_Column" + std::to_string(columnId) + "-asdavbwe";
}

// A game's list always reloads its own column.
void HotTableView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // The base class stops here without a clicked column. This override goes straight to
    // requestVideos, which still calls askForColumns when there is no current channel.
    setPageIndex(1);
    requestVideos();
}

std::string HotTableView::listAdPosition(const HyAd& ad) const
{
    return std::string("头条/游戏/") + (ad.type == 1 ? "手游" : "端游") + "/游戏视频/列表广告3位";
}

std::string HotTableView::carouselAdTapPosition() const
{
    return "头条/视频/" + channelName() + "/轮播图广告2位";
}

void HotTableView::askForColumns()
{
    if (auto listener = hotDelegate.lock())
        listener->needToRefreshCategory();
}
