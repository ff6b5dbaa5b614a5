#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UIScrollView.h"

#include <memory>
#include <optional>
#include <string>

class UITextView;

inline constexpr const char* UITextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr const char* UITextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

// The text view's delegate is its scroll view delegate (set with
// setDelegate) when it also adopts this protocol; every method optional.
// Ranges count UTF-16 units.
class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView&) { return true; }
    virtual void textViewDidBeginEditing(UITextView&) { }
    virtual void textViewDidEndEditing(UITextView&) { }
    virtual bool textView_shouldChangeTextInRange_replacementText(UITextView&, NSRange, const std::string&) { return true; }
    virtual void textViewDidChange(UITextView&) { }
};

// Scrolling, wrapping text that may be edited.
//
// The text wraps within the width less textContainerInset (8 points above
// and below by default) and 5 points of padding on each side; the content
// size follows the text, and sizeThatFits answers the height the whole
// text needs at a given width (a growing input asks it).
//
// Editing works as in UITextField (tap or becomeFirstResponder, the
// delegate's should-begin, did-begin, the did-begin notification and the
// keyboard; resigning ends it), except that the return key types a line
// break and every accepted change is reported by textViewDidChange and the
// did-change notification. After a change the view scrolls to keep the
// caret in sight. Setting the text in code reports nothing.
class UITextView : public UIScrollView, public UIKeyInput {
public:
    static constexpr CGFloat kLineFragmentPadding = 5;

    UITextView();
    explicit UITextView(const CGRect& frame);
    ~UITextView() override;

    const std::string& text() const { return m_editor.text(); }
    void setText(const std::string& text);
    NSAttributedString attributedText() const;
    void setAttributedText(const std::optional<NSAttributedString>& text);
    const UIFont& font() const { return m_font; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    UIEdgeInsets textContainerInset() const { return m_textContainerInset; }
    void setTextContainerInset(const UIEdgeInsets& insets);
    UIKeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_keyboardType = type; }
    UIReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }

    NSRange selectedRange() const { return m_editor.selectedRange(); }
    void setSelectedRange(NSRange range);
    void scrollRangeToVisible(NSRange range);
    bool isEditing() const { return m_editing; }

    // Typing (UIKeyInput).
    bool hasText() const override { return !text().empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void setMarkedText_selectedRange(const std::string& markedText, NSRange selectedRange) override;
    void unmarkText() override;
    const std::string& markedText() const override { return m_editor.markedText(); }
    void deleteForward() override;
    void moveCaret(TextMotion motion, bool extendSelection) override;
    void selectAll() override;
    std::optional<std::string> textToCopy() const override;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The caret in content coordinates.
    CGRect caretRect() const;

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;

private:
    std::shared_ptr<UITextViewDelegate> textViewDelegate() const;
    NSParagraphStyle paragraphStyle() const;
    CGFloat textWidth(CGFloat viewWidth) const;
    CGPoint textOrigin() const;
    void drawSelection(CGContext& context, const std::string& shown, const CGRect& layoutRect, size_t start, size_t end) const;
    void updateContentSize();
    void replace(NSRange range, const std::string& replacement);
    void textChangedInCode();

    TextEditor m_editor;
    UIFont m_font { UIFont::systemFontOfSize(12) };
    UIColor m_textColor { UIColor::blackColor() };
    NSTextAlignment m_alignment { NSTextAlignment::Left };
    bool m_editable { true };
    bool m_selectable { true };
    UIEdgeInsets m_textContainerInset { 8, 0, 8, 0 };
    UIKeyboardType m_keyboardType { UIKeyboardType::Default };
    UIReturnKeyType m_returnKeyType { UIReturnKeyType::Default };
    bool m_editing { false };
};
