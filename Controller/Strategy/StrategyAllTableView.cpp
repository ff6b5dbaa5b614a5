/*
 * Fills a sectioned table from the indexed zones of a list answer, one section to a letter, with
 * the letters doubling as the index strip. A list answer rebuilds sections and letters together
 * and then asks for live and gift marks, whose answers land in dictionaries that the cells read
 * when drawn. The section number indexes both m_strategyListDic and m_headerArray, so their
 * positions must match. Drawing a cell also shows or removes the overlay, depending on the games
 * switch.
 */
#include "Controller/Strategy/StrategyAllTableView.h"

#include "Controller/Strategy/StrategyCell.h"
#include "Controller/Strategy/TransparentWindowView.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <algorithm>

namespace {

constexpr const char* kOverlayText = "订阅游戏后将在第一时间收到攻略、礼包、下载相关的动态提醒哦～";

} // namespace

StrategyAllTableView::StrategyAllTableView(const CGRect& frame)
    : StrategyBaseTableView(frame)
    , m_overlay(StrategyListOverlay::kRecommendAndAllClosedKey, StrategyListOverlay::kAllClosedNotification, StrategyListOverlay::kRecommendClosedNotification)
{
}

void StrategyAllTableView::handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer)
{
    // The cached list comes through here too; a null answer leaves the sections shown as they are.
    if (!answer)
        return;
    m_strategyListDic = answer->indexedZones;
    // Sorted by plain string order of the key, so "A" comes before "B". The letters are collected
    // after the sort to get the same positions.
    std::sort(m_strategyListDic.begin(), m_strategyListDic.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_headerArray.clear();
    Zones all;
    for (const auto& [letter, zones] : m_strategyListDic) {
        m_headerArray.push_back(letter);
        all.insert(all.end(), zones.begin(), zones.end());
    }
    m_contentTableView->setLoadMoreViewHidden(true);
    // The zones of all sections go out together, so one live and one gift request cover the whole
    // table.
    askForMarks(all);
    m_contentTableView->reloadData();
}

void StrategyAllTableView::handleGiftRequestSuccessed(const Value& gifts)
{
    // An answer of another kind empties the gifts. The table is not reloaded here, so the gifts
    // show on cells drawn from now on.
    m_giftsDir = gifts.isDictionary() ? gifts.asDictionary() : Dictionary();
}

void StrategyAllTableView::handleLiveRequestSuccessed(const Value& lives)
{
    m_liveDir = lives.isDictionary() ? lives.asDictionary() : Dictionary();
    if (!m_contentTableView->isTableEmpty())
        m_contentTableView->reloadData();
}

void StrategyAllTableView::handleRequestFailed(int32_t)
{
    m_contentTableView->refreshTable();
}

void StrategyAllTableView::clearMemory()
{
    m_headerArray.clear();
    m_strategyListDic.clear();
    m_overlay.remove();
    // Makes the table take up the new section count of zero; a cell asked for with an old index
    // path would make at() throw.
    m_contentTableView->reloadData();
}

const StrategyBaseTableView::Zones& StrategyAllTableView::zonesOfSection(long section) const
{
    // at() throws for a section past the end, so the row count and the tap handler compare the
    // section with the size before they call this.
    return m_strategyListDic.at(static_cast<size_t>(section)).second;
}

long StrategyAllTableView::numberOfSectionsInTableView(UITableView&)
{
    return static_cast<long>(m_strategyListDic.size());
}

long StrategyAllTableView::tableView_numberOfRowsInSection(UITableView&, long section)
{
    return section < static_cast<long>(m_strategyListDic.size()) ? static_cast<long>(zonesOfSection(section).size()) : 0;
}

CGFloat StrategyAllTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return StrategyCell::kHeight;
}

CGFloat StrategyAllTableView::tableView_heightForHeaderInSection(UITableView&, long)
{
    // The header view built below has the same height of 24.
    return 24;
}

std::shared_ptr<UIView> StrategyAllTableView::tableView_viewForHeaderInSection(UITableView& tableView, long section)
{
    CGFloat width = tableView.bounds().size.width;
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 24));
    header->setBackgroundColor(colorWithHexString("#F5F5F5").value_or(UIColor::whiteColor()));
    auto letter = std::make_shared<UILabel>(CGRectMake(15, 0, width - 15, 24));
    letter->setFont(UIFont::systemFontOfSize(14));
    letter->setTextColor(colorWithHexString("#B9B8B6").value_or(UIColor::grayColor()));
    letter->setBackgroundColor(UIColor::clearColor());
    // A section without a letter gets a blank header instead of a read past the end.
    letter->setText(section < static_cast<long>(m_headerArray.size()) ? m_headerArray[static_cast<size_t>(section)] : "");
    header->addSubview(letter);
    return header;
}

std::shared_ptr<UITableViewCell> StrategyAllTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<StrategyCell>(tableView.dequeueReusableCellWithIdentifier(StrategyCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<StrategyCell>();
    // Read again for each cell drawn, so a change in the stored recommendations shows without a
    // new list answer.
    m_recommendDir = DatabaseManager::sharedDatabaseManager()->getRecommendStrategy().asDictionary();
    cell->setDataWithInfo_andGift_andLive_andRecommendDir(zonesOfSection(indexPath.section()).at(static_cast<size_t>(indexPath.row())), m_giftsDir, m_liveDir, m_recommendDir);
    if (!Config::enableGame()) {
        m_overlay.remove();
    } else {
        CGFloat width = UIScreen::mainScreen().bounds().size.width;
        // The size follows the screen width: 320 gives 233 by 109, 375 gives 288 by about 128.
        m_overlay.showIn(*this, CGRectMake(60, 80, width - 87, width / 320 * 109), kOverlayText);
        if (m_overlay.view())
            m_overlay.view()->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
    }
    return cell;
}

void StrategyAllTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    // The index path stems from the table's last load, so section and row are both checked against
    // the zones held now.
    if (indexPath.section() >= static_cast<long>(m_strategyListDic.size()))
        return;
    const auto& zones = zonesOfSection(indexPath.section());
    if (indexPath.row() >= static_cast<long>(zones.size()))
        return;
    // Taps on the first ten rows of a section are reported, with positions counted from 1: row 0
    // is sent as "1".
    if (indexPath.row() < 10)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("攻略" + typeName() + "全部", std::to_string(indexPath.row() + 1));
    openZone(*zones[static_cast<size_t>(indexPath.row())]);
}

std::vector<std::string> StrategyAllTableView::sectionIndexTitlesForPullTableView(PullTableView&)
{
    return m_headerArray;
}

bool StrategyAllTableView::respondsToSelector(std::string_view selector) const
{
    return selector == "sectionIndexTitlesForPullTableView" || StrategyBaseTableView::respondsToSelector(selector);
}
