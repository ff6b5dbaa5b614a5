/*
 * Gives the platform's alert the app's look and passes its button events to a block. The look is
 * put on anew at each layout pass: the platform lays out first, then applyLook adjusts the result,
 * so a change of view type just asks for another pass. sizeThatFits reserves the height that
 * applyLook and placeButtons later use, and they share the constants below so that both sides
 * agree. The block is reached through the alert's own delegate methods.
 */
#include "UIHelper/AlertView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

namespace {

// Used twice: added to the height in sizeThatFits and to the message's position in applyLook. The
// two have to stay equal.
constexpr CGFloat kMessageShift = 15;
constexpr CGFloat kButtonHeight = 32;
constexpr CGFloat kButtonBottomMargin = 15;
// Twice the 16 points that placeButtons leaves on either side of the middle.
constexpr CGFloat kButtonGap = 32;
// What the platform's alert keeps below its text for a row of buttons.
constexpr CGFloat kPlatformButtonRow = 44;

UIColor hexColor(const char* hex)
{
    return *colorWithHexString(hex);
}

// No title gives an empty list, so the alert gets no second button.
std::vector<std::string> otherTitles(const std::optional<std::string>& title)
{
    if (!title)
        return {};
    return { *title };
}

}

std::shared_ptr<AlertView> AlertView::create(const std::string& title, const std::string& message,
    const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle)
{
    // The delegate is null at first because the alert cannot be named as its own delegate until it
    // exists; the next line sets it.
    auto alert = std::make_shared<AlertView>(title.empty() ? "提示" : title, message, nullptr, cancelButtonTitle, otherButtonTitle);
    alert->setDelegate(alert);
    return alert;
}

std::shared_ptr<AlertView> AlertView::create(const std::string& title, const std::string& message,
    const std::shared_ptr<UIAlertViewDelegate>& delegate, const std::optional<std::string>& cancelButtonTitle,
    const std::optional<std::string>& otherButtonTitle)
{
    return std::make_shared<AlertView>(title, message, delegate, cancelButtonTitle, otherButtonTitle);
}

AlertView::AlertView(const std::string& title, const std::string& message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle)
    : UIAlertView(title, message, delegate, cancelButtonTitle, otherTitles(otherButtonTitle))
    , m_background(std::make_shared<UIImageView>())
    , m_separator(std::make_shared<UIImageView>())
{
    if (auto image = UIImage::imageNamed("alert_background"))
        m_background->setImage(image->resizableImageWithCapInsets_resizingMode(UIEdgeInsetsMake(10, 10, 10, 10), UIImageResizingMode::Stretch));
    insertSubview_atIndex(m_background, 0);
    m_separator->setImage(UIImage::imageNamed("alert_seperate_line"));
}

void AlertView::setViewType(int32_t type)
{
    m_viewType = type;
    setNeedsLayout();
}

bool AlertView::respondsToSelector(std::string_view selector) const
{
    // Names just the two callbacks handled below.
    return selector == "alertView_clickedButtonAtIndex" || selector == "alertView_didDismissWithButtonIndex";
}

void AlertView::alertView_clickedButtonAtIndex(UIAlertView&, long index)
{
    // This test and the one in the dismissal callback are opposites, so one of the two runs the
    // block. The flag should stay the same between the tap and the dismissal; changing it in
    // between would run the block twice or not at all.
    if (!m_handleWhenDismissed && m_handleBlock)
        m_handleBlock(*this, index);
}

void AlertView::alertView_didDismissWithButtonIndex(UIAlertView&, long index)
{
    if (m_handleWhenDismissed && m_handleBlock)
        m_handleBlock(*this, index);
}

// The message sits lower under a title, and the buttons take their own
// row height at the bottom.
CGSize AlertView::sizeThatFits(CGSize size) const
{
    CGSize fit = UIAlertView::sizeThatFits(size);
    if (hasTitle())
        fit.height += kMessageShift;
    // Swaps the platform's button row for this one: 32 + 15 - 44 adds 3 points, or 18 together
    // with the shift under a title.
    fit.height += kButtonHeight + kButtonBottomMargin - kPlatformButtonRow;
    return fit;
}

void AlertView::layoutSubviews()
{
    UIAlertView::layoutSubviews();
    applyLook();
}

