/*
 * Implements a one-line text field that handles editing, layout of its side views and its own
 * drawing. Text, selection and marked text live in m_editor; typed and deleted changes first ask
 * the delegate, then alter the editor, then go through textDidChange, which announces them.
 * m_editing is set only between a successful becomeFirstResponder and resignFirstResponder, and
 * decides which text is drawn, which side views show and whether input is accepted. Drawing works
 * with byte offsets into the string as shown, so secure text needs its offsets converted to
 * bullets.
 */
#include "platform/ui/UITextField.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kClearButtonSize = 19;
constexpr CGFloat kClearButtonMargin = 6;
constexpr CGFloat kCaretWidth = 2;
constexpr const char* kBullet = "\u2022";
constexpr CGFloat kFontSizeStep = 0.5;
// Shrinking to fit stops here even when minimumFontSize is smaller, for instance 0.
constexpr CGFloat kSmallestLegibleFontSize = 8;

const UIColor kPlaceholderColor(0.7, 0.7, 0.78, 1);

CGFloat textInset(UITextBorderStyle style)
{
    switch (style) {
    case UITextBorderStyle::None: return 0;
    case UITextBorderStyle::Line:
    case UITextBorderStyle::Bezel:
        return 4;
    case UITextBorderStyle::RoundedRect: return 7;
    }
    return 0;
}

NSParagraphStyle oneLine()
{
    NSParagraphStyle style;
    style.alignment = NSTextAlignment::Left;
    style.lineBreakMode = NSLineBreakMode::ByClipping;
    style.numberOfLines = 1;
    return style;
}

// Measures without a width limit, so the result may exceed the field; callers compare it with the
// room they have and use it on prefixes to find caret and selection positions.
CGFloat widthOf(const std::string& text, const UIFont& font)
{
    if (text.empty())
        return 0;
    CGSize unbounded { TextLayout::kUnbounded, TextLayout::kUnbounded };
    return TextLayout::measure(text, font, unbounded, oneLine()).size.width;
}

// nextCodePoint moves offset forward, which is what ends the loop. A two-byte character such as é
// counts once, so it gets one bullet.
size_t codePointCount(std::string_view text)
{
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count)
        TextUtil::nextCodePoint(text, offset);
    return count;
}

std::shared_ptr<UIImage> clearButtonImage()
{
    // Drawn on first use and then shared by all fields. The scale argument 0 means the screen's
    // scale.
    static std::shared_ptr<UIImage> image = [] {
        UIGraphicsBeginImageContextWithOptions({ kClearButtonSize, kClearButtonSize }, false, 0);
        if (CGContext* context = UIGraphicsGetCurrentContext()) {
            context->setFillColor(UIColor::colorWithWhite_alpha(0.7, 1));
            context->fillEllipseInRect(CGRectMake(0, 0, kClearButtonSize, kClearButtonSize));
            context->setStrokeColor(UIColor::whiteColor());
            context->setLineWidth(1.5);
            // The cross runs from 19 * 0.32 = 6.08 to 19 - 6.08 = 12.92 on both axes, which keeps
            // it centred in the disc.
            CGFloat low = kClearButtonSize * 0.32;
            CGFloat high = kClearButtonSize - low;
            context->strokeLineSegments({ { low, low }, { high, high }, { high, low }, { low, high } });
        }
        std::shared_ptr<UIImage> drawn = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return drawn;
    }();
    return image;
}

}

UITextField::UITextField()
    : UITextField(CGRectZero)
{
}

UITextField::UITextField(const CGRect& frame)
    : UIControl(frame)
{
    setOpaque(false);
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
}

UITextField::~UITextField() = default;

// Properties ----------------------------------------------------------------

void UITextField::setText(const std::string& text)
{
    // Text set from code goes straight to the editor: the delegate is not asked and no change
    // event is sent. Layout is needed as well as drawing because the clear button depends on
    // whether there is text.
    m_editor.setText(text);
    setNeedsLayout();
    setNeedsDisplay();
}

NSAttributedString UITextField::attributedText() const
{
    return m_editor.attributedTextOr(m_font, m_textColor);
}

void UITextField::setAttributedText(const std::optional<NSAttributedString>& text)
{
    m_editor.setAttributedText(text);
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const std::string& placeholder)
{
    m_placeholder = placeholder;
    setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font)
{
    m_font = font;
    setNeedsDisplay();
}

void UITextField::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

