/*
 * Declares the picture-group page, which keeps its own list of marks beside the list of rows, as
 * ticks come from the cells and not from table selection. Both lists share ownership of the same
 * group objects.
 */
#pragma once

#include "Controller/Personal/Collect/CollectPageView.h"

class StrategyImageGrp;

// The favourite picture groups, newest first; in edit mode each group has
// a tick of its own.
class CollectPhotoGroupsView : public CollectPageView {
public:
    void autoRefreshList() override;
    bool storeIsEmpty() const override;
    void clearStore() override;
    // Doesn't call the edit handler, so the screen must empty its own copy of the marks too.
    void clearMarks() override { m_selectPhotosArray.clear(); }

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const std::vector<std::shared_ptr<StrategyImageGrp>>& dataArray() const { return m_dataArray; }

private:
    void toggle(const std::shared_ptr<StrategyImageGrp>& group);

    std::vector<std::shared_ptr<StrategyImageGrp>> m_dataArray;
    std::vector<std::shared_ptr<StrategyImageGrp>> m_selectPhotosArray;
    // The group opened last, replaced on the next row tap.
    std::shared_ptr<StrategyImageGrp> m_detail;
};
