/*
 * Keeps the zones of a ranked list in m_strategyArray and shows one row for each, in the array's
 * order. A list answer goes through takeListPage into the array, then askForMarks is called on it.
 * The gift and live answers come in through handlers of their own, each of which replaces a
 * dictionary and reloads the table, so rows can be drawn before their marks are known. A tap
 * reports the position for the leading rows and then opens the zone.
 */
#include "Controller/Strategy/StrategyRankTableView.h"

#include "Controller/Strategy/StrategyRankCell.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

StrategyRankTableView::StrategyRankTableView(const CGRect& frame)
    : StrategyBaseTableView(frame)
{
}

bool StrategyRankTableView::asksForGifts() const
{
    return Config::enableQita();
}

void StrategyRankTableView::handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer)
{
    if (!answer)
        return;
    takeListPage(m_strategyArray, *answer);
    askForMarks(m_strategyArray);
    m_contentTableView->reloadData();
}

void StrategyRankTableView::handleGiftRequestSuccessed(const Value& gifts)
{
    // An answer that is not a dictionary empties the stored one, so marks from an earlier answer
    // do not linger.
    m_giftsDir = gifts.isDictionary() ? gifts.asDictionary() : Dictionary();
    m_contentTableView->reloadData();
}

void StrategyRankTableView::handleLiveRequestSuccessed(const Value& lives)
{
    m_liveDir = lives.isDictionary() ? lives.asDictionary() : Dictionary();
    m_contentTableView->reloadData();
}

void StrategyRankTableView::handleRequestFailed(int32_t)
{
    m_contentTableView->refreshTable();
}

void StrategyRankTableView::clearMemory()
{
    m_strategyArray.clear();
    m_contentTableView->reloadData();
}

long StrategyRankTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_strategyArray.size());
}

CGFloat StrategyRankTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return StrategyRankCell::kHeight;
}

std::shared_ptr<UITableViewCell> StrategyRankTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<StrategyRankCell>(tableView.dequeueReusableCellWithIdentifier(StrategyRankCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<StrategyRankCell>();
    // The rank is the row index plus one, so it runs on across pages: row 0 is rank 1 and row 20
    // is rank 21.
    cell->setDataWithInfo_andGift_andLive_andRecommendDir_withRank(m_strategyArray.at(static_cast<size_t>(indexPath.row())), m_giftsDir, m_liveDir,
        m_recommendDir, static_cast<int32_t>(indexPath.row() + 1));
    return cell;
}

void StrategyRankTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    // Checked before the cast to size_t, which would turn a negative row into a huge index.
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<long>(m_strategyArray.size()))
        return;
    // Rows 0 to 9 are reported as positions "1" to "10"; later rows just open their zone.
    if (indexPath.row() < 10)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("攻略" + typeName() + "热门", std::to_string(indexPath.row() + 1));
    openZone(*m_strategyArray[static_cast<size_t>(indexPath.row())]);
}