void UITextField::setMinimumFontSize(CGFloat size)
{
    m_minimumFontSize = std::max<CGFloat>(0, size);
    setNeedsDisplay();
}

// Mirrors the choices drawRect makes (rectangle, marked text while editing, placeholder when
// empty, bullets when secure). Change both together, or the font reported here will differ from
// the one drawn.
UIFont UITextField::fontForDrawing() const
{
    CGRect area = m_editing ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
    std::string shown = m_editing ? m_editor.displayText() : text();
    if (shown.empty())
        return fontFitting(m_placeholder, area.size.width);
    return fontFitting(m_secure ? shownText(shown) : shown, area.size.width);
}

UIFont UITextField::fontFitting(const std::string& drawn, CGFloat width) const
{
    if (!m_adjustsFontSize || widthOf(drawn, m_font) <= width)
        return m_font;
    // The outer min keeps a font that is already below the limit from growing: a 6 point font
    // stays at 6. A 17 point font with no minimum set gets 8 as its smallest size, and the loop
    // tries 16.5, 16 and so on down to 8.5.
    CGFloat smallest = std::min(m_font.pointSize(), std::max(m_minimumFontSize, kSmallestLegibleFontSize));
    for (CGFloat size = m_font.pointSize() - kFontSizeStep; size > smallest; size -= kFontSizeStep) {
        UIFont candidate = m_font.fontWithSize(size);
        if (widthOf(drawn, candidate) <= width)
            return candidate;
    }
    // Nothing above the smallest size fitted, so that size is used even if the text is still too
    // wide; drawRect clips what is left over.
    return m_font.fontWithSize(smallest);
}

void UITextField::setTextColor(const UIColor& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void UITextField::setTextAlignment(NSTextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle style)
{
    m_borderStyle = style;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setBackground(const std::shared_ptr<UIImage>& image)
{
    m_background = image;
    setNeedsDisplay();
}

void UITextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    setNeedsDisplay();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode)
{
    m_clearButtonMode = mode;
    setNeedsLayout();
}

void UITextField::setLeftView(const std::shared_ptr<UIView>& view)
{
    // The old view is removed only if it is still in this field, since it may have been moved to
    // another parent meanwhile. The new view is added by layoutSubviews, when its mode lets it
    // show.
    if (m_leftView && m_leftView->superview() == this)
        m_leftView->removeFromSuperview();
    m_leftView = view;
    setNeedsLayout();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode)
{
    m_leftViewMode = mode;
    setNeedsLayout();
}

void UITextField::setRightView(const std::shared_ptr<UIView>& view)
{
    if (m_rightView && m_rightView->superview() == this)
        m_rightView->removeFromSuperview();
    m_rightView = view;
    setNeedsLayout();
}

void UITextField::setRightViewMode(UITextFieldViewMode mode)
{
    m_rightViewMode = mode;
    setNeedsLayout();
}

void UITextField::setSelectedRange(NSRange range)
{
    m_editor.setSelectedRange(range);
    setNeedsDisplay();
}

// Editing -------------------------------------------------------------------

bool UITextField::canBecomeFirstResponder() const
{
    return isEnabled() && window();
}

bool UITextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The delegate, actions and observers called below may drop the last reference to the field;
    // this one keeps it alive until the method returns.
    auto keepAlive = sharedView();
    std::shared_ptr<UITextFieldDelegate> delegate = m_delegate.lock();
    if (delegate && !delegate->textFieldShouldBeginEditing(*this))
        return false;
    if (!UIResponder::becomeFirstResponder())
        return false;
    // Set before the callbacks, so that a delegate or action that inserts text or asks for the
    // text rectangle already finds the field editing. The caret starts after the last character.
    m_editing = true;
    m_editor.setSelectedRange(NSMakeRange(m_editor.length(), 0));
    if (delegate)
        delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    NSNotificationCenter::defaultCenter().postNotification(UITextFieldTextDidBeginEditingNotification, this);
    UIKeyboard::shared().textInputDidBeginEditing(*this);
    setNeedsLayout();
    setNeedsDisplay();
    return true;
}

bool UITextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    auto keepAlive = sharedView();
    if (!UIResponder::resignFirstResponder())
        return false;
    // Cleared only once the base class has agreed to resign, so a refusal leaves editing as it
    // was. From here on insertText and the delete methods do nothing, even when called from the
    // callbacks below.
    m_editing = false;
    m_editor.unmarkText();
    if (auto delegate = m_delegate.lock())
        delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    NSNotificationCenter::defaultCenter().postNotification(UITextFieldTextDidEndEditingNotification, this);
    UIKeyboard::shared().textInputDidEndEditing(*this);
    setNeedsLayout();
    setNeedsDisplay();
    return true;
}

