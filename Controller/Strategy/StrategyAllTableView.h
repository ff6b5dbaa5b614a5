/*
 * Declares a table view that groups zones under letters. The base class drives it: list, gift and
 * live answers arrive through the protected handlers, which fill the state that the data source
 * methods read back.
 */
#pragma once

#include "Controller/Strategy/StrategyBaseTableView.h"
#include "Controller/Strategy/StrategyListOverlay.h"

#include <utility>

// "全部": every zone in sections by the letter of its pinyin name, with an
// index strip.
class StrategyAllTableView : public StrategyBaseTableView {
public:
    // Builds the overlay but no table: that is null until the base class's setUp() has run, and
    // clearMemory() uses it unchecked.
    explicit StrategyAllTableView(const CGRect& frame);

    void clearMemory() override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitlesForPullTableView(PullTableView& table) override;
    bool respondsToSelector(std::string_view selector) const override;

    const std::vector<std::string>& headerArray() const { return m_headerArray; }
    StrategyListOverlay& overlay() { return m_overlay; }

protected:
    void handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>& answer) override;
    void handleGiftRequestSuccessed(const Value& gifts) override;
    void handleLiveRequestSuccessed(const Value& lives) override;
    void handleRequestFailed(int32_t errorCode) override;

private:
    const Zones& zonesOfSection(long section) const;

    // Pairs of letter and zones, sorted by letter; a section number is a position in this list.
    std::vector<std::pair<std::string, Zones>> m_strategyListDic;
    // The letters of m_strategyListDic in the same order, rebuilt with each list answer and
    // cleared with it.
    std::vector<std::string> m_headerArray;
    StrategyListOverlay m_overlay;
};
