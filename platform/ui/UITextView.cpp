/*
 * Shows, measures and edits wrapping text inside a scroll view. The editor object holds the text,
 * selection and marked text; this code turns that state into line positions by running the layout
 * afresh at each query, with nothing cached. Typed changes pass through replace(), which asks the
 * delegate, alters the editor, then resizes, scrolls, redraws and reports in that order. Setters
 * called from code skip the delegate and at most remeasure and redraw. The editing flag is set
 * only between becoming and resigning first responder, and typing outside that span is ignored.
 */
#include "platform/ui/UITextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kTextViewCaretWidth = 2;

}

UITextView::UITextView()
    : UITextView(CGRectZero)
{
}

UITextView::UITextView(const CGRect& frame)
    : UIScrollView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    setAlwaysBounceVertical(false);
}

UITextView::~UITextView() = default;

std::shared_ptr<UITextViewDelegate> UITextView::textViewDelegate() const
{
    // Null when no delegate is set or when it is a plain scroll view delegate, so callers test the
    // result before use.
    return std::dynamic_pointer_cast<UITextViewDelegate>(delegate());
}

// Properties ----------------------------------------------------------------

void UITextView::textChangedInCode()
{
    updateContentSize();
    setNeedsDisplay();
}

void UITextView::setText(const std::string& text)
{
    m_editor.setText(text);
    textChangedInCode();
}

NSAttributedString UITextView::attributedText() const
{
    return m_editor.attributedTextOr(m_font, m_textColor);
}

void UITextView::setAttributedText(const std::optional<NSAttributedString>& text)
{
    m_editor.setAttributedText(text);
    textChangedInCode();
}

void UITextView::setFont(const UIFont& font)
{
    m_font = font;
    textChangedInCode();
}

void UITextView::setTextColor(const UIColor& color)
{
    m_textColor = color;
    // Colour leaves line breaks and height alone, so a redraw is enough; a new font must remeasure
    // as well.
    setNeedsDisplay();
}

void UITextView::setTextAlignment(NSTextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void UITextView::setEditable(bool editable)
{
    // Cleared before resigning, so a callback that runs while editing ends can't make the view
    // first responder again.
    m_editable = editable;
    if (!editable)
        resignFirstResponder();
}

void UITextView::setTextContainerInset(const UIEdgeInsets& insets)
{
    m_textContainerInset = insets;
    textChangedInCode();
}

void UITextView::setSelectedRange(NSRange range)
{
    m_editor.setSelectedRange(range);
    setNeedsDisplay();
}

// Layout --------------------------------------------------------------------

NSParagraphStyle UITextView::paragraphStyle() const
{
    // Measuring, caret placement and drawing all take their style from here. If one of them used
    // another, the caret and selection would drift away from the drawn glyphs.
    NSParagraphStyle style;
    style.alignment = m_alignment;
    style.lineBreakMode = NSLineBreakMode::ByWordWrapping;
    return style;
}

CGFloat UITextView::textWidth(CGFloat viewWidth) const
{
    // With the default side insets of 0, a 320-point view gives 320 - 0 - 0 - 5 * 2 = 310. A
    // zero-width view would give -10, so the result is held at 1 or more.
    return std::max(1.0, viewWidth - m_textContainerInset.left - m_textContainerInset.right - kLineFragmentPadding * 2);
}

CGPoint UITextView::textOrigin() const
{
    return { m_textContainerInset.left + kLineFragmentPadding, m_textContainerInset.top };
}

CGSize UITextView::sizeThatFits(CGSize size) const
{
    CGSize bounds { textWidth(size.width), TextLayout::kUnbounded };
    std::string shown = m_editor.displayText();
    // Empty text still takes one line, leaving room for the caret. The attributed text is measured
    // only while the shown string equals the stored one; marked text makes them differ, and then
    // the shown string is measured in the plain font.
    CGFloat height = shown.empty() ? m_font.lineHeight()
        : m_editor.attributedText() && shown == text() ? TextLayout::measure(*m_editor.attributedText(), m_font, bounds, paragraphStyle()).size.height
                                               : TextLayout::measure(shown, m_font, bounds, paragraphStyle()).size.height;
    // Rounded up so that a fractional line height isn't cut off: a height of 14.4 with insets of 8
    // and 8 is 30.4, answered as 31.
    return { size.width, std::ceil(height + m_textContainerInset.top + m_textContainerInset.bottom) };
}

void UITextView::updateContentSize()
{
    CGFloat width = bounds().size.width;
    // The content is exactly as wide as the view, so only its height varies. The height passed in
    // is 0 because sizeThatFits reads only the width.
    setContentSize({ width, sizeThatFits({ width, 0 }).height });
}

void UITextView::layoutSubviews()
{
    // A new width wraps the text differently, so the content size is renewed before the scroll
    // view lays itself out.
    updateContentSize();
    UIScrollView::layoutSubviews();
}

CGRect UITextView::caretRect() const
{
    CGSize layoutBounds { textWidth(bounds().size.width), TextLayout::kUnbounded };
    // Works on the displayed text, marked text included, because the caret's byte offset counts
    // into that string.
    CGRect caret = TextLayout::caretRect(m_editor.displayText(), m_font, layoutBounds, paragraphStyle(), m_editor.caretByteOffset());
    CGPoint origin = textOrigin();
    return CGRectMake(origin.x + caret.origin.x, origin.y + caret.origin.y, kTextViewCaretWidth, caret.size.height);
}

void UITextView::scrollRangeToVisible(NSRange range)
{
    // caretRect() knows only the editor's own caret, so the selection is moved to the end of the
    // range for the measurement and then put back. The range {3, 4} is measured at offset 7.
    NSRange caret = m_editor.selectedRange();
    m_editor.setSelectedRange(NSMakeRange(range.end(), 0));
    CGRect visible = caretRect();
    m_editor.setSelectedRange(caret);
    // The negative inset grows the rectangle above and below: with a bottom inset of 8, a caret
    // from 100 to 114 becomes 92 to 122. On the last line this brings the margin under the text
    // into sight too.
    scrollRectToVisible_animated(CGRectInset(visible, 0, -m_textContainerInset.bottom), false);
}

// Editing -------------------------------------------------------------------

bool UITextView::canBecomeFirstResponder() const
{
    return m_editable && window();
}

bool UITextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // Delegate methods and notification observers may drop the last outside reference to the view;
    // this one keeps it alive until the method returns.
    auto keepAlive = sharedView();
    std::shared_ptr<UITextViewDelegate> delegate = textViewDelegate();
    if (delegate && !delegate->textViewShouldBeginEditing(*this))
        return false;
    if (!UIResponder::becomeFirstResponder())
        return false;
    // Set before anyone is told, so a delegate that inserts text from its did-begin method is not
    // ignored.
    m_editing = true;
    m_editor.setSelectedRange(NSMakeRange(m_editor.length(), 0));
    if (delegate)
        delegate->textViewDidBeginEditing(*this);
    NSNotificationCenter::defaultCenter().postNotification(UITextViewTextDidBeginEditingNotification, this);
    UIKeyboard::shared().textInputDidBeginEditing(*this);
    setNeedsDisplay();
    return true;
}

