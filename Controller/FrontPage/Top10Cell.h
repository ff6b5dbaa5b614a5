#pragma once

#include "Controller/FrontPage/TopButton.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

class DailyPromotionModel;
class UIButton;
class UIScrollView;

// The front page's TOP10: a horizontally scrolling strip of game icons
// (TopButton, 72 x 116) with their names. A tap hands the game's 1-based
// position to controlEventBlock.
class Top10Cell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TOPCell";
    static constexpr double kButtonWidth = TopButton::kWidth;
    static constexpr double kButtonHeight = TopButton::kHeight;

    using ControlEventBlock = std::function<void(long position, UIButton& button)>;

    Top10Cell();
    static std::shared_ptr<Top10Cell> loadFromXib() { return std::make_shared<Top10Cell>(); }

    // Builds the strip anew, scrolled to its start.
    void setDataArray(const std::vector<std::shared_ptr<DailyPromotionModel>>& games);
    void btnClicked(UIButton& button);

    ControlEventBlock controlEventBlock;
    const std::shared_ptr<UIScrollView>& strip() const { return m_strip; }

private:
    std::vector<std::shared_ptr<DailyPromotionModel>> m_dataArray;
    std::shared_ptr<UIScrollView> m_strip;
};
