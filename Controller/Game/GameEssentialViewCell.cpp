/*
 * Builds a table row from two fixed-size tiles when the cell is constructed, then hands each tile
 * its game whenever the row is filled.
 */
#include "Controller/Game/GameEssentialViewCell.h"

#include "Controller/Game/GameEssentialView.h"
#include "foundation/Category/UIColor+Extension.h"

GameEssentialViewCell::GameEssentialViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(colorWithHexString("ffffff"));
    // The tiles span 7 to 156 and 163 to 312, so the gap between them equals the left margin of 7.
    m_left = std::make_shared<GameEssentialView>(CGRectMake(7, 0, 149, 120));
    m_right = std::make_shared<GameEssentialView>(CGRectMake(163, 0, 149, 120));
    contentView()->addSubview(m_left);
    contentView()->addSubview(m_right);
}

void GameEssentialViewCell::updateCell_and(const std::shared_ptr<QGGameDetail>& left, const std::shared_ptr<QGGameDetail>& right)
{
    m_left->updateGameInfo(left);
    m_right->updateGameInfo(right);
}
