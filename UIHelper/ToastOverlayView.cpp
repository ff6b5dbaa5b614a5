#include "UIHelper/ToastOverlayView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NativeWidgetHost.h"

#include <algorithm>
#include <cmath>

ToastOverlayView::ToastOverlayView()
    : m_box(std::make_shared<UIView>())
    , m_label(std::make_shared<UILabel>())
{
    // Over a web page in the window only the box and its message hide the
    // page, not the whole screen the overlay spans.
    NativeWidgetHost::setPaintsNothingItself(typeid(ToastOverlayView));
    setUserInteractionEnabled(false);
    setAlpha(0);
    m_box->setBackgroundColor(UIColor(0, 0, 0, 0.8));
    m_box->setCornerRadius(cornerRadius);
    m_box->setClipsToBounds(true);
    addSubview(m_box);

    m_label->setNumberOfLines(0);
    m_label->setTextAlignment(NSTextAlignment::Center);
    m_label->setFont(UIFont::boldSystemFontOfSize(16));
    m_label->setTextColor(UIColor::whiteColor());
    m_label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(m_label);
}

void ToastOverlayView::setMessage(const std::string& message)
{
    m_label->setText(message);
    setNeedsLayout();
}

void ToastOverlayView::setMargin(CGFloat margin)
{
    m_margin = margin;
    setNeedsLayout();
}

void ToastOverlayView::setYOffset(CGFloat offset)
{
    // Takes effect at the next layout: a toast that is fading out keeps its
    // place.
    m_yOffset = offset;
}

void ToastOverlayView::setMinSize(CGSize size)
{
    m_minSize = size;
    setNeedsLayout();
}

void ToastOverlayView::layoutSubviews()
{
    if (superview())
        setFrame(superview()->bounds());
    CGFloat width = bounds().size.width;
    CGFloat height = bounds().size.height;
    CGFloat maxWidth = std::max<CGFloat>(width - 4 * m_margin, 0);
    CGFloat maxHeight = std::max<CGFloat>(height - 4 - 4 * m_margin, 0);
    CGSize text = m_label->sizeThatFits(CGSizeMake(maxWidth, maxHeight));
    text.width = std::min(text.width, maxWidth);
    text.height = std::min({ text.height, maxHeight, std::max<CGFloat>(height - 148, 0) });

    // Text that is too tall starts 74 points from the top, cut at the tail.
    bool fits = text.height < height - 148;
    CGFloat labelY = fits ? height - 74 - text.height + m_yOffset : 74 + m_yOffset;
    m_label->setFrame(CGRectMake(std::round((width - text.width) / 2), labelY, text.width, text.height));

    CGSize box = CGSizeMake(std::max(m_minSize.width, text.width + 2 * padding), text.height + 2 * padding);
    m_box->setFrame(CGRectMake(std::round((width - box.width) / 2), std::round(height - box.height - 62) + m_yOffset, box.width, box.height));
}

void ToastOverlayView::show()
{
    RunLoop::main().cancelPreviousPerformRequests(this);
    m_shown = true;
    setNeedsLayout();
    layoutIfNeeded();
    animateWithDuration_animations(fadeDuration, [this] { setAlpha(1); });
}

void ToastOverlayView::hideAfterDelay(double delay)
{
    RunLoop::main().cancelPreviousPerformRequests(this);
    RunLoop::main().performAfterDelay(this, delay, [this] { hide(); });
}

void ToastOverlayView::hide()
{
    m_shown = false;
    animateWithDuration_animations_completion(fadeDuration, [this] { setAlpha(0); }, [this](bool) {
        // A message shown during the fade-out keeps the overlay.
        if (!m_shown && m_hiddenHandler)
            m_hiddenHandler();
    });
}
