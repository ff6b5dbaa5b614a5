/*
 * Shows an introduction text that a button folds and unfolds. Filling the cell stores the text,
 * decides whether the button is needed and sets its arrow; layout then derives the text height
 * from the fold state and places the button beneath. A tap flips the state, turns the arrow and,
 * when the animation ends, tells the delegate. A reused cell needs its fold state set before it is
 * filled.
 */
#include "Controller/PCGame/GameInforCell.h"

#include "Controller/PCGame/GameInforCellDelegate.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"

#include <numbers>

namespace {

constexpr double kInforCellMargin = 12;
constexpr double kTop = 8;
constexpr double kButtonSize = 30;
constexpr double kTurnDuration = 0.1;

} // namespace

GameInforCell::GameInforCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    double width = UIScreen::mainScreen().bounds().size.width - 2 * kInforCellMargin;
    m_gameIntroText = std::make_shared<UITextView>(CGRectMake(kInforCellMargin, kTop, width, kFoldedHeight));
    m_gameIntroText->setFont(UIFont::systemFontOfSize(12));
    m_gameIntroText->setTextColor(UIColor::colorWithRed_green_blue_alpha(56 / 255.0, 56 / 255.0, 56 / 255.0, 1));
    m_gameIntroText->setScrollEnabled(false);
    m_gameIntroText->setEditable(false);
    m_gameIntroText->setUserInteractionEnabled(false);
    contentView()->addSubview(m_gameIntroText);
    // Adding the margins back gives the screen width, so the button is centred: at 320 points its
    // left edge is (320 - 30) / 2 = 145.
    m_button = std::make_shared<UIButton>(CGRectMake((width + 2 * kInforCellMargin - kButtonSize) / 2, kTop + kFoldedHeight, kButtonSize, kButtonSize));
    m_button->setImage_forState(UIImage::imageNamed("game_list_zhao_arrow"), UIControlStateNormal);
    m_button->addTarget_action_forControlEvents(this, [this](UIControl&) { buttonTouched(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(m_button);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

double GameInforCell::textHeight() const
{
    // The height of 10000 leaves room for long text. The font must stay the one set on the text
    // view, or the measured height will not fit what is drawn.
    return heightForString_Size_Font(m_text, CGSizeMake(m_gameIntroText->frame().size.width, 10000), UIFont::systemFontOfSize(12)).size.height;
}

void GameInforCell::cellViewData(const std::string& text)
{
    m_text = text;
    m_gameIntroText->setText(text);
    m_button->setHidden(textHeight() <= kFoldableHeight);
    // Set without animation from the current state, so a reused cell does not keep the arrow of
    // its former row.
    m_button->setTransform(m_isExpend ? CGAffineTransformMakeRotation(std::numbers::pi) : CGAffineTransformIdentity);
    setNeedsLayout();
}

void GameInforCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect text = m_gameIntroText->frame();
    // Unfolded, a text 100 high gets 108 and puts the button at 116; one 40 high stays at 53,
    // since unfolding never goes below the folded height.
    double height = m_isExpend ? std::max(kFoldedHeight, textHeight() + kTop) : kFoldedHeight;
    m_gameIntroText->setFrame(CGRectMake(text.origin.x, text.origin.y, text.size.width, height));
    CGRect button = m_button->frame();
    m_button->setFrame(CGRectMake(button.origin.x, text.origin.y + height, button.size.width, button.size.height));
}

void GameInforCell::buttonTouched()
{
    // The state changes at once, but no layout is requested here; the new height takes effect at
    // the next layout pass.
    m_isExpend = !m_isExpend;
    CGAffineTransform turn = m_isExpend ? CGAffineTransformMakeRotation(std::numbers::pi) : CGAffineTransformIdentity;
    // The cell may be gone before the animation ends, so the blocks hold weak references and check
    // them.
    std::weak_ptr<UIView> weakSelf = sharedView();
    std::weak_ptr<UIView> weakButton = m_button;
    UIView::animateWithDuration_animations_completion(kTurnDuration, [weakButton, turn] {
        if (auto button = weakButton.lock())
            button->setTransform(turn);
    }, [weakSelf](bool) {
        auto self = std::static_pointer_cast<GameInforCell>(weakSelf.lock());
        if (!self)
            return;
        // The state is read now rather than at the tap, so a second tap during the animation is
        // reported with its latest value.
        if (auto listener = self->m_delegate.lock())
            listener->refreshTableViewControllers(self->m_isExpend);
    });
}
