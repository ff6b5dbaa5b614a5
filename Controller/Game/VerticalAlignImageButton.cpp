/*
 * Draws a bordered button whose picture and title share the height. Titles are kept per state in
 * m_titles, while the label holds the text on show, which setSelected picks again from the map.
 * Changes of picture, title, font or frame ask for a layout, and layoutSubviews then chooses one
 * of three arrangements by what is present. The pressed look is a translucent view laid over
 * everything.
 */
#include "Controller/Game/VerticalAlignImageButton.h"

#include "platform/foundation/TextUtil.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

VerticalAlignImageButton::VerticalAlignImageButton(const CGRect& frame)
    : UIControl(frame)
    , m_titleColor(UIColor::whiteColor())
{
    m_imageView = std::make_shared<UIImageView>(CGRectMake(0, 0, frame.size.width, frame.size.height / 2));
    m_imageView->setContentMode(UIViewContentMode::Center);
    // Touches on the picture have to reach the control itself.
    m_imageView->setUserInteractionEnabled(false);
    m_titleLabel = std::make_shared<UILabel>();
    m_titleLabel->setTextColor(m_titleColor);
    m_titleLabel->setFont(UIFont::systemFontOfSize(12));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_titleLabel->setBackgroundColor(UIColor::clearColor());
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(82 / 255.0, 202 / 255.0, 141 / 255.0, 1));
    setBorderColor(UIColor::whiteColor());
    setBorderWidth(1);
    setCornerRadius(4);
}

void VerticalAlignImageButton::setTitle_forState(const std::string& title, unsigned state)
{
    m_titleLabel->setText(title);
    m_titles[state] = title;
    setNeedsLayout();
}

std::optional<std::string> VerticalAlignImageButton::getTitleForState(unsigned state) const
{
    if (auto found = m_titles.find(state); found != m_titles.end())
        return found->second;
    if (state == UIControlStateNormal)
        return std::nullopt;
    auto normal = m_titles.find(UIControlStateNormal);
    return normal != m_titles.end() ? normal->second : std::string();
}

void VerticalAlignImageButton::setSelected(bool selected)
{
    UIControl::setSelected(selected);
    // Replaces whatever the label shows, a struck-through title included, since setAttributedTitle
    // stores nothing in m_titles. Without a selected title the normal one is shown.
    m_titleLabel->setText(getTitleForState(selected ? UIControlStateSelected : UIControlStateNormal).value_or(std::string()));
}

void VerticalAlignImageButton::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    if (!highlighted) {
        if (m_highlightedView)
            m_highlightedView->removeFromSuperview();
        return;
    }
    // The overlay is built on the first press and kept; later presses only add it again, which
    // puts it on top.
    if (!m_highlightedView) {
        m_highlightedView = std::make_shared<UIView>(bounds());
        m_highlightedView->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(204 / 255.0, 204 / 255.0, 204 / 255.0, 1));
        m_highlightedView->setCornerRadius(cornerRadius());
        m_highlightedView->setAlpha(0.3);
        m_highlightedView->setUserInteractionEnabled(false);
    }
    addSubview(m_highlightedView);
}

void VerticalAlignImageButton::setImage(const std::shared_ptr<UIImage>& image)
{
    m_imageView->setImage(image);
    setNeedsLayout();
}

void VerticalAlignImageButton::setTitleColor(const UIColor& color)
{
    m_titleColor = color;
    m_titleLabel->setTextColor(color);
}

void VerticalAlignImageButton::setTextFont(const UIFont& font)
{
    m_titleLabel->setFont(font);
    setNeedsLayout();
}

void VerticalAlignImageButton::setAttributedTitle(const std::string& text)
{
    // Takes the label's font at this moment, so setTextFont belongs before this call.
    NSAttributedString title(text, TextAttributes { .font = m_titleLabel->font() });
    size_t space = text.find(' ');
    // The range counts UTF-16 units while find gives a byte offset, hence the conversion: in "¥68
    // 30" the part before the space is 4 bytes of UTF-8 but 3 units. Without a space nothing is
    // struck through.
    if (space != std::string::npos)
        title.addAttributes_range(TextAttributes { .strikethroughStyle = NSUnderlineStyle::Single }, 0, TextUtil::utf16Length(text.substr(0, space)));
    m_titleLabel->setAttributedText(title);
}

void VerticalAlignImageButton::setFrame(const CGRect& frame)
{
    UIControl::setFrame(frame);
    setNeedsLayout();
    // Lays out at once, so the picture and title frames are right as soon as the call returns.
    layoutIfNeeded();
}

void VerticalAlignImageButton::layoutSubviews()
{
    UIControl::layoutSubviews();
    CGFloat width = bounds().size.width;
    CGFloat height = bounds().size.height;
    // A title alone fills the button with a margin of 8.
    if (!m_imageView->image()) {
        m_titleLabel->setFrame(CGRectMake(8, 8, width - 16, height - 16));
        return;
    }
    // A picture alone keeps half the height, 8 below the top.
    if (m_titleLabel->text().empty()) {
        m_titleLabel->setFrame(CGRectZero);
        m_imageView->setFrame(CGRectMake(0, 8, width, height / 2));
        return;
    }
    CGFloat font = m_titleLabel->font().pointSize();
    CGFloat imageHeight = height / 2;
    CGFloat imageTop = 8;
    // Too low for full margins: the picture keeps half the height and the group is centred. With
    // height 50 and font 12, 25 + 22 + 12 = 59 exceeds 50, so the top is (50 - 43) / 2 = 3.5 and
    // the title starts at 30.5. With height 80 the sum is 74, so the picture grows to 80 - 14 - 12
    // = 54 and the title starts at 64.
    if (height / 2 + 16 + 6 + font > height)
        imageTop = (height - (height / 2 + 6 + font)) / 2;
    else
        imageHeight = height - 14 - font;
    m_imageView->setFrame(CGRectMake(0, imageTop, width, imageHeight));
    m_titleLabel->setFrame(CGRectMake(0, imageTop + imageHeight + 2, width, font));
}
