/*
 * Shows the zones of the best list and sends a tapped one to the strategy app or to an offer of
 * it. List pages collect in m_strategyArray, while the gift and live answers are kept in separate
 * dictionaries that cells read when they are configured. The row count, the cells and the taps all
 * index the same array, so a change to it has to be followed by a reload.
 */
#include "Controller/Strategy/StrategyBestTableView.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Strategy/StrategyBaseViewController.h"
#include "Controller/Strategy/StrategyBestCell.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

StrategyBestTableView::StrategyBestTableView(const CGRect& frame)
    : StrategyBaseTableView(frame)
    , m_overlay(StrategyListOverlay::kBestClosedKey, "", "")
{
}

void StrategyBestTableView::handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer)
{
    if (!answer)
        return;
    // The page goes into the array first, because both the request for marks and the reload work
    // from it.
    takeListPage(m_strategyArray, *answer);
    askForMarks(m_strategyArray);
    m_contentTableView->reloadData();
}

void StrategyBestTableView::handleGiftRequestSuccessed(const Value& gifts)
{
    // An answer that is not a dictionary becomes an empty one, so the marks of an earlier answer
    // do not linger.
    m_giftsDir = gifts.isDictionary() ? gifts.asDictionary() : Dictionary();
}

void StrategyBestTableView::handleLiveRequestSuccessed(const Value& lives)
{
    m_liveDir = lives.isDictionary() ? lives.asDictionary() : Dictionary();
}

void StrategyBestTableView::handleRequestFailed(int32_t)
{
    // The zones already loaded stay in the array after a failure; the error code is not used.
    m_contentTableView->refreshTable();
}

void StrategyBestTableView::clearMemory()
{
    // The array is emptied before the reload so that the table then counts zero rows.
    m_strategyArray.clear();
    m_overlay.remove();
    m_contentTableView->reloadData();
}

long StrategyBestTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_strategyArray.size());
}

CGFloat StrategyBestTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return StrategyBestCell::kHeight;
}

std::shared_ptr<UITableViewCell> StrategyBestTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // The cast gives null both when no cell waits for reuse and when the waiting one has another
    // type; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<StrategyBestCell>(tableView.dequeueReusableCellWithIdentifier(StrategyBestCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<StrategyBestCell>();
    // The recommendations are read again for each cell, so a redrawn row follows the database.
    m_recommendDir = DatabaseManager::sharedDatabaseManager()->getRecommendStrategy().asDictionary();
    cell->setDataWithInfo_andGift_andLive_andRecommendDir(m_strategyArray.at(static_cast<size_t>(indexPath.row())), m_giftsDir, m_liveDir, m_recommendDir);
    // A reused cell still carries the path of its former row, and the cell reports its position
    // from it.
    cell->setIndexPath(indexPath);
    if (!Config::isLocalAdHidden()) {
        // The overlay is requested while a cell is being made, so an empty list does not ask for
        // it. Its height grows with the screen: a width of 320 gives 233 by 90 points, and 375
        // gives 288 by about 105.
        CGFloat width = UIScreen::mainScreen().bounds().size.width;
        m_overlay.showIn(*this, CGRectMake(80, 55, width - 87, width / 320 * 90), "更多精彩内容，请下载玄鉴宝典查看。", true);
    }
    return cell;
}

void StrategyBestTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Deselecting comes before the range check, so the highlight goes away even when the row no
    // longer has a zone.
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    if (indexPath.row() >= static_cast<long>(m_strategyArray.size()))
        return;
    auto zone = m_strategyArray[static_cast<size_t>(indexPath.row())];
    if (StrategyBaseViewController::isStrategyAppInstalled(*zone)) {
        UIApplication::sharedApplication().openURL(URL(zone->itunesPackageName));
        return;
    }
    m_appOffer = AlertView::create("提示", "需要下载玄鉴宝典客户端，才能查看具体内容哦，是否立即下载？", "否", "是");
    // The handler holds its own reference to the zone, which therefore survives a clearMemory
    // while the alert is up. Index 0 is "否" and any other index counts as "是". Only "是" opens the
    // store sheet, but both events are sent for either answer and carry the choice, as in
    // "玄鉴宝典-弹窗点击否".
    m_appOffer->setHandleBlock([zone](AlertView&, long buttonIndex) {
        std::string choice = buttonIndex == 0 ? "否" : "是";
        DataReporter::trackEventStrategyDownloadWithStrategyName_withoperation(zone->name, choice);
        if (buttonIndex != 0)
            SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(zone->itunesUrl);
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(zone->gameCode), zone->name, false, "玄鉴宝典-弹窗点击" + choice);
    });
    m_appOffer->show();
}
