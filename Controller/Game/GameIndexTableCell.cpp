/*
 * Shows two games side by side in one table row, each in a grid that sends its taps to the target
 * given at construction.
 */
#include "Controller/Game/GameIndexTableCell.h"

#include "Controller/Game/GridControl.h"
#include "platform/ui/UIScreen.h"

GameIndexTableCell::GameIndexTableCell(const std::string& reuseIdentifier, const void* target, UIControl::Action click)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // Takes 21 off the screen width before halving it: at 320 each grid is 149.5 wide.
    CGFloat width = (UIScreen::mainScreen().bounds().size.width - 21) / 2;
    m_aGrid = std::make_shared<GridControl>(CGRectMake(7, 9, width, 111));
    m_bGrid = std::make_shared<GridControl>(CGRectMake(164, 9, width, 111));
    for (const auto& grid : { m_aGrid, m_bGrid }) {
        grid->images = { { "game_home_cell_gtype_icon", CGRectMake(75, 32, 8, 9) }, { "game_home_cell_gsize_icon", CGRectMake(75, 48, 8, 9) } };
        if (click)
            grid->addTarget_action_forControlEvents(target, click, UIControlEventTouchUpInside);
        contentView()->addSubview(grid);
    }
}

void GameIndexTableCell::setGrid_model(GridControl& grid, const std::shared_ptr<Game>& game)
{
    // Cells are reused, so a grid hidden for a missing game must be shown again when the next row
    // has one.
    grid.setHidden(!game);
    if (game)
        grid.setModel(game);
}

void GameIndexTableCell::setAGridModel_bGridModel_indexPath(const std::shared_ptr<Game>& left, const std::shared_ptr<Game>& right,
    const NSIndexPath& indexPath)
{
    // Turns the row into positions in the flat list of games: row 3 holds games 6 and 7.
    m_aGrid->setIndex(indexPath.row() * 2);
    m_bGrid->setIndex(indexPath.row() * 2 + 1);
    setGrid_model(*m_aGrid, left);
    setGrid_model(*m_bGrid, right);
}
