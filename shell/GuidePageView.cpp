/*
 * Builds a full-screen guide page: a picture with a rounded button near the bottom. The owner
 * supplies the picture and may hide the button; a tap is passed to the delegate, which decides
 * what follows, as the page does not remove itself.
 */
#include "shell/GuidePageView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/GuidePageDelegate.h"

GuidePageView::GuidePageView()
    : UIView(UIScreen::mainScreen().bounds())
    , m_backgroundImageView(std::make_shared<UIImageView>(bounds()))
    , m_skipButton(UIButton::buttonWithType(UIButtonType::Custom))
{
    m_backgroundImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_backgroundImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Added before the button so that the picture lies beneath it.
    addSubview(m_backgroundImageView);

    CGRect area = bounds();
    // Centred, with its lower edge 50 points above the bottom: a button 100 wide on a 390 wide
    // screen starts at x 145.
    m_skipButton->setFrame(CGRectMake((area.size.width - skipButtonSize.width) / 2, area.size.height - skipButtonSize.height - 50,
        skipButtonSize.width, skipButtonSize.height));
    m_skipButton->setTitle_forState(std::string("立即体验"), UIControlStateNormal);
    m_skipButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_skipButton->setBackgroundColor(*colorWithHexString("ff9308"));
    // Half the height as radius gives fully round ends.
    m_skipButton->setCornerRadius(skipButtonSize.height / 2);
    m_skipButton->addTarget_action_forControlEvents(this, [this](UIControl& sender) { buttonPressed(sender); }, UIControlEventTouchUpInside);
    addSubview(m_skipButton);
}

void GuidePageView::setGuideImage(const std::shared_ptr<UIImage>& image)
{
    m_guideImage = image;
    m_backgroundImageView->setImage(image);
}

void GuidePageView::setSkipButtonHidden(bool hidden)
{
    m_skipButton->setHidden(hidden);
}

void GuidePageView::buttonPressed(UIView& sender)
{
    if (&sender != m_skipButton.get())
        return;
    // Without a delegate the tap has no effect.
    if (auto pageDelegate = delegate())
        pageDelegate->guideSkipWithPageView(*this);
}
