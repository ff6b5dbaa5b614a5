#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class GameEssentialView;
class QGGameDetail;

// A row of the must-have list: two game tiles side by side.
class GameEssentialViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GameEssentialViewCell";

    GameEssentialViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // The left and the right game (none leaves the tile as it is).
    void updateCell_and(const std::shared_ptr<QGGameDetail>& left, const std::shared_ptr<QGGameDetail>& right);

    const std::shared_ptr<GameEssentialView>& left() const { return m_left; }
    const std::shared_ptr<GameEssentialView>& right() const { return m_right; }

private:
    std::shared_ptr<GameEssentialView> m_left;
    std::shared_ptr<GameEssentialView> m_right;
};
