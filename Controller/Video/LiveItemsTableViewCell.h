#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

// A row of up to four rooms side by side under a title, for the lists of
// the live room. Each item view (tags 1 to 4) holds its picture (tag 11),
// a mark hidden for ads (12), the anchor (13), the viewer count (14), the
// title (15), the live-type mark (16), the ad mark (66) and a tap button
// whose tag modulo 20 is the item's number.
class LiveItemsTableViewCell : public UITableViewCell {
public:
    using TapHandler = std::function<void(LiveItemsTableViewCell& cell)>;

    static constexpr int itemCount = 4;

    explicit LiveItemsTableViewCell(const std::string& reuseIdentifier);

    // The tapped item's number becomes lastTapedItemIndex, then the handler
    // runs.
    void itemPressed(const UIButton& button);
    void setDidTapCell(TapHandler handler) { m_didTapCell = std::move(handler); }
    long lastTapedItemIndex() const { return m_lastTapedItemIndex; }

    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& topTitleLine() const { return m_topTitleLine; }
    const std::shared_ptr<UIImageView>& bottomTitleLine() const { return m_bottomTitleLine; }
    // 1 to 4.
    std::shared_ptr<UIView> subItemView(int number) const;

private:
    std::shared_ptr<UIView> makeItemView(int number, const CGRect& frame);

    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_topTitleLine;
    std::shared_ptr<UIImageView> m_bottomTitleLine;
    std::shared_ptr<UIView> m_itemViews[itemCount];
    long m_lastTapedItemIndex = 0;
    TapHandler m_didTapCell;
};