void AlertView::applyLook()
{
    m_background->setFrame(bounds());
    // Keeps the panel image under the labels and buttons on every pass.
    sendSubviewToBack(m_background.get());
    styleLabels();
    if (hasTitle()) {
        CGRect title = titleLabel()->frame();
        // The title's frame is in the alert's coordinates and the separator's in the background's;
        // they agree because the background fills the alert's bounds.
        m_separator->setFrame(CGRectMake(2, CGRectGetMaxY(title) + 10, m_background->bounds().size.width - 4, 1));
        if (m_separator->superview() != m_background.get())
            m_background->addSubview(m_separator);
        CGRect message = messageLabel()->frame();
        // Counts on the platform's layout having just put the message in its own place. Without
        // that the 15 points would add up from pass to pass.
        message.origin.y += kMessageShift;
        messageLabel()->setFrame(message);
    } else {
        // A title may have been cleared since the last pass, so the line is taken away again.
        m_separator->removeFromSuperview();
    }
    styleButtons();
    placeButtons();
}

void AlertView::styleLabels()
{
    for (const auto& label : { titleLabel(), messageLabel() }) {
        label->setBackgroundColor(UIColor::clearColor());
        label->setTextColor(hexColor("48423c"));
        label->setShadowColor(UIColor::clearColor());
    }
    titleLabel()->setFont(UIFont::systemFontOfSize(16));
    messageLabel()->setFont(UIFont::systemFontOfSize(m_viewType == Update ? 13 : 15));
}

void AlertView::styleButtons()
{
    long cancel = cancelButtonIndex();
    std::string cancelTitle = buttonTitleAtIndex(cancel);
    for (long index = 0; index < numberOfButtons(); ++index) {
        auto button = buttonAtIndex(index);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->setBackgroundImage_forState(UIImage::imageNamed("alert_highlighted"), UIControlStateHighlighted);
        button->setTitleColor_forState(hexColor("fea61b"), UIControlStateHighlighted);
        button->setTitleShadowColor_forState(UIColor::clearColor(), UIControlStateNormal);
        button->setTitleShadowColor_forState(UIColor::clearColor(), UIControlStateHighlighted);

        const char* image = "alert_normal";
        const char* colour = "f06f48";
        // The cancel button is recognised by its title, so another button with the same title gets
        // the cancel look as well. An alert without a cancel button has a negative index, and then
        // no button counts as cancel.
        bool isCancel = cancel >= 0 && button->titleForState(UIControlStateNormal) == cancelTitle;
        // Only the other buttons take the view type's image and colour; cancel keeps the normal
        // ones.
        if (!isCancel && m_viewType == Update) {
            image = "alert_update_normal";
            colour = "5dc82a";
        } else if (!isCancel && m_viewType == Delete) {
            image = "alert_delete_normal";
            colour = "fe301b";
        }
        button->setBackgroundImage_forState(UIImage::imageNamed(image), UIControlStateNormal);
        button->setTitleColor_forState(hexColor(colour), UIControlStateNormal);
    }
}

// One button in the middle; two side by side, 16 points either side of the
// middle. The width is (screen width - 100) / 2, kept within the panel.
void AlertView::placeButtons()
{
    CGRect panel = m_background->frame();
    CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    CGFloat width = std::floor((screenWidth - 100) / 2);
    // On a 320 point screen the first width is 110. A panel 270 wide lowers it to floor((270 - 64)
    // / 2) = 103, which leaves 16 points at each edge beside the gap of 32.
    width = std::min(width, std::floor((panel.size.width - kButtonGap - kButtonGap) / 2));
    CGFloat y = panel.size.height - kButtonHeight - kButtonBottomMargin;
    long count = numberOfButtons();
    // With that panel, two buttons start at 135 - 103 - 16 = 16 and at 16 + 103 + 32 = 151; a
    // single one starts at 83.5.
    CGFloat x = count == 1 ? (panel.size.width - width) / 2 : panel.size.width / 2 - width - 16;
    for (long index = 0; index < count; ++index) {
        buttonAtIndex(index)->setFrame(CGRectMake(x, y, width, kButtonHeight));
        x += width + kButtonGap;
    }
}
