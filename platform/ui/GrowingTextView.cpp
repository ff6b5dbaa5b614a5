/*
 * Wraps a text view and adjusts its own height to the text, between a minimum and a maximum number
 * of lines. Both setText and edits reported by the inner view lead to refreshHeight, which
 * measures, clamps and resizes, telling the delegate before and after. The remaining editing
 * callbacks are passed on to the delegate, and without one editing is allowed.
 */
#include "platform/ui/GrowingTextView.h"

#include <algorithm>
#include <cmath>

GrowingTextView::GrowingTextView(const CGRect& frame)
    : UIView(frame)
    , m_textView(std::make_shared<UITextView>(CGRectMake(0, 0, frame.size.width, frame.size.height)))
{
    m_textView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_textView->setBackgroundColor(UIColor::clearColor());
    m_textView->setShowsHorizontalScrollIndicator(false);
    addSubview(m_textView);
}

// The inner view's delegate is set here because the constructor has no shared pointer to itself to
// give; a view constructed directly would not hear about edits.
std::shared_ptr<GrowingTextView> GrowingTextView::create(const CGRect& frame)
{
    auto view = std::make_shared<GrowingTextView>(frame);
    view->m_textView->setDelegate(std::static_pointer_cast<UITextViewDelegate>(view));
    return view;
}

void GrowingTextView::setText(const std::string& text)
{
    m_textView->setText(text);
    refreshHeight();
}

void GrowingTextView::setFont(const UIFont& font)
{
    m_textView->setFont(font);
}

void GrowingTextView::setMinNumberOfLines(long lines)
{
    m_minNumberOfLines = std::max(1L, lines);
    // Raising the minimum pushes the maximum up with it: limits 1 and 3 become 5 and 5 after a
    // minimum of 5. fittingHeight relies on this order, since std::clamp requires its lower bound
    // not to exceed the upper.
    m_maxNumberOfLines = std::max(m_maxNumberOfLines, m_minNumberOfLines);
}

void GrowingTextView::setMaxNumberOfLines(long lines)
{
    m_maxNumberOfLines = std::max(m_minNumberOfLines, lines);
}

CGFloat GrowingTextView::heightForLines(long lines) const
{
    UIEdgeInsets inset = m_textView->textContainerInset();
    // With a line height of 19.2 and insets of 8 and 8, three lines need 73.6, rounded up to 74.
    return std::ceil(m_textView->font().lineHeight() * static_cast<CGFloat>(lines) + inset.top + inset.bottom);
}

CGFloat GrowingTextView::minHeight() const
{
    return heightForLines(m_minNumberOfLines);
}

CGFloat GrowingTextView::maxHeight() const
{
    return heightForLines(m_maxNumberOfLines);
}

CGFloat GrowingTextView::fittingHeight() const
{
    CGFloat needed = m_textView->sizeThatFits({ bounds().size.width, 0 }).height;
    return std::clamp(needed, minHeight(), maxHeight());
}

void GrowingTextView::refreshHeight()
{
    CGFloat height = fittingHeight();
    // Differences below half a point neither resize the view nor notify the delegate.
    if (std::abs(height - frame().size.height) < 0.5)
        return;
    // Holds a reference to this view in case a delegate callback drops the last other one.
    auto keep = sharedView();
    if (auto target = delegate())
        target->growingTextView_willChangeHeight(*this, height);
    CGRect changed = frame();
    changed.size.height = height;
    setFrame(changed);
    // The delegate is fetched again because the earlier callback may have replaced or released it.
    if (auto target = delegate())
        target->growingTextView_didChangeHeight(*this, height);
}

bool GrowingTextView::textViewShouldBeginEditing(UITextView&)
{
    auto target = delegate();
    return !target || target->growingTextViewShouldBeginEditing(*this);
}

void GrowingTextView::textViewDidBeginEditing(UITextView&)
{
    if (auto target = delegate())
        target->growingTextViewDidBeginEditing(*this);
}

void GrowingTextView::textViewDidEndEditing(UITextView&)
{
    if (auto target = delegate())
        target->growingTextViewDidEndEditing(*this);
}

bool GrowingTextView::textView_shouldChangeTextInRange_replacementText(UITextView&, NSRange range, const std::string& text)
{
    auto target = delegate();
    return !target || target->growingTextView_shouldChangeTextInRange_replacementText(*this, range, text);
}

void GrowingTextView::textViewDidChange(UITextView&)
{
    // Resizing comes first, so the delegate sees the new frame when it hears of the change.
    refreshHeight();
    if (auto target = delegate())
        target->growingTextViewDidChange(*this);
}
