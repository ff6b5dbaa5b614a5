/*
 * Builds a row of equal buttons and keeps one list chosen at a time. Both taps and outside calls
 * go through selectIndex_animated, which resets the other buttons and then lets finishSelection
 * change the target and tell the owner. Place 3 is special: it flips between selected and not
 * instead of being disabled, so it can be pressed repeatedly.
 */
#include "Controller/Game/SSHeadView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kFindGames = "找游戏";
constexpr CGFloat kNormalFont = 13;
constexpr CGFloat kSelectedFont = 17;
constexpr double kAnimation = 0.5;

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

} // namespace

SSHeadView::SSHeadView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
}

void SSHeadView::loadButtonTitles(const std::vector<std::string>& titles)
{
    // Iterates over a copy, because removing a view changes the subview list.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(subviews()))
        view->removeFromSuperview();
    // A raw pointer to a button just removed; it must not outlive it.
    m_zhaoButton = nullptr;
    if (titles.empty())
        return;
    CGFloat width = bounds().size.width / static_cast<CGFloat>(titles.size());
    for (size_t index = 0; index < titles.size(); ++index) {
        auto button = std::make_shared<UIButton>(CGRectMake(width * static_cast<CGFloat>(index), 0, width, bounds().size.height - 1));
        button->setBackgroundColor(UIColor::clearColor());
        button->titleLabel()->setFont(UIFont::systemFontOfSize(kNormalFont));
        button->setTitleColor_forState(rgb(56, 56, 56), UIControlStateNormal);
        // The chosen list's button is disabled rather than selected, so the disabled state needs
        // the highlight colour too.
        for (unsigned state : { UIControlStateHighlighted, UIControlStateSelected, UIControlStateDisabled })
            button->setTitleColor_forState(rgb(255, 147, 8), state);
        button->setTitle_forState(titles[index], UIControlStateNormal);
        button->setTag(kTagBase + static_cast<long>(index));
        // The bar owns the button, so a strong pointer in its action would form a cycle.
        std::weak_ptr<UIView> weakSelf = sharedView();
        button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = std::static_pointer_cast<SSHeadView>(weakSelf.lock()))
                self->buttonClick(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        addSubview(button);
        // Found by title, while the toggling goes by kToggleIndex; the two agree only when this
        // title is at place 3.
        if (titles[index] == kFindGames)
            m_zhaoButton = button.get();
    }
}

UIButton* SSHeadView::buttonAtIndex(long index)
{
    return dynamic_cast<UIButton*>(viewWithTag(index + kTagBase));
}

void SSHeadView::buttonClick(UIButton& button)
{
    selectIndex_animated(button.tag() - kTagBase, true);
}

void SSHeadView::selectIndex_animated(long index, bool animated)
{
    // Set at once, so systemIndex() already gives the new list while the animation runs and before
    // the owner's block is called.
    m_systemIndex = index;
    UIButton* target = buttonAtIndex(index);
    for (const auto& view : subviews()) {
        auto* button = dynamic_cast<UIButton*>(view.get());
        // The target is skipped so that a toggle keeps its state for finishSelection to flip.
        // Choosing another list does clear the toggle.
        if (!button || button == target)
            continue;
        button->setEnabled(true);
        button->setSelected(false);
        if (animated) {
            std::weak_ptr<UIView> weakButton = view;
            UIView::animateWithDuration_animations(kAnimation, [weakButton] {
                if (auto other = std::static_pointer_cast<UIButton>(weakButton.lock()))
                    other->titleLabel()->setFont(UIFont::systemFontOfSize(kNormalFont));
            });
        } else {
            button->titleLabel()->setFont(UIFont::systemFontOfSize(kNormalFont));
        }
    }
    if (!animated) {
        if (target && index != kToggleIndex)
            target->titleLabel()->setFont(UIFont::systemFontOfSize(kSelectedFont));
        finishSelection(target, index);
        return;
    }
    // The bar or button may be gone before the 0.5 seconds are over, so the callbacks hold both
    // weakly.
    std::weak_ptr<UIView> weakSelf = sharedView();
    std::weak_ptr<UIView> weakTarget = target ? target->sharedView() : nullptr;
    UIView::animateWithDuration_animations_completion(kAnimation, [weakTarget, index] {
        auto button = std::static_pointer_cast<UIButton>(weakTarget.lock());
        if (button && index != kToggleIndex)
            button->titleLabel()->setFont(UIFont::systemFontOfSize(kSelectedFont));
    }, [weakSelf, weakTarget, index](bool) {
        auto self = std::static_pointer_cast<SSHeadView>(weakSelf.lock());
        if (self)
            self->finishSelection(static_cast<UIButton*>(weakTarget.lock().get()), index);
    });
}

// The state changes before the block runs, so the owner reads the new value. An index without a
// button changes nothing here and calls no block.
void SSHeadView::finishSelection(UIButton* target, long index)
{
    if (target) {
        if (index == kToggleIndex)
            target->setSelected(!target->isSelected());
        else
            target->setEnabled(false);
    }
    if (gameSystemButtonPressedBlock && target)
        gameSystemButtonPressedBlock(*target);
}
