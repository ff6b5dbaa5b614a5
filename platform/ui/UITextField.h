#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyInput.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIButton;
class UIImage;
class UITextField;

inline constexpr const char* UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline constexpr const char* UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

enum class UITextBorderStyle : long {
    None = 0,
    Line = 1,
    Bezel = 2,
    RoundedRect = 3,
};

enum class UITextFieldViewMode : long {
    Never = 0,
    WhileEditing = 1,
    UnlessEditing = 2,
    Always = 3,
};

// Optional hooks; held weakly. Ranges count UTF-16 units.
class UITextFieldDelegate : public virtual NSObjectProtocol {
public:
    virtual bool textFieldShouldBeginEditing(UITextField&) { return true; }
    virtual void textFieldDidBeginEditing(UITextField&) { }
    virtual void textFieldDidEndEditing(UITextField&) { }
    virtual bool textField_shouldChangeCharactersInRange_replacementString(UITextField&, NSRange, const std::string&) { return true; }
    virtual bool textFieldShouldClear(UITextField&) { return true; }
    virtual bool textFieldShouldReturn(UITextField&) { return true; }
};

// A one-line text input.
//
// Editing. A tap on the field (or becomeFirstResponder) asks the delegate
// whether to begin; the field then becomes the first responder with the
// caret at the end, and the delegate's did-begin, the editing-did-begin
// event, the did-begin notification and the keyboard follow. Typing
// (insertText, deleteBackward, from the window host or the test driver)
// asks the delegate about each change with its UTF-16 range and
// replacement; an accepted change updates the text and sends the
// editing-changed event and the did-change notification. The return key
// asks textFieldShouldReturn; when it agrees the field sends
// editing-did-end-on-exit and, when that event has targets, ends editing.
// Resigning first responder (or the field leaving its window) ends
// editing: did-end to the delegate, the editing-did-end event, the did-end
// notification, and the keyboard goes down unless another input takes
// over. Setting the text in code sends no events.
//
// Look. Text in one line, vertically centred, in the font, colour and
// alignment; the placeholder in grey while there is no text; bullets in
// place of each character with secureTextEntry; the marked text underlined
// at the caret; the caret in the tint colour while editing. The border
// style draws nothing, a line, a bezel or a white rounded rectangle. The
// left and right views sit at the ends by their modes; the clear button
// (clearButtonMode) sits before the right view while there is text.
class UITextField : public UIControl, public UIKeyInput {
public:
    UITextField();
    explicit UITextField(const CGRect& frame);
    ~UITextField() override;

    const std::string& text() const { return m_editor.text(); }
    void setText(const std::string& text);
    // The text with the field's font and colour in one run, unless set.
    NSAttributedString attributedText() const;
    void setAttributedText(const std::optional<NSAttributedString>& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    const UIFont& font() const { return m_font; }
    void setFont(const UIFont& font);
    // On: a text or placeholder wider than the field is drawn in a smaller
    // font until it fits, down to minimumFontSize, and never below a size
    // still legible, whatever the minimum (0 by default).
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(CGFloat size);
    // The font the text, or the placeholder, is drawn in at the field's
    // present size.
    UIFont fontForDrawing() const;
    const UIColor& textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    UITextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(UITextBorderStyle style);
    const std::shared_ptr<UIImage>& background() const { return m_background; }
    void setBackground(const std::shared_ptr<UIImage>& image);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    UIKeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_keyboardType = type; }
    UIReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }

    UITextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& leftView() const { return m_leftView; }
    void setLeftView(const std::shared_ptr<UIView>& view);
    UITextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& rightView() const { return m_rightView; }
    void setRightView(const std::shared_ptr<UIView>& view);
    UITextFieldViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(UITextFieldViewMode mode);
    // The clear button, while it is shown.
    std::shared_ptr<UIButton> clearButton() const;
    // The text as drawn: with the marked text while editing, and bullets in
    // place of the characters with secure entry.
    std::string displayedText() const;

    std::shared_ptr<UITextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { m_delegate = delegate; }
    bool isEditing() const { return m_editing; }
    NSRange selectedRange() const { return m_editor.selectedRange(); }
    void setSelectedRange(NSRange range);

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

    // Whether an action of the edit menu ("cut:", "copy:", "paste:",
    // "select:", "selectAll:", ...) is offered for the field.
    virtual bool canPerformAction_withSender(std::string_view action, const void* sender) const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    virtual CGRect textRectForBounds(const CGRect& bounds) const;
    virtual CGRect editingRectForBounds(const CGRect& bounds) const;
    virtual CGRect placeholderRectForBounds(const CGRect& bounds) const;
    virtual CGRect clearButtonRectForBounds(const CGRect& bounds) const;
    virtual CGRect leftViewRectForBounds(const CGRect& bounds) const;
    virtual CGRect rightViewRectForBounds(const CGRect& bounds) const;

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;

private:
    bool shows(UITextFieldViewMode mode) const;
    bool showsClearButton() const;
    bool askToChange(NSRange range, const std::string& replacement);
    void textDidChange();
    void returnPressed();
    void clearPressed();
    void drawBorder(CGContext& context, const CGRect& bounds);
    // What is drawn for the text: bullets in place of characters when secure.
    std::string shownText(const std::string& text) const;
    // The font that draws `drawn` within `width` (see adjustsFontSizeToFitWidth).
    UIFont fontFitting(const std::string& drawn, CGFloat width) const;

    TextEditor m_editor;
    std::string m_placeholder;
    UIFont m_font { UIFont::systemFontOfSize(17) };
    bool m_adjustsFontSize { false };
    CGFloat m_minimumFontSize { 0 };
    UIColor m_textColor { UIColor::blackColor() };
    NSTextAlignment m_alignment { NSTextAlignment::Left };
    UITextBorderStyle m_borderStyle { UITextBorderStyle::None };
    std::shared_ptr<UIImage> m_background;
    bool m_secure { false };
    UIKeyboardType m_keyboardType { UIKeyboardType::Default };
    UIReturnKeyType m_returnKeyType { UIReturnKeyType::Default };
    UITextFieldViewMode m_clearButtonMode { UITextFieldViewMode::Never };
    std::shared_ptr<UIView> m_leftView;
    UITextFieldViewMode m_leftViewMode { UITextFieldViewMode::Never };
    std::shared_ptr<UIView> m_rightView;
    UITextFieldViewMode m_rightViewMode { UITextFieldViewMode::Never };
    std::shared_ptr<UIButton> m_clearButton;
    std::weak_ptr<UITextFieldDelegate> m_delegate;
    bool m_editing { false };
};