bool UITextField::askToChange(NSRange range, const std::string& replacement)
{
    // The delegate is held weakly; without one, or once it is gone, every change is allowed.
    auto delegate = m_delegate.lock();
    return !delegate || delegate->textField_shouldChangeCharactersInRange_replacementString(*this, range, replacement);
}

// Call this after the editor has changed, never before: listeners read the new text. Layout comes
// along because the clear button appears with the first character and goes with the last.
void UITextField::textDidChange()
{
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NSNotificationCenter::defaultCenter().postNotification(UITextFieldTextDidChangeNotification, this);
}

void UITextField::insertText(const std::string& typed)
{
    if (!m_editing)
        return;
    // Only a lone line feed counts as the return key. Longer text containing breaks is treated as
    // pasted, so "a\nb" goes in as "ab".
    if (typed == "\n") {
        returnPressed();
        return;
    }
    // One line: pasted line breaks go.
    std::string text = typed;
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    auto keepAlive = sharedView();
    // The delegate is asked about the same range and the same cleaned text that replace then uses.
    NSRange range = m_editor.rangeForInsertion();
    if (!askToChange(range, text)) {
        m_editor.unmarkText();
        setNeedsDisplay();
        return;
    }
    // Reached only with the delegate's consent; a refusal above leaves without calling
    // textDidChange, so no change is announced.
    m_editor.replace(range, text);
    textDidChange();
}

void UITextField::deleteBackward()
{
    // The input method edits its own marked text.
    if (!m_editing || !m_editor.markedText().empty())
        return;
    std::optional<NSRange> range = m_editor.rangeForDeleteBackward();
    // With nothing to delete, the delegate is not asked and no change is announced.
    if (!range)
        return;
    auto keepAlive = sharedView();
    if (!askToChange(*range, ""))
        return;
    m_editor.replace(*range, "");
    textDidChange();
}

void UITextField::deleteForward()
{
    // Like deleteBackward, this leaves the keys to the input method while it has marked text.
    if (!m_editing || !m_editor.markedText().empty())
        return;
    std::optional<NSRange> range = m_editor.rangeForDeleteForward();
    if (!range)
        return;
    auto keepAlive = sharedView();
    if (!askToChange(*range, ""))
        return;
    m_editor.replace(*range, "");
    textDidChange();
}

void UITextField::moveCaret(TextMotion motion, bool extendSelection)
{
    // Marked text belongs to the input method, so the caret stays put until that text is committed
    // or dropped.
    if (!m_editing || !m_editor.markedText().empty())
        return;
    m_editor.moveCaret(motion, extendSelection);
    setNeedsDisplay();
}

void UITextField::selectAll()
{
    if (!m_editing || !m_editor.markedText().empty())
        return;
    m_editor.selectAll();
    setNeedsDisplay();
}

std::optional<std::string> UITextField::textToCopy() const
{
    // Secure text yields nothing here too, so this holds even for a caller that skips
    // canPerformAction_withSender.
    if (!m_editing || m_secure || m_editor.selectedRange().length == 0)
        return std::nullopt;
    return m_editor.selectedText();
}

void UITextField::setMarkedText_selectedRange(const std::string& markedText, NSRange)
{
    // A secure field takes no marked text, which is why drawRect can reset the marked range for
    // it. The selected range passed in is not used.
    if (!m_editing || m_secure)
        return;
    m_editor.setMarkedText(markedText);
    setNeedsDisplay();
}

void UITextField::unmarkText()
{
    // Takes the marked text out of the editor and enters it again as typed text, so committing it
    // passes the delegate and sends the change event like any other input.
    std::string marked = m_editor.takeMarkedText();
    if (!marked.empty())
        insertText(marked);
}

void UITextField::returnPressed()
{
    auto keepAlive = sharedView();
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->textFieldShouldReturn(*this))
        return;
    // Return ends editing only if an action is registered for EditingDidEndOnExit. Otherwise the
    // field stays first responder unless the delegate resigns it itself.
    if (!hasActionsForControlEvents(UIControlEventEditingDidEndOnExit))
        return;
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    resignFirstResponder();
}

