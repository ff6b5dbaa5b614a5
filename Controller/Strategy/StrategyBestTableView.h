/*
 * Declares the best list's table on top of StrategyBaseTableView, which supplies the request
 * handling that calls the protected handlers. Those handlers fill the state that the table
 * callbacks read, and the view keeps its current offer and its overlay as members.
 */
#pragma once

#include "Controller/Strategy/StrategyBaseTableView.h"
#include "Controller/Strategy/StrategyListOverlay.h"

class AlertView;

// "玄鉴宝典": the zones offered in the separate strategy app; a row opens the
// app when it is installed and offers it otherwise.
class StrategyBestTableView : public StrategyBaseTableView {
public:
    explicit StrategyBestTableView(const CGRect& frame);

    void clearMemory() override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const Zones& strategyArray() const { return m_strategyArray; }
    const std::shared_ptr<AlertView>& appOffer() const { return m_appOffer; }
    StrategyListOverlay& overlay() { return m_overlay; }

protected:
    void handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer) override;
    void handleGiftRequestSuccessed(const Value& gifts) override;
    void handleLiveRequestSuccessed(const Value& lives) override;
    void handleRequestFailed(int32_t errorCode) override;

private:
    // Row numbers index this list directly, so it must not be reordered or shortened without
    // reloading the table.
    Zones m_strategyArray;
    // Null until the first tap on a zone whose app is not installed; each later offer replaces the
    // one before.
    std::shared_ptr<AlertView> m_appOffer;
    StrategyListOverlay m_overlay;
};
