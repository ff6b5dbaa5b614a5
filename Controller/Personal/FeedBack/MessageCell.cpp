/*
 * Builds the views of one conversation row once and refills them whenever the row is drawn. The
 * constructor creates the labels, bubble button, fail icon and spinner with their fixed styling;
 * updateCellUI then copies positions, texts and visibility from the current MessageFrame. That
 * frame has to be set, and its layout worked out, before updateCellUI runs, because the cell
 * measures no text itself. The message type picks one of two looks, which differ in bubble
 * picture, text insets, colours and status icons.
 */
#include "Controller/Personal/FeedBack/MessageCell.h"

#include "Controller/Personal/FeedBack/MessageFrame.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <cmath>

namespace {

// Takes channels in the 0 to 255 range and scales them to 0 to 1, so 183 becomes about 0.718. The
// double parameters keep the division from truncating.
UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255, green / 255, blue / 255, 1);
}

// The bubble picture stretched from its middle.
std::shared_ptr<UIImage> bubble(const char* name)
{
    auto image = UIImage::imageNamed(name);
    if (!image)
        return nullptr;
    CGSize size = image->size();
    // The caps leave a single point to stretch, halfway across and 70% down. A 41 by 35 picture
    // gives left 20, top 24, bottom 35 - 24 - 1 = 10 and right 41 - 20 - 1 = 20, so the corners
    // keep their shape at any bubble size.
    CGFloat left = std::floor(size.width / 2);
    CGFloat top = std::floor(size.height * 0.7);
    return image->resizableImageWithCapInsets(UIEdgeInsetsMake(top, left, size.height - top - 1, size.width - left - 1));
}

} // namespace

MessageCell::MessageCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_timeLabel(std::make_shared<UILabel>())
    , m_nameLabel(std::make_shared<UILabel>())
    , m_contentButton(UIButton::buttonWithType(UIButtonType::Custom))
    , m_contentLabel(std::make_shared<UILabel>())
    , m_failButton(UIButton::buttonWithType(UIButtonType::Custom))
    , m_activity(std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray))
{
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_timeLabel->setBackgroundColor(UIColor::clearColor());
    m_timeLabel->setTextColor(rgb(183, 183, 183));
    m_timeLabel->setFont(UIFont::systemFontOfSize(10));
    // Positions are written for a 320 point wide screen and scaled from there. At 320 the lines
    // run from 10 to 95 and from 220 to 305, leaving the middle free for the time.
    CGFloat scale = UIScreen::mainScreen().bounds().size.width / 320;
    for (CGFloat x : { 10 * scale, 220 * scale }) {
        auto line = std::make_shared<UIView>(CGRectMake(x, 22, 85 * scale, 1));
        line->setBackgroundColor(colorWithHexString("#dbdad3").value_or(UIColor::clearColor()));
        addSubview(line);
    }
    m_nameLabel->setCornerRadius(8);
    m_nameLabel->setClipsToBounds(true);
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    m_nameLabel->setTextColor(rgb(72, 66, 60));
    m_nameLabel->setFont(UIFont::systemFontOfSize(12));
    // The button's own title keeps to one line: the text wraps in a label
    // of its own inside the bubble.
    m_contentLabel->setFont(UIFont::systemFontOfSize(12));
    m_contentLabel->setNumberOfLines(0);
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    // Touches on the text must reach the button underneath.
    m_contentLabel->setUserInteractionEnabled(false);
    m_contentButton->addSubview(m_contentLabel);
    m_failButton->setImage_forState(UIImage::imageNamed("sendFail"), UIControlStateNormal);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_timeLabel, m_nameLabel, m_contentButton, m_failButton, m_activity })
        contentView()->addSubview(view);
}

// Fits the label into the bubble. It reads the button's current bounds, so the button's frame must
// be set first. A 123 by 33 bubble less 23 points across and 18 down leaves 100 by 15, the text
// size from which MessageFrame built that bubble.
void MessageCell::placeText(const UIEdgeInsets& insets)
{
    CGSize bubble = m_contentButton->bounds().size;
    m_contentLabel->setFrame(CGRectMake(insets.left, insets.top, bubble.width - insets.left - insets.right, bubble.height - insets.top - insets.bottom));
}

void MessageCell::updateCellUI()
{
    // Without a frame the row keeps whatever it showed before.
    if (!m_messageFrame)
        return;
    const MessageFrame& frame = *m_messageFrame;
    const Message& message = frame.message();
    m_timeLabel->setFrame(frame.timeF());
    m_timeLabel->setText(message.time);
    m_nameLabel->setFrame(frame.iconF());
    m_nameLabel->setBackgroundColor(UIColor::clearColor());
    m_contentButton->setFrame(frame.contentF());
    m_contentLabel->setText(message.content);
    const char* background = message.type ? "feedBackU" : "feedBackMe";
    if (message.type) {
        placeText(UIEdgeInsetsMake(8, 15, 10, 8));
        m_contentLabel->setTextColor(rgb(56, 56, 56));
        // A reused cell may still show the fail icon or a running spinner from a user's message,
        // so both are switched off here.
        m_failButton->setHidden(true);
        m_activity->stopAnimating();
        m_activity->setHidden(true);
        m_nameLabel->setText("客服小妞");
    } else {
        placeText(UIEdgeInsetsMake(8, 8, 10, 15));
        m_contentLabel->setTextColor(UIColor::whiteColor());
        m_activity->setFrame(frame.activeF());
        // The spinner and fail icon follow the same flags that decided whether MessageFrame
        // computed their frames, so a frame that was not computed belongs to a hidden view.
        m_activity->setHidden(!frame.showAactive);
        if (frame.showAactive)
            m_activity->startAnimating();
        else
            m_activity->stopAnimating();
        m_failButton->setFrame(frame.failF());
        m_failButton->setHidden(!frame.showFail);
        m_nameLabel->setText("我");
    }
    auto image = bubble(background);
    // Both states get the same picture, so the bubble keeps its stretched background while
    // pressed.
    m_contentButton->setBackgroundImage_forState(image, UIControlStateNormal);
    m_contentButton->setBackgroundImage_forState(image, UIControlStateHighlighted);
}
