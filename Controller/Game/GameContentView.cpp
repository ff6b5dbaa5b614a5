/*
 * Passes the cell's current images and labels to drawGameRowContent on each draw; without a cell,
 * nothing is drawn.
 */
#include "Controller/Game/GameContentView.h"

#include "Controller/Game/GameTableViewCell.h"

GameContentView::GameContentView(const CGRect& frame, GameTableViewCell* cell)
    : UIView(frame)
    , m_cell(cell)
{
}

void GameContentView::drawRect(const CGRect&)
{
    if (m_cell)
        drawGameRowContent(m_cell->images, m_cell->labels);
}