void UITextField::clearPressed()
{
    auto keepAlive = sharedView();
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->textFieldShouldClear(*this))
        return;
    // Clearing an idle field also starts editing. If that is refused, the text is still cleared,
    // since the result is not checked.
    if (!m_editing)
        becomeFirstResponder();
    // Tested after becomeFirstResponder because its callbacks may have emptied the text already;
    // then there is no change to announce.
    if (text().empty())
        return;
    m_editor.replace(NSMakeRange(0, m_editor.length()), "");
    textDidChange();
}

void UITextField::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    // Worked out before the base class runs, because the actions it sends may move the field and
    // change the answer. Only the first touch is tested.
    bool inside = !touches.empty() && pointInside_withEvent(touches.front()->locationInView(this), event);
    auto keepAlive = sharedView();
    UIControl::touchesEnded_withEvent(touches, event);
    if (inside && isEnabled())
        becomeFirstResponder();
}

// Layout --------------------------------------------------------------------

bool UITextField::shows(UITextFieldViewMode mode) const
{
    switch (mode) {
    case UITextFieldViewMode::Never: return false;
    case UITextFieldViewMode::WhileEditing: return m_editing;
    case UITextFieldViewMode::UnlessEditing: return !m_editing;
    case UITextFieldViewMode::Always: return true;
    }
    return false;
}

bool UITextField::showsClearButton() const
{
    return shows(m_clearButtonMode) && !text().empty();
}

std::shared_ptr<UIButton> UITextField::clearButton() const
{
    // Null while hidden, although the button object is kept for reuse, and also until the first
    // layout that shows it has created it.
    return showsClearButton() ? m_clearButton : nullptr;
}

CGRect UITextField::leftViewRectForBounds(const CGRect& bounds) const
{
    if (!m_leftView)
        return CGRectZero;
    CGSize size = m_leftView->frame().size;
    // Centred vertically at the view's own size, without clipping: a 40 point view in a 30 point
    // field starts 5 points above it.
    return CGRectMake(bounds.origin.x, bounds.origin.y + (bounds.size.height - size.height) / 2, size.width, size.height);
}

CGRect UITextField::rightViewRectForBounds(const CGRect& bounds) const
{
    if (!m_rightView)
        return CGRectZero;
    CGSize size = m_rightView->frame().size;
    return CGRectMake(CGRectGetMaxX(bounds) - size.width, bounds.origin.y + (bounds.size.height - size.height) / 2, size.width, size.height);
}

CGRect UITextField::clearButtonRectForBounds(const CGRect& bounds) const
{
    // In a field 200 points wide the button starts at 200 - 6 - 19 = 175; a visible right view 30
    // points wide moves it to 145.
    CGFloat right = CGRectGetMaxX(bounds) - kClearButtonMargin;
    if (m_rightView && shows(m_rightViewMode))
        right -= m_rightView->frame().size.width;
    return CGRectMake(right - kClearButtonSize, bounds.origin.y + (bounds.size.height - kClearButtonSize) / 2, kClearButtonSize,
        kClearButtonSize);
}

CGRect UITextField::textRectForBounds(const CGRect& bounds) const
{
    CGFloat inset = textInset(m_borderStyle);
    CGFloat left = bounds.origin.x + inset;
    CGFloat right = CGRectGetMaxX(bounds) - inset;
    // The border inset and the left view overlap instead of adding up: the text starts at
    // whichever reaches further in.
    if (m_leftView && shows(m_leftViewMode))
        left = std::max(left, CGRectGetMaxX(leftViewRectForBounds(bounds)));
    // The clear button's rectangle already makes room for a visible right view, so only one of the
    // two branches is needed. With a rounded border, width 200 and just the clear button, the text
    // runs from 7 to 175 - 6 = 169, a width of 162.
    if (showsClearButton())
        right = std::min(right, clearButtonRectForBounds(bounds).origin.x - kClearButtonMargin);
    else if (m_rightView && shows(m_rightViewMode))
        right = std::min(right, rightViewRectForBounds(bounds).origin.x);
    return CGRectMake(left, bounds.origin.y, std::max(0.0, right - left), bounds.size.height);
}

CGRect UITextField::editingRectForBounds(const CGRect& bounds) const
{
    return textRectForBounds(bounds);
}

CGRect UITextField::placeholderRectForBounds(const CGRect& bounds) const
{
    return textRectForBounds(bounds);
}

