#pragma once

#include "Controller/Strategy/StrategyBaseTableView.h"

// The zones of a ranked column: one row each with its rank, paged like the
// other columns, its gift marks asked for under the other switch.
class StrategyRankTableView : public StrategyBaseTableView {
public:
    explicit StrategyRankTableView(const CGRect& frame);

    void clearMemory() override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const Zones& strategyArray() const { return m_strategyArray; }

protected:
    bool asksForGifts() const override;
    void handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer) override;
    void handleGiftRequestSuccessed(const Value& gifts) override;
    void handleLiveRequestSuccessed(const Value& lives) override;
    void handleRequestFailed(int32_t errorCode) override;

private:
    Zones m_strategyArray;
};
