#pragma once

#include "Controller/PCGame/PCGameListLogic.h"

// The PC tab of the rank screen: the new games (list 0) and the games in
// operation (list 1), titled and reported by the rank-title settings, in
// rank rows with places, medals, marks and heat.
class PCViewLogic : public PCGameListLogic {
public:
    static constexpr long kLists = 2;

    static std::shared_ptr<PCViewLogic> create(BaseUIViewController* controller);
    explicit PCViewLogic(BaseUIViewController* controller);

    // The rank row class on both tables (set them first).
    void registerNib();

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