CGSize UITextField::sizeThatFits(CGSize) const
{
    CGFloat inset = textInset(m_borderStyle);
    // The size comes from the full font, before any shrinking, and the proposed size is ignored.
    // An empty field is measured by its placeholder, a secure one by its bullets.
    std::string sample = text().empty() ? m_placeholder : shownText(text());
    return { std::ceil(widthOf(sample, m_font) + inset * 2), std::ceil(m_font.lineHeight() + (m_borderStyle == UITextBorderStyle::None ? 0 : 12)) };
}

void UITextField::layoutSubviews()
{
    CGRect area = bounds();
    // Attaches or detaches a view to match its mode. A view that is already in place only gets a
    // new frame, so repeated layouts neither add it again nor change the order of subviews.
    auto place = [this](const std::shared_ptr<UIView>& view, bool shown, const CGRect& frame) {
        if (!view)
            return;
        if (!shown) {
            if (view->superview() == this)
                view->removeFromSuperview();
            return;
        }
        view->setFrame(frame);
        if (view->superview() != this)
            addSubview(view);
    };
    place(m_leftView, shows(m_leftViewMode), leftViewRectForBounds(area));
    place(m_rightView, shows(m_rightViewMode), rightViewRectForBounds(area));
    // The button is made the first time it is needed; a field that never shows one never creates
    // it.
    if (showsClearButton() && !m_clearButton) {
        m_clearButton = UIButton::buttonWithType(UIButtonType::Custom);
        m_clearButton->setImage_forState(clearButtonImage(), UIControlStateNormal);
        m_clearButton->addTarget_action_forControlEvents(this, [this](UIControl&) { clearPressed(); }, UIControlEventTouchUpInside);
    }
    place(m_clearButton, showsClearButton(), clearButtonRectForBounds(area));
}

// Drawing -------------------------------------------------------------------

std::string UITextField::shownText(const std::string& text) const
{
    if (!m_secure)
        return text;
    std::string bullets;
    // A bullet takes three bytes in UTF-8, so byte offsets into the real text do not fit the
    // returned string.
    for (size_t count = codePointCount(text); count > 0; --count)
        bullets += kBullet;
    return bullets;
}

std::string UITextField::displayedText() const
{
    return shownText(m_editing ? m_editor.displayText() : text());
}

void UITextField::drawBorder(CGContext& context, const CGRect& area)
{
    // A background image replaces the border whatever the style is.
    if (m_background) {
        m_background->draw(context, area, 1, CGBlendMode::Normal);
        return;
    }
    switch (m_borderStyle) {
    case UITextBorderStyle::None:
        return;
    case UITextBorderStyle::Line:
        context.setStrokeColor(UIColor::darkGrayColor());
        // A stroke is centred on its path, so insetting by half the line width keeps the whole
        // line inside the bounds; the bezel insets 1 for its width of 2 for the same reason.
        context.strokeRectWithWidth(CGRectInset(area, 0.5, 0.5), 1);
        return;
    case UITextBorderStyle::Bezel:
        context.setFillColor(UIColor::whiteColor());
        context.fillRect(area);
        context.setStrokeColor(UIColor::grayColor());
        context.strokeRectWithWidth(CGRectInset(area, 1, 1), 2);
        return;
    case UITextBorderStyle::RoundedRect:
        context.setFillColor(UIColor::whiteColor());
        context.beginPath();
        context.addRoundedRect(CGRectInset(area, 0.5, 0.5), 5);
        context.fillPath();
        context.setStrokeColor(UIColor::colorWithWhite_alpha(0.8, 1));
        context.setLineWidth(1);
        context.beginPath();
        context.addRoundedRect(CGRectInset(area, 0.5, 0.5), 5);
        context.strokePath();
        return;
    }
}