bool UITextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    auto keepAlive = sharedView();
    if (!UIResponder::resignFirstResponder())
        return false;
    m_editing = false;
    // Goes to the editor, not to this view's unmarkText(), so ending the session doesn't run a
    // typed change past the delegate.
    m_editor.unmarkText();
    if (auto delegate = textViewDelegate())
        delegate->textViewDidEndEditing(*this);
    NSNotificationCenter::defaultCenter().postNotification(UITextViewTextDidEndEditingNotification, this);
    UIKeyboard::shared().textInputDidEndEditing(*this);
    updateContentSize();
    setNeedsDisplay();
    return true;
}

void UITextView::replace(NSRange range, const std::string& replacement)
{
    auto keepAlive = sharedView();
    std::shared_ptr<UITextViewDelegate> delegate = textViewDelegate();
    if (delegate && !delegate->textView_shouldChangeTextInRange_replacementText(*this, range, replacement)) {
        // A refused change leaves the stored text alone but still ends the input method's marked
        // text, hence the redraw.
        m_editor.unmarkText();
        setNeedsDisplay();
        return;
    }
    m_editor.replace(range, replacement);
    // The content must have its new height before scrolling, or a caret on a newly added line
    // would lie beyond the scrollable area.
    updateContentSize();
    scrollRangeToVisible(m_editor.selectedRange());
    setNeedsDisplay();
    if (delegate)
        delegate->textViewDidChange(*this);
    NSNotificationCenter::defaultCenter().postNotification(UITextViewTextDidChangeNotification, this);
}

void UITextView::insertText(const std::string& text)
{
    if (m_editing)
        replace(m_editor.rangeForInsertion(), text);
}

void UITextView::deleteBackward()
{
    // The input method edits its own marked text.
    if (!m_editing || !m_editor.markedText().empty())
        return;
    if (std::optional<NSRange> range = m_editor.rangeForDeleteBackward())
        replace(*range, "");
}

void UITextView::deleteForward()
{
    if (!m_editing || !m_editor.markedText().empty())
        return;
    if (std::optional<NSRange> range = m_editor.rangeForDeleteForward())
        replace(*range, "");
}

void UITextView::moveCaret(TextMotion motion, bool extendSelection)
{
    if (!m_editing || !m_editor.markedText().empty())
        return;
    m_editor.moveCaret(motion, extendSelection);
    scrollRangeToVisible(m_editor.selectedRange());
    setNeedsDisplay();
}

