#pragma once

#include "UIHelper/PullTableView.h"

#include <memory>
#include <string>

// The pull tables of the rank and library screens: the screen's size,
// resizing with it, no separators, white, both pull views shown, the list
// logic as delegate, data source and pull delegate, and the key under
// which the table keeps its last refresh time.
class RankTableFactory {
public:
    template<typename Logic>
    static std::shared_ptr<PullTableView> iniTableViewDelegate_refreshID(const CGRect& bounds, const std::shared_ptr<Logic>& logic,
        const std::string& refreshId)
    {
        auto table = makeTable(bounds, refreshId);
        table->setDelegate(logic);
        table->setDataSource(logic);
        table->setPullDelegate(logic);
        table->reloadData();
        return table;
    }

    // The same table before a logic drives it.
    static std::shared_ptr<PullTableView> makeTable(const CGRect& bounds, const std::string& refreshId);
};
