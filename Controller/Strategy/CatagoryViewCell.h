#pragma once

#include "UIHelper/GridViewCell.h"

#include <functional>
#include <memory>

class Column;

// One sub-menu of the category menu: a small button with the sub-menu's
// name that tells its owner which sub-menu was chosen.
class CatagoryViewCell : public GridViewCell {
public:
    static constexpr CGFloat kWidth = 83;
    static constexpr CGFloat kHeight = 25;

    explicit CatagoryViewCell(const CGRect& frame = CGRectMake(0, 0, kWidth, kHeight));

    const std::shared_ptr<Column>& game() const { return m_game; }
    const std::shared_ptr<UIButton>& btnCell() const { return m_btnCell; }
    void setDidTapSubColumn(std::function<void(const std::shared_ptr<Column>&)> block) { m_didTapSubColumn = std::move(block); }

    // Takes a std::shared_ptr<Column>.
    void setData(const std::any& data) override;
    void handleTap(UIView& sender) override;
    void cellBtnhandleTap();
    void prepareForReuse() override;

private:
    std::shared_ptr<Column> m_game;
    std::shared_ptr<UIButton> m_btnCell;
    std::function<void(const std::shared_ptr<Column>&)> m_didTapSubColumn;
};
