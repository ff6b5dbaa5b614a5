/*
 * Lays out a translucent bar with a time text and a button, and slides it in from the bottom edge
 * of its superview and out again. It has to be added to a superview before it is shown, because
 * both animations take their positions from the parent's height.
 */
#include "Controller/Gift/GiftPromptView.h"

#include "Model/Gift/Gift.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<GiftPromptView> GiftPromptView::loadFromXib()
{
    return std::make_shared<GiftPromptView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight));
}

GiftPromptView::GiftPromptView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0.95));
    // On a width of 320 the label spans 12 to 212 and the button 220 to 308, leaving 12 points at
    // the right.
    m_label = std::make_shared<UILabel>(CGRectMake(12, 0, frame.size.width - 120, frame.size.height));
    m_label->setFont(UIFont::systemFontOfSize(13));
    m_label->setTextColor(UIColor::colorWithWhite_alpha(0.3, 1));
    m_button = std::make_shared<UIButton>(CGRectMake(frame.size.width - 100, 7, 88, 26));
    m_button->setBackgroundColor(colorWithHexString("FFB108").value_or(UIColor::orangeColor()));
    m_button->setCornerRadius(2);
    m_button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    addSubview(m_label);
    addSubview(m_button);
}

void GiftPromptView::setStartTime(double time)
{
    m_startTime = time;
    // A time for which Gift gives no text leaves the label empty.
    m_label->setText(Gift::timeStringForGiftPromptView(time).value_or(std::string()));
}

void GiftPromptView::showFromBottomAnimatedWithBlock(std::function<void()> completion)
{
    UIView* parent = superview();
    CGFloat parentHeight = parent ? parent->bounds().size.height : 0;
    CGRect start = frame();
    // Starts just below the parent's visible area.
    start.origin.y = parentHeight;
    setFrame(start);
    // Made transparent before it is unhidden, so it does not flash at full strength.
    setAlpha(0);
    setHidden(false);
    CGRect end = start;
    // Rests with its lower edge kBarSpace above the parent's bottom.
    end.origin.y = parentHeight - kBarSpace - start.size.height;
    // The captured pointer keeps the view alive while the animation block is held.
    auto self = sharedView();
    UIView::animateWithDuration_animations_completion(0.6, [self, end] {
        self->setFrame(end);
        self->setAlpha(1);
    }, [completion = std::move(completion)](bool) {
        // An empty function is allowed and skipped; calling it would throw.
        if (completion)
            completion();
    });
}

void GiftPromptView::hideIntoBottomAnimatedWithBlock(std::function<void()> completion)
{
    UIView* parent = superview();
    CGRect end = frame();
    // Without a parent the bar fades where it stands.
    end.origin.y = parent ? parent->bounds().size.height : end.origin.y;
    auto self = sharedView();
    UIView::animateWithDuration_animations_completion(0.6, [self, end] {
        self->setFrame(end);
        self->setAlpha(0);
    }, [self, completion = std::move(completion)](bool) {
        // Hidden only once the slide has ended, or the animation would not be seen, and before the
        // caller's completion runs.
        self->setHidden(true);
        if (completion)
            completion();
    });
}