void UITextView::selectAll()
{
    if (!m_editing || !m_editor.markedText().empty())
        return;
    m_editor.selectAll();
    setNeedsDisplay();
}

std::optional<std::string> UITextView::textToCopy() const
{
    if (!m_editing || m_editor.selectedRange().length == 0)
        return std::nullopt;
    return m_editor.selectedText();
}

void UITextView::setMarkedText_selectedRange(const std::string& markedText, NSRange)
{
    if (!m_editing)
        return;
    // The delegate is not asked and no change is reported while the input method composes; that
    // happens when the text is inserted. The selection inside the marked text is not used.
    m_editor.setMarkedText(markedText);
    updateContentSize();
    setNeedsDisplay();
}

void UITextView::unmarkText()
{
    // Taken out of the editor first, then typed as ordinary text, so the delegate can refuse it.
    // When the view isn't editing, insertText() ignores it.
    std::string marked = m_editor.takeMarkedText();
    if (!marked.empty())
        insertText(marked);
}

void UITextView::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    // Tested before the scroll view handles the touch, which may move the content under the
    // finger.
    bool inside = !touches.empty() && pointInside_withEvent(touches.front()->locationInView(this), event);
    auto keepAlive = sharedView();
    UIScrollView::touchesEnded_withEvent(touches, event);
    // A tap that only halted a moving scroll doesn't begin editing.
    if (inside && !touchStoppedScrolling())
        becomeFirstResponder();
}

// Drawing -------------------------------------------------------------------

// The selection, the tint faint under its text, from `start` to `end`
// (byte offsets): on each line it covers, from where it starts on that line
// to where it ends there or to the line's end.
void UITextView::drawSelection(CGContext& context, const std::string& shown, const CGRect& layoutRect, size_t start, size_t end) const
{
    CGRect from = TextLayout::caretRect(shown, m_font, layoutRect.size, paragraphStyle(), start);
    CGRect to = TextLayout::caretRect(shown, m_font, layoutRect.size, paragraphStyle(), end);
    CGFloat width = layoutRect.size.width;
    CGPoint origin = layoutRect.origin;
    context.setFillColor(tintColor().colorWithAlphaComponent(0.25));
    if (from.origin.y == to.origin.y) {
        context.fillRect(CGRectMake(origin.x + from.origin.x, origin.y + from.origin.y, to.origin.x - from.origin.x, from.size.height));
        return;
    }
    // Several lines take up to three rectangles. At width 310 with 14-point lines, a selection
    // from (40, 0) to (60, 42) fills 40 to 310 on the first line, a full-width block 42 - 14 = 28
    // high, and 0 to 60 on the last. Adjacent lines leave no block between.
    context.fillRect(CGRectMake(origin.x + from.origin.x, origin.y + from.origin.y, width - from.origin.x, from.size.height));
    CGFloat between = to.origin.y - CGRectGetMaxY(from);
    if (between > 0)
        context.fillRect(CGRectMake(origin.x, origin.y + CGRectGetMaxY(from), width, between));
    context.fillRect(CGRectMake(origin.x, origin.y + to.origin.y, to.origin.x, to.size.height));
}

void UITextView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGPoint origin = textOrigin();
    CGRect layoutRect { origin, { textWidth(bounds().size.width), TextLayout::kUnbounded } };
    size_t markedStart = 0;
    size_t markedEnd = 0;
    std::string shown = m_editor.displayText(&markedStart, &markedEnd);
    // Without marked text, the marked start serves as the selection's start and the caret as its
    // end. Filled before the text so that the glyphs lie on top.
    if (m_editing && m_editor.selectedRange().length > 0 && m_editor.markedText().empty())
        drawSelection(*context, shown, layoutRect, markedStart, m_editor.caretByteOffset());
    // While editing, the plain string is drawn, since the caret and selection are placed by laying
    // out that same string in the view's font.
    if (m_editor.attributedText() && !m_editing)
        TextLayout::draw(*context, *m_editor.attributedText(), m_font, m_textColor, layoutRect, paragraphStyle());
    else
        TextLayout::draw(*context, shown, m_font, m_textColor, layoutRect, paragraphStyle());
    if (markedEnd > markedStart) {
        CGRect from = TextLayout::caretRect(shown, m_font, layoutRect.size, paragraphStyle(), markedStart);
        CGRect to = TextLayout::caretRect(shown, m_font, layoutRect.size, paragraphStyle(), markedEnd);
        // Underlined on its first line (an input method's pre-edit is short).
        CGFloat end = to.origin.y == from.origin.y ? to.origin.x : layoutRect.size.width;
        context->setFillColor(m_textColor);
        context->fillRect(CGRectMake(origin.x + from.origin.x, origin.y + CGRectGetMaxY(from) - 1, end - from.origin.x, 1));
    }
    if (m_editing && isFirstResponder()) {
        context->setFillColor(tintColor());
        context->fillRect(caretRect());
    }
}
