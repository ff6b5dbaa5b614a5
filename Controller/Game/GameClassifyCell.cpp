/*
 * Lays out two bordered tiles and their caption strips once, in the constructor, from the screen's
 * width. Later changes of the cell's size do not move them. The captions are added after the tiles
 * and so lie on top of them.
 */
#include "Controller/Game/GameClassifyCell.h"

#include "Controller/Game/ClassifyCustomButton.h"
#include "Controller/Game/FrostedGlassView.h"
#include "platform/ui/UIScreen.h"

namespace {

// The cell's width when it is made, whatever the screen.
constexpr CGFloat kCellWidth = 320;

std::shared_ptr<ClassifyCustomButton> tile(const CGRect& frame, const void* target, const UIControl::Action& click)
{
    auto button = std::make_shared<ClassifyCustomButton>(frame);
    button->addTarget_action_forControlEvents(target, click, UIControlEventTouchUpInside);
    button->setBorderWidth(1);
    button->setBorderColor(UIColor::colorWithRed_green_blue_alpha(219 / 255.0, 218 / 255.0, 211 / 255.0, 1));
    return button;
}

} // namespace

GameClassifyCell::GameClassifyCell(const std::string& reuseIdentifier, const void* target, UIControl::Action click)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    CGFloat scale = UIScreen::mainScreen().bounds().size.width / 320;
    // The 21 points are three gaps of 7. On a 320-point screen the tiles are 149.5 wide at x 7 and
    // 163.5, and the second ends at 313, leaving the last 7.
    CGFloat width = (kCellWidth - 21) * 0.5 * scale;
    CGFloat height = 87 * scale;
    m_aButton = tile(CGRectMake(7 * scale, 6, width, height), target, click);
    m_bButton = tile(CGRectMake(width + 14 * scale, 6, width, height), target, click);
    // Lines the caption up with the tile's bottom edge: at scale 1 it runs from 73 to 93, where
    // the tile ends.
    m_aGlassView = std::make_shared<FrostedGlassView>(CGRectMake(m_aButton->frame().origin.x, 6 + height - 20, width, 20));
    m_bGlassView = std::make_shared<FrostedGlassView>(CGRectMake(m_bButton->frame().origin.x, 6 + height - 20, width, 20));
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_aButton, m_bButton, m_aGlassView, m_bGlassView })
        contentView()->addSubview(view);
    // Lets a touch on the caption reach the tile beneath it.
    m_aGlassView->setUserInteractionEnabled(false);
    m_bGlassView->setUserInteractionEnabled(false);
}
