/*
 * Builds and runs a bar of three list buttons and a switch. A list press resets the former list at
 * once, then enlarges the pressed button in an animation whose completion disables and reports it;
 * a switch press toggles and reports within the same call. Titles and reports go through the
 * delegate if it answers the selector, otherwise through the matching block. A working bar comes
 * from loadFromXib: the constructor alone leaves the buttons null, since buildContent makes them
 * and awakeFromNib puts them in m_btnsArray.
 */
#include "Controller/Game/GameSystemView.h"

#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <numbers>

namespace {

constexpr CGFloat kNormalFont = 13;
constexpr CGFloat kCurrentFont = 17;
constexpr CGFloat kPlainButtonWidth = 106;
constexpr CGFloat kPlainButtonHeight = 30;
// The placement with the switch: three list buttons, the separator, the
// switch and its arrow at the right end.
constexpr CGFloat kListButtonWidth = 85;
constexpr CGFloat kArrowWidth = 12;

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::shared_ptr<UIButton> barButton(const std::string& title)
{
    auto button = std::make_shared<UIButton>(CGRectZero);
    button->setBackgroundColor(UIColor::clearColor());
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kNormalFont));
    button->setTitleColor_forState(rgb(56, 56, 56), UIControlStateNormal);
    // The disabled colour matters most here: the current list's button is the disabled one, so
    // this is what marks it.
    for (unsigned state : { UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled })
        button->setTitleColor_forState(rgb(255, 147, 8), state);
    button->setTitle_forState(title, UIControlStateNormal);
    return button;
}

void setTitleFont(const std::shared_ptr<UIButton>& button, CGFloat size, bool animated)
{
    // Held weakly, so a pending animation does not keep a removed button alive.
    std::weak_ptr<UIButton> weakButton = button;
    auto change = [weakButton, size] {
        if (auto shown = weakButton.lock())
            shown->titleLabel()->setFont(UIFont::systemFontOfSize(size));
    };
    if (animated)
        UIView::animateWithDuration_animations(GameSystemView::kPressAnimation, change);
    else
        change();
}

} // namespace

std::shared_ptr<GameSystemView> GameSystemView::loadFromXib()
{
    auto bar = std::make_shared<GameSystemView>();
    // The order counts: buildContent reads the width from the bounds set here, and awakeFromNib
    // copies and presses the buttons that buildContent made. The first press is reported only when
    // its animation ends, which leaves the caller time to set a delegate or blocks.
    bar->setFrame(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight));
    bar->buildContent();
    bar->awakeFromNib();
    return bar;
}

GameSystemView::GameSystemView()
    : UIView(CGRectZero)
{
}

