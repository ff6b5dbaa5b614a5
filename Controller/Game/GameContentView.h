#pragma once

#include "platform/ui/UIView.h"

class GameTableViewCell;

// The drawing surface of a game row: it draws the row's pictures and texts
// in one pass instead of a view per column.
class GameContentView : public UIView {
public:
    // The cell is not owned; the view never outlives it.
    GameContentView(const CGRect& frame, GameTableViewCell* cell);

    void drawRect(const CGRect& rect) override;

private:
    GameTableViewCell* m_cell;
};
