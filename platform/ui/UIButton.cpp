/*
 * Shows a button's title, image and background from values stored per control state. The per-state
 * setters write into m_values and call updateContent(), as do state and tint changes; it resolves
 * the values for the current state through valueForState(), pushes them into the label and the
 * image view, and asks for layout and redraw. layoutSubviews() then derives the content rectangle
 * and from it the two frames, while drawRect() paints only the background image. Darkened and
 * faded image copies come from a cache shared by the buttons of one thread.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

#include <algorithm>
#include <list>

namespace {

constexpr CGFloat kTitleFontSize = 15;
constexpr CGFloat kHighlightDarkening = 0.3;
constexpr CGFloat kDisabledImageAlpha = 0.5;
constexpr CGFloat kSystemHighlightAlpha = 0.2;

// An image larger than its room is scaled down to fit, keeping its shape;
// a smaller one keeps its own size.
CGSize sizeWithin(const CGSize& image, const CGSize& room)
{
    // Returning early keeps the divisions below away from a zero width or height.
    if (image.width <= 0 || image.height <= 0)
        return image;
    // The 1.0 prevents enlarging, and one scale for both sides keeps the shape: a 40x20 image in a
    // 20x20 room gets min(1, 0.5, 1) = 0.5 and becomes 20x10. Room made negative by insets counts
    // as 0, so the image shrinks to nothing instead of getting a negative size.
    double scale = std::min({ 1.0, std::max(0.0, room.width) / image.width, std::max(0.0, room.height) / image.height });
    return { image.width * scale, image.height * scale };
}

enum class Adjustment {
    Darkened,
    Faded,
};

// Darkened and faded copies of button images, made once per image.
class AdjustedImages {
public:
    // Looks the copy up by image identity and adjustment, and makes it on a miss. The list runs
    // from most to least recently used: a hit moves to the front, and the 65th entry pushes out
    // the one at the back. The image must not be null, as it is dereferenced on a miss.
    std::shared_ptr<UIImage> get(const std::shared_ptr<UIImage>& image, Adjustment adjustment)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            // The source of a released image locks to null, which matches no image passed in, so a
            // new image at the same address is not mistaken for the old one. Such an entry stays
            // until it is pushed off the end.
            if (it->source.lock() == image && it->adjustment == adjustment) {
                // Splicing relinks the node without copying it, so the iterator is still valid for
                // the return below.
                m_entries.splice(m_entries.begin(), m_entries, it);
                return it->result;
            }
        }
        auto result = make(*image, adjustment);
        m_entries.push_front({ image, adjustment, result });
        if (m_entries.size() > kCapacity)
            m_entries.pop_back();
        return result;
    }

private:
    static constexpr size_t kCapacity = 64;

    struct Entry {
        // Held weakly so that the cache does not keep the original alive; the adjusted copy is
        // held strongly until its entry is dropped.
        std::weak_ptr<UIImage> source;
        Adjustment adjustment;
        std::shared_ptr<UIImage> result;
    };

    static std::shared_ptr<UIImage> make(const UIImage& image, Adjustment adjustment)
    {
        CGSize size = image.size();
        // Using the image's own size and scale gives the copy the same point size and pixel
        // density, so swapping it in does not move the layout.
        UIGraphicsBeginImageContextWithOptions(size, false, image.scale());
        CGContext* context = UIGraphicsGetCurrentContext();
        if (context) {
            CGRect rect { CGPointZero, size };
            if (adjustment == Adjustment::Faded) {
                image.draw(*context, rect, kDisabledImageAlpha, CGBlendMode::Normal);
            } else {
                image.draw(*context, rect, 1, CGBlendMode::Normal);
                context->setFillColor(UIColor(0, 0, 0, kHighlightDarkening));
                // Source-atop paints only where the image already has coverage and keeps its
                // alpha, so transparent parts stay clear. Black at 0.3 leaves 70% of each colour:
                // a channel of 1.0 becomes 0.7.
                context->setBlendMode(CGBlendMode::SourceAtop);
                context->fillRect(rect);
            }
        }
        // The result has to be taken before the context is ended. It comes back as a plain image,
        // so the cap insets and resizing mode are put back below; without them a stretchable
        // background would have its corners stretched too.
        auto result = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        if (result && image.isResizable())
            result = result->resizableImageWithCapInsets_resizingMode(image.capInsets(), image.resizingMode());
        return result;
    }

    std::list<Entry> m_entries;
};

AdjustedImages& adjustedImages()
{
    // One cache per thread, so the list needs no lock.
    thread_local AdjustedImages images;
    return images;
}

// Positions a box of the given size in the slot, each axis on its own. Fill takes over the slot's
// extent on that axis; the other cases keep the size, even if it is larger than the slot. Centring
// a height of 20 in a slot of 44 puts it 12 below the slot's top.
CGRect place(CGSize size, const CGRect& slot, UIControlContentHorizontalAlignment horizontal, UIControlContentVerticalAlignment vertical)
{
    CGRect rect { CGPointZero, size };
    switch (horizontal) {
    case UIControlContentHorizontalAlignment::Center: rect.origin.x = slot.origin.x + (slot.size.width - size.width) / 2; break;
    case UIControlContentHorizontalAlignment::Left: rect.origin.x = slot.origin.x; break;
    case UIControlContentHorizontalAlignment::Right: rect.origin.x = CGRectGetMaxX(slot) - size.width; break;
    case UIControlContentHorizontalAlignment::Fill:
        rect.origin.x = slot.origin.x;
        rect.size.width = slot.size.width;
        break;
    }
    switch (vertical) {
    case UIControlContentVerticalAlignment::Center: rect.origin.y = slot.origin.y + (slot.size.height - size.height) / 2; break;
    case UIControlContentVerticalAlignment::Top: rect.origin.y = slot.origin.y; break;
    case UIControlContentVerticalAlignment::Bottom: rect.origin.y = CGRectGetMaxY(slot) - size.height; break;
    case UIControlContentVerticalAlignment::Fill:
        rect.origin.y = slot.origin.y;
        rect.size.height = slot.size.height;
        break;
    }
    return rect;
}

}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    auto button = std::make_shared<UIButton>();
    button->m_type = type;
    // The constructor has already filled the content as a Custom button, so it is resolved again
    // to pick up the title colour of the real type.
    button->updateContent();
    return button;
}

UIButton::UIButton()
    : UIButton(CGRectZero)
{
}

UIButton::UIButton(const CGRect& frame)
    : UIControl(frame)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_imageView(std::make_shared<UIImageView>())
{
    setOpaque(false);
    m_titleLabel->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    m_titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    m_imageView->setContentMode(UIViewContentMode::Center);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    updateContent();
}

// Tries the exact state, then its selected bit alone, then normal, and returns the first value
// that is set. A highlighted and selected button thus uses the highlighted-and-selected value,
// else the selected one, else the normal one. Each property falls back separately: an entry that
// holds only a title does not hide the normal image. The getter must return something testable
// whose default is empty, here an optional or a shared pointer.
template<typename Getter>
auto UIButton::valueForState(unsigned state, Getter getter) const -> decltype(getter(StateValues {}))
{
    for (unsigned candidate : { state, state & UIControlStateSelected, static_cast<unsigned>(UIControlStateNormal) }) {
        auto found = m_values.find(candidate);
        if (found == m_values.end())
            continue;
        if (auto value = getter(found->second))
            return value;
    }
    return {};
}

void UIButton::setTitle_forState(const std::optional<std::string>& title, unsigned state)
{
    // Indexing creates the state's entry if needed. Storing an empty optional makes lookups fall
    // through again, so it serves to remove a title.
    m_values[state].title = title;
    updateContent();
}

std::optional<std::string> UIButton::titleForState(unsigned state) const
{
    return valueForState(state, [](const StateValues& v) { return v.title; });
}

void UIButton::setTitleColor_forState(const std::optional<UIColor>& color, unsigned state)
{
    m_values[state].titleColor = color;
    updateContent();
}

std::optional<UIColor> UIButton::titleColorForState(unsigned state) const
{
    return valueForState(state, [](const StateValues& v) { return v.titleColor; });
}

void UIButton::setTitleShadowColor_forState(const std::optional<UIColor>& color, unsigned state)
{
    m_values[state].titleShadowColor = color;
    updateContent();
}

std::optional<UIColor> UIButton::titleShadowColorForState(unsigned state) const
{
    return valueForState(state, [](const StateValues& v) { return v.titleShadowColor; });
}

void UIButton::setImage_forState(const std::shared_ptr<UIImage>& image, unsigned state)
{
    m_values[state].image = image;
    updateContent();
}

std::shared_ptr<UIImage> UIButton::imageForState(unsigned state) const
{
    return valueForState(state, [](const StateValues& v) { return v.image; });
}

void UIButton::setBackgroundImage_forState(const std::shared_ptr<UIImage>& image, unsigned state)
{
    m_values[state].backgroundImage = image;
    updateContent();
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(unsigned state) const
{
    return valueForState(state, [](const StateValues& v) { return v.backgroundImage; });
}

void UIButton::setAttributedTitle_forState(const std::optional<NSAttributedString>& title, unsigned state)
{
    m_values[state].attributedTitle = title;
    updateContent();
}

std::optional<NSAttributedString> UIButton::attributedTitleForState(unsigned state) const
{
    return valueForState(state, [](const StateValues& v) { return v.attributedTitle; });
}

UIColor UIButton::currentTitleColor() const
{
    unsigned current = state();
    bool system = m_type != UIButtonType::Custom;
    auto explicitColor = titleColorForState(current);
    auto exact = m_values.find(current);
    // Asks whether this very state has a colour, as opposed to one inherited through the fallback;
    // only an own colour is exempt from the grey and the fading below.
    bool ownColor = exact != m_values.end() && exact->second.titleColor;
    // This comes before the fallback colour is used, so a disabled system button turns grey even
    // when a normal colour is set.
    if (system && !isEnabled() && !ownColor)
        return UIColor::colorWithWhite_alpha(0.5, 1);
    UIColor color = explicitColor.value_or(system ? tintColor() : UIColor::whiteColor());
    // The factor multiplies the colour's own alpha: 1 becomes 0.2, and 0.5 becomes 0.1.
    if (system && isHighlighted() && !ownColor)
        return color.colorWithAlphaComponent(color.alpha() * kSystemHighlightAlpha);
    return color;
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets)
{
    m_contentEdgeInsets = insets;
    // Insets move the subviews but change none of their content, so a new layout is enough.
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets)
{
    m_titleEdgeInsets = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets)
{
    m_imageEdgeInsets = insets;
    setNeedsLayout();
}

void UIButton::setAdjustsImageWhenHighlighted(bool adjusts)
{
    m_adjustsImageWhenHighlighted = adjusts;
    updateContent();
}

void UIButton::setAdjustsImageWhenDisabled(bool adjusts)
{
    m_adjustsImageWhenDisabled = adjusts;
    updateContent();
}

void UIButton::stateDidChange()
{
    UIControl::stateDidChange();
    updateContent();
}

void UIButton::tintColorDidChange()
{
    updateContent();
}

// An image the current state does not set itself is darkened while the
// button is highlighted and faded while it is disabled.
std::shared_ptr<UIImage> UIButton::adjustedImage(const std::shared_ptr<UIImage>& image, bool ownImage) const
{
    if (!image || ownImage || m_type != UIButtonType::Custom)
        return image;
    // Highlighting is tested first, so a button that is both highlighted and disabled is darkened,
    // unless that adjustment is switched off.
    if (isHighlighted() && m_adjustsImageWhenHighlighted)
        return adjustedImages().get(image, Adjustment::Darkened);
    if (!isEnabled() && m_adjustsImageWhenDisabled)
        return adjustedImages().get(image, Adjustment::Faded);
    return image;
}

// Brings the subviews in line with the current state. Whatever changes a per-state value, the
// state, the type or the tint has to end up here, since the label and image view keep what they
// were last given.
void UIButton::updateContent()
{
    unsigned current = state();
    auto exact = m_values.find(current);
    // An image inherited from the selected or normal state does not count as the state's own, so
    // it still gets adjusted.
    bool ownImage = current != UIControlStateNormal && exact != m_values.end() && exact->second.image;

    auto attributed = currentAttributedTitle();
    if (attributed)
        m_titleLabel->setAttributedText(attributed);
    else
        m_titleLabel->setText(currentTitle().value_or(""));
    m_titleLabel->setTextColor(currentTitleColor());
    m_titleLabel->setShadowColor(titleShadowColorForState(current));
    // Reads the label's text, so it must follow the branch above that sets it.
    m_titleLabel->setHidden(m_titleLabel->text().empty());

    auto image = currentImage();
    m_imageView->setImage(adjustedImage(image, ownImage));
    m_imageView->setHidden(!image);
    setNeedsLayout();
    // The background is painted by drawRect(), not by a subview, so a state change needs a redraw
    // as well as a layout.
    setNeedsDisplay();
}

CGSize UIButton::imageSize() const
{
    auto image = currentImage();
    return image ? image->size() : CGSizeZero;
}

// Limits only the width; the height stays as the label measured it. A negative width, left when
// the image takes more than the room, counts as 0.
CGSize UIButton::titleSize(CGFloat availableWidth) const
{
    if (m_titleLabel->text().empty())
        return CGSizeZero;
    CGSize size = m_titleLabel->sizeThatFits(CGSizeZero);
    size.width = std::min(size.width, std::max(0.0, availableWidth));
    return size;
}

CGFloat UIButton::titleWidthIn(const CGRect& rect) const
{
    return titleSize(rect.size.width - imageSize().width).width;
}

// For a rectangle from 0 to 100 and a group of 60, centred content starts at 20, right at 40, and
// left or fill at 0.
CGFloat UIButton::groupOrigin(const CGRect& rect, CGFloat groupWidth) const
{
    switch (contentHorizontalAlignment()) {
    case UIControlContentHorizontalAlignment::Center: return rect.origin.x + (rect.size.width - groupWidth) / 2;
    case UIControlContentHorizontalAlignment::Right: return CGRectGetMaxX(rect) - groupWidth;
    case UIControlContentHorizontalAlignment::Left:
    case UIControlContentHorizontalAlignment::Fill: return rect.origin.x;
    }
    return rect.origin.x;
}

CGRect UIButton::backgroundRectForBounds(const CGRect& bounds) const
{
    return bounds;
}

CGRect UIButton::contentRectForBounds(const CGRect& bounds) const
{
    return UIEdgeInsetsInsetRect(bounds, m_contentEdgeInsets);
}

// Each of image and title is placed as if the pair were laid out in the
// content rectangle less that one's own edge insets.
CGRect UIButton::imageRectForContentRect(const CGRect& contentRect) const
{
    CGRect rect = UIEdgeInsetsInsetRect(contentRect, m_imageEdgeInsets);
    CGSize image = sizeWithin(imageSize(), rect.size);
    // The title is measured in the rectangle less its own insets, not the image's, so the width
    // counted here matches the one the title gets when its alignment is not Fill.
    CGFloat titleWidth = titleWidthIn(UIEdgeInsetsInsetRect(contentRect, m_titleEdgeInsets));
    CGRect slot = CGRectMake(groupOrigin(rect, image.width + titleWidth), rect.origin.y, image.width, rect.size.height);
    return place(image, slot, UIControlContentHorizontalAlignment::Left, contentVerticalAlignment());
}

CGRect UIButton::titleRectForContentRect(const CGRect& contentRect) const
{
    CGRect rect = UIEdgeInsetsInsetRect(contentRect, m_titleEdgeInsets);
    CGSize image = imageSize();
    CGSize title = titleSize(rect.size.width - image.width);
    // With Fill the title takes all that the image leaves: beside an image 20 wide in a rectangle
    // of 100 it is 80 wide and starts at 20.
    if (contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill)
        title.width = std::max(0.0, rect.size.width - image.width);
    CGRect slot = CGRectMake(groupOrigin(rect, image.width + title.width) + image.width, rect.origin.y, title.width, rect.size.height);
    // The slot is already as wide as the title and horizontally aligned by groupOrigin(), so Left
    // leaves it in place and only the vertical alignment has an effect.
    return place(title, slot, UIControlContentHorizontalAlignment::Left, contentVerticalAlignment());
}

// Ignores the proposed size and returns the natural one: widths add up, the taller part sets the
// height. A 20x20 image, a 40x18 title and content insets of 5 on each side give 70x30. Title and
// image insets are not counted.
CGSize UIButton::sizeThatFits(CGSize) const
{
    CGSize image = imageSize();
    CGSize title = titleSize(TextLayout::kUnbounded);
    return { image.width + title.width + m_contentEdgeInsets.left + m_contentEdgeInsets.right,
        std::max(image.height, title.height) + m_contentEdgeInsets.top + m_contentEdgeInsets.bottom };
}

void UIButton::layoutSubviews()
{
    CGRect content = contentRectForBounds(bounds());
    // Both frames come from the same content rectangle and go through virtual methods, so a
    // subclass can move one part without touching the other.
    m_imageView->setFrame(imageRectForContentRect(content));
    m_titleLabel->setFrame(titleRectForContentRect(content));
}

void UIButton::drawRect(const CGRect& rect)
{
    auto background = currentBackgroundImage();
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!background || !context)
        return;
    // The same own-value test as for the image in updateContent(): a background set for this very
    // state is drawn unadjusted, an inherited one may be darkened or faded.
    auto exact = m_values.find(state());
    bool ownBackground = state() != UIControlStateNormal && exact != m_values.end() && exact->second.backgroundImage;
    adjustedImage(background, ownBackground)->draw(*context, backgroundRectForBounds(rect), 1, CGBlendMode::Normal);
}