void GameSystemView::buildContent()
{
    setBackgroundColor(UIColor::whiteColor());
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The bar owns its buttons and they hold these handlers, so a strong pointer to the bar would
    // form a cycle and neither would be freed.
    std::weak_ptr<UIView> weakSelf = sharedView();
    for (long index = 0; index < kListButtons; ++index) {
        m_buttons[index] = barButton(std::string());
        m_buttons[index]->setTag(index);
        m_buttons[index]->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = std::static_pointer_cast<GameSystemView>(weakSelf.lock()))
                self->gameSystemBtnPressed(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        addSubview(m_buttons[index]);
    }
    m_zhaoLine = std::make_shared<UIView>(CGRectZero);
    m_zhaoLine->setBackgroundColor(rgb(219, 218, 211));
    addSubview(m_zhaoLine);
    m_zhaoGameBtn = barButton("找游戏");
    m_zhaoGameBtn->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
        if (auto self = std::static_pointer_cast<GameSystemView>(weakSelf.lock()))
            self->zhaoGameSystemBtnPressed(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    addSubview(m_zhaoGameBtn);
    m_zhaoBiaoImg = std::make_shared<UIImageView>(UIImage::imageNamed("game_list_zhao_arrow"));
    m_zhaoBiaoImg->setUserInteractionEnabled(false);
    addSubview(m_zhaoBiaoImg);
    // Takes the bottom point of the bar, from 34 to 35; placeForType keeps its buttons kHeight - 1
    // = 34 points tall to leave it free.
    auto bottomLine = std::make_shared<UIView>(CGRectMake(0, kHeight - 1, bounds().size.width, 1));
    bottomLine->setBackgroundColor(rgb(203, 203, 203));
    bottomLine->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(bottomLine);
    placeForType();
}

void GameSystemView::setGameSystemType(int32_t type)
{
    m_gameSystemType = type;
    placeForType();
    setNeedsLayout();
}

// The switch's placement, as the interface file has it; type 0 lays the
// list buttons out on their own.
void GameSystemView::placeForType()
{
    // Before buildContent there is nothing to place; the type is stored and used when buildContent
    // ends with this call.
    if (!m_zhaoGameBtn)
        return;
    bool withSwitch = m_gameSystemType != 0;
    CGFloat width = bounds().size.width;
    // Three buttons of 85 points end at 255, the separator takes that point and the switch starts
    // at 256.
    CGFloat switchX = kListButtonWidth * kListButtons + 1;
    for (long index = 0; index < kListButtons; ++index)
        m_buttons[index]->setFrame(CGRectMake(kListButtonWidth * static_cast<CGFloat>(index), 0, kListButtonWidth, kHeight - 1));
    m_zhaoLine->setFrame(CGRectMake(switchX - 1, 8, 1, kHeight - 16));
    // On a 320-point bar the switch is 320 - 256 - 12 - 8 = 44 points wide and ends at 300, while
    // the arrow runs from 296 to 308. The arrow covers the switch's last 4 points, which is why it
    // takes no touches itself.
    m_zhaoGameBtn->setFrame(CGRectMake(switchX, 0, width - switchX - kArrowWidth - 8, kHeight - 1));
    m_zhaoBiaoImg->setFrame(CGRectMake(width - kArrowWidth - 12, (kHeight - 8) / 2, kArrowWidth, 8));
    for (const auto& view : { std::static_pointer_cast<UIView>(m_zhaoLine), std::static_pointer_cast<UIView>(m_zhaoGameBtn),
             std::static_pointer_cast<UIView>(m_zhaoBiaoImg) })
        view->setHidden(!withSwitch);
}

void GameSystemView::awakeFromNib()
{
    m_btnsArray.assign(m_buttons.begin(), m_buttons.end());
    // An index outside 0 to 2 starts the bar with no current list. This is the only place that
    // acts on the index, so setSelectBtnIndex by itself presses nothing.
    if (m_selectBtnIndex >= 0 && m_selectBtnIndex < kListButtons)
        gameSystemBtnPressed(*m_buttons[m_selectBtnIndex]);
}

void GameSystemView::layoutSubviews()
{
    UIView::layoutSubviews();
    // Type 0 replaces the 85 x 34 frames of placeForType with 106 x 30 ones at 0, 106 and 212,
    // ending at 318. Other types keep what placeForType set.
    if (m_gameSystemType == 0) {
        for (const auto& view : { std::static_pointer_cast<UIView>(m_zhaoLine), std::static_pointer_cast<UIView>(m_zhaoGameBtn),
                 std::static_pointer_cast<UIView>(m_zhaoBiaoImg) }) {
            if (view)
                view->setHidden(true);
        }
        for (long index = 0; index < kListButtons; ++index) {
            if (m_buttons[index])
                m_buttons[index]->setFrame(CGRectMake(kPlainButtonWidth * static_cast<CGFloat>(index), 0, kPlainButtonWidth, kPlainButtonHeight));
        }
    }
    // Titles are asked for again on each layout pass, so setNeedsLayout is enough to refresh them.
    // A delegate that answers the selector wins even with an empty list; the block is then not
    // asked.
    auto listener = delegate();
    if (listener && listener->respondsToSelector("gameBtnTitleWithGameSystemView"))
        m_btnTitleArray = listener->gameBtnTitleWithGameSystemView(*this);
    else if (gameTitleArrayBlock)
        m_btnTitleArray = gameTitleArrayBlock(*this);
    // Surplus titles are ignored and a short list leaves the remaining buttons as they were: two
    // titles change buttons 0 and 1 only.
    for (size_t index = 0; index < m_btnTitleArray.size() && index < m_btnsArray.size(); ++index)
        m_btnsArray[index]->setTitle_forState(m_btnTitleArray[index], UIControlStateNormal);
}

void GameSystemView::enableAllListButtons()
{
    for (const auto& button : m_btnsArray) {
        // An enabled button is not the current list, so it is passed over and only the disabled
        // one shrinks back.
        if (button->isEnabled())
            continue;
        button->setEnabled(true);
        setTitleFont(button, kNormalFont, true);
    }
}

void GameSystemView::gameSystemBtnPressed(UIButton& button)
{
    // The switch has to be off before setBianImgRotation, which takes the arrow's angle from its
    // selected state.
    if (m_zhaoGameBtn)
        m_zhaoGameBtn->setSelected(false);
    setBianImgRotation();
    enableAllListButtons();
    std::weak_ptr<UIView> weakSelf = sharedView();
    std::weak_ptr<UIView> weakButton = button.sharedView();
    // Only the font change is animated. Disabling and reporting wait for the completion, which
    // ignores its finished flag and does nothing if the bar or the button has gone by then.
    UIView::animateWithDuration_animations_completion(kPressAnimation, [weakButton] {
        if (auto pressed = std::static_pointer_cast<UIButton>(weakButton.lock()))
            pressed->titleLabel()->setFont(UIFont::systemFontOfSize(kCurrentFont));
    }, [weakSelf, weakButton](bool) {
        auto self = std::static_pointer_cast<GameSystemView>(weakSelf.lock());
        auto pressed = std::static_pointer_cast<UIButton>(weakButton.lock());
        if (!self || !pressed)
            return;
        pressed->setEnabled(false);
        self->reportListPress(*pressed);
    });
}

void GameSystemView::reportListPress(UIButton& button)
{
    auto listener = delegate();
    if (listener && listener->respondsToSelector("gameSystemView_btnPressed"))
        listener->gameSystemView_btnPressed(*this, button);
    else if (gameSystemButtonPressedBlock)
        gameSystemButtonPressedBlock(button);
}

void GameSystemView::zhaoGameSystemBtnPressed(UIButton& toggle)
{
    // Both directions of the toggle release the list buttons, so after a switch press no list is
    // current until one is pressed again.
    for (const auto& button : m_btnsArray) {
        button->setEnabled(true);
        setTitleFont(button, kNormalFont, true);
    }
    // The state flips before the arrow turns and before the report, so the receiver reads the new
    // state from the toggle.
    toggle.setSelected(!toggle.isSelected());
    setBianImgRotation();
    auto listener = delegate();
    if (listener && listener->respondsToSelector("gameSystemView_zhaoBtnPressed"))
        listener->gameSystemView_zhaoBtnPressed(*this, toggle);
    else if (gameSystemZhaoButtonPressedBlock)
        gameSystemZhaoButtonPressedBlock(toggle);
}

void GameSystemView::setBianImgRotation()
{
    if (!m_zhaoBiaoImg || !m_zhaoGameBtn)
        return;
    // Pi turns the arrow upside down; 2 pi is a full turn and looks the same as no rotation.
    double angle = m_zhaoGameBtn->isSelected() ? std::numbers::pi : 2 * std::numbers::pi;
    std::weak_ptr<UIImageView> weakArrow = m_zhaoBiaoImg;
    UIView::animateWithDuration_animations(kArrowAnimation, [weakArrow, angle] {
        if (auto arrow = weakArrow.lock())
            arrow->setTransform(CGAffineTransformMakeRotation(angle));
    });
}
