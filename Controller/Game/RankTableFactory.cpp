/*
 * Builds the table without delegate or data source, which keeps this part outside the template;
 * iniTableViewDelegate_refreshID attaches the logic afterwards and reloads once all three roles
 * are set.
 */
#include "Controller/Game/RankTableFactory.h"

std::shared_ptr<PullTableView> RankTableFactory::makeTable(const CGRect& bounds, const std::string& refreshId)
{
    auto table = std::make_shared<PullTableView>(bounds);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setTableRefreshID(refreshId);
    table->setBackgroundColor(UIColor::whiteColor());
    table->setRefreshViewHidden(false);
    table->setLoadMoreViewHidden(false);
    return table;
}
