/*
 * Declares a grid cell that shows a zone and reports taps and deletions through two replaceable
 * blocks. The record arrives through setData, the bubble count through its own call, and the
 * blocks last until the next reuse.
 */
#pragma once

#include "UIHelper/GridViewCell.h"

#include <functional>
#include <memory>

class StrategyDetailInfo;
class UIImageView;
class UILabel;

// One subscribed zone of the older subscriptions page: icon, name, type
// badge and update bubble; in edit mode a delete button.
class MyStrategyCell : public GridViewCell {
public:
    // Also the width of the title label and of the frame the subscriptions page gives the cell.
    static constexpr CGFloat kWidth = 73;
    static constexpr CGFloat kHeight = 112;

    using ZoneBlock = std::function<void(const std::shared_ptr<StrategyDetailInfo>&)>;

    MyStrategyCell();

    // Takes a std::shared_ptr<StrategyDetailInfo>.
    void setData(const std::any& data) override;
    // The count picks the bubble's text and size; isFirst is just recorded for isFirst() to
    // return.
    void setUpdateCount_isFirst(long count, bool isFirst);
    void setEditing_animated(bool editing, bool animated) override;
    void deleteBtnTap();
    void handleTap(UIView& sender) override;
    void prepareForReuse() override;

    // Set both blocks again after each reuse, since prepareForReuse clears them.
    void setDidTapCell(ZoneBlock block) { m_didTapCell = std::move(block); }
    void setDidDeleteCell(ZoneBlock block) { m_didDeleteCell = std::move(block); }
    const std::shared_ptr<StrategyDetailInfo>& strategy() const { return m_strategy; }
    bool isFirst() const { return m_isFirst; }
    const std::shared_ptr<UIImageView>& contentImageView() const { return m_contentImageView; }
    const std::shared_ptr<UIImageView>& typeIconImageView() const { return m_typeIconImageView; }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIButton>& deleteBtn() const { return m_deleteBtn; }
    const std::shared_ptr<UIButton>& bubbleBtn() const { return m_bubbleBtn; }

private:
    std::shared_ptr<UIImageView> m_contentImageView;
    std::shared_ptr<UIImageView> m_typeIconImageView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIButton> m_deleteBtn;
    std::shared_ptr<UIButton> m_bubbleBtn;
    // Null until setData receives a zone, and again after reuse.
    std::shared_ptr<StrategyDetailInfo> m_strategy;
    bool m_isFirst = false;
    ZoneBlock m_didTapCell;
    ZoneBlock m_didDeleteCell;
};