void UITextField::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect area = bounds();
    drawBorder(*context, area);
    CGRect textRect = m_editing ? editingRectForBounds(area) : textRectForBounds(area);
    size_t markedStart = 0;
    size_t markedEnd = 0;
    // While editing, the shown text includes the marked text, and markedStart and markedEnd are
    // byte offsets into that combined string.
    std::string shown = m_editing ? m_editor.displayText(&markedStart, &markedEnd) : text();
    bool showsPlaceholder = shown.empty();
    size_t caret = m_editor.caretByteOffset();
    if (m_secure) {
        // The caret must be converted while shown still holds the real text. For "aé" with the
        // caret after the a, offset 1 becomes 3, the length of one bullet, and shown then grows
        // from 3 bytes to 6.
        caret = shownText(shown.substr(0, caret)).size();
        shown = shownText(shown);
        markedStart = markedEnd = 0;
    }
    const std::string& drawn = showsPlaceholder ? m_placeholder : shown;
    UIFont font = fontFitting(drawn, textRect.size.width);
    CGFloat width = widthOf(drawn, font);
    CGFloat x = textRect.origin.x;
    if (m_alignment == NSTextAlignment::Center)
        x += (textRect.size.width - width) / 2;
    else if (m_alignment == NSTextAlignment::Right)
        x += textRect.size.width - width;
    // Measures the shown text, not the placeholder, so in an empty field the caret stands where
    // the placeholder begins.
    CGFloat caretX = x + widthOf(shown.substr(0, caret), font);
    // A long text scrolls so that the caret stays in view.
    if (m_editing && caretX + kCaretWidth > CGRectGetMaxX(textRect)) {
        // With the text rectangle from 7 to 169 and the caret 200 points into the text, caretX is
        // 207; the text shifts by 207 + 2 - 169 = 40 to x = -33, and the caret lands at 167.
        x -= caretX + kCaretWidth - CGRectGetMaxX(textRect);
        caretX = CGRectGetMaxX(textRect) - kCaretWidth;
    }
    CGFloat lineHeight = font.lineHeight();
    CGFloat y = textRect.origin.y + (textRect.size.height - lineHeight) / 2;

    context->saveGState();
    // Cuts scrolled text off at the sides so it cannot run under the side views. The extra point
    // above and below leaves room for the underline of marked text when the line fills the field's
    // height.
    context->clipToRect(CGRectInset(textRect, 0, -1));
    CGRect layoutRect = CGRectMake(x, y, TextLayout::kUnbounded, lineHeight * 2);
    // Attributed text is drawn with its attributes only at rest; during editing the plain string
    // is used, and a secure field draws bullets.
    if (showsPlaceholder)
        TextLayout::draw(*context, m_placeholder, font, kPlaceholderColor, layoutRect, oneLine());
    else if (m_editor.attributedText() && !m_editing && !m_secure)
        TextLayout::draw(*context, *m_editor.attributedText(), font, m_textColor, layoutRect, oneLine());
    else
        TextLayout::draw(*context, shown, font, m_textColor, layoutRect, oneLine());
    if (m_editing && m_editor.selectedRange().length > 0 && m_editor.markedText().empty()) {
        // The selection: the tint, faint, under its text.
        size_t selectedEnd = caret;
        // Counts back from the caret, so it relies on the caret offset being the end of the
        // selection. Two selected characters in a secure field make 6 bytes of bullets.
        size_t selectedStart = selectedEnd - (m_secure ? shownText(m_editor.selectedText()).size() : m_editor.selectedText().size());
        CGFloat from = x + widthOf(shown.substr(0, selectedStart), font);
        CGFloat to = x + widthOf(shown.substr(0, selectedEnd), font);
        // Filled after the text has been drawn; the low alpha is what keeps the text readable.
        context->setFillColor(tintColor().colorWithAlphaComponent(0.25));
        context->fillRect(CGRectMake(from, y, to - from, lineHeight));
    }
    // Marked text is underlined with a one point line just below it; an empty range draws nothing.
    if (markedEnd > markedStart) {
        CGFloat from = x + widthOf(shown.substr(0, markedStart), font);
        CGFloat to = x + widthOf(shown.substr(0, markedEnd), font);
        context->setFillColor(m_textColor);
        context->fillRect(CGRectMake(from, y + lineHeight, to - from, 1));
    }
    context->restoreGState();

    // Drawn after the clip is lifted, so the text's clipping does not cut the caret; the shift
    // above already keeps it inside the right edge.
    if (m_editing && isFirstResponder()) {
        context->setFillColor(tintColor());
        context->fillRect(CGRectMake(caretX, y, kCaretWidth, lineHeight));
    }
}

bool UITextField::canPerformAction_withSender(std::string_view action, const void*) const
{
    // Secure text is never copied out.
    if (m_secure && (action == "cut:" || action == "copy:"))
        return false;
    // Answers by action name alone, without checking for a selection or for text to paste.
    return action == "cut:" || action == "copy:" || action == "paste:" || action == "select:" || action == "selectAll:" || action == "delete:";
}
