#pragma once

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class Game;
class GridControl;

// A row of the games index: two game tiles side by side; a missing game
// hides its tile. A tapped tile is sent to the row's click action.
class GameIndexTableCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";

    GameIndexTableCell(const std::string& reuseIdentifier, const void* target = nullptr, UIControl::Action click = {});

    // The tiles' indexes are 2 × row and 2 × row + 1.
    void setAGridModel_bGridModel_indexPath(const std::shared_ptr<Game>& left, const std::shared_ptr<Game>& right, const NSIndexPath& indexPath);
    static void setGrid_model(GridControl& grid, const std::shared_ptr<Game>& game);

    const std::shared_ptr<GridControl>& aGrid() const { return m_aGrid; }
    const std::shared_ptr<GridControl>& bGrid() const { return m_bGrid; }

private:
    std::shared_ptr<GridControl> m_aGrid;
    std::shared_ptr<GridControl> m_bGrid;
};
