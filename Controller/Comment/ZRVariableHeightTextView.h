#pragma once

#include "Controller/Comment/ZRVariableHeightTextViewDelegate.h"
#include "foundation/ZRXibView.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/GrowingTextView.h"

#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// The comment bar: a text field that grows with its text over a background,
// a placeholder, a counter of the 200 characters a comment may have (two
// GB 18030 bytes a character, so Chinese counts one and ASCII half) and the
// send button. It follows the keyboard and tells its delegate. Made by
// viewFromNib; main thread.
class ZRVariableHeightTextView : public ZRXibView, public GrowingTextViewDelegate {
public:
    static constexpr int maxCharacters = 200;
    static constexpr CGFloat defaultHeight = 105;
    static constexpr const char* placeholderText = "说点什么吧...";

    static std::shared_ptr<ZRVariableHeightTextView> viewFromNib();

    ZRVariableHeightTextView();
    ~ZRVariableHeightTextView() override;

    std::shared_ptr<ZRVariableHeightTextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ZRVariableHeightTextViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<GrowingTextView>& textView() const { return m_textView; }
    const std::shared_ptr<UIImageView>& bgView() const { return m_bgView; }
    const std::shared_ptr<UIButton>& sendButton() const { return m_sendButton; }
    const std::shared_ptr<UILabel>& defaultLabel() const { return m_defaultLabel; }
    const std::shared_ptr<UILabel>& countLabel() const { return m_countLabel; }
    double textViewHeight() const { return m_textViewHeight; }

    // The send button's action.
    void sendMessage();

    // The text field's events.
    void growingTextViewDidBeginEditing(GrowingTextView&) override;
    bool growingTextView_shouldChangeTextInRange_replacementText(GrowingTextView&, NSRange, const std::string&) override { return true; }
    void growingTextViewDidChange(GrowingTextView&) override;
    void growingTextView_willChangeHeight(GrowingTextView&, CGFloat height) override;

    // Counter and send button for the text now in the field.
    void updateCounter();

private:
    void wire();
    void keyboardWillShow(const Value& userInfo);
    void keyboardWillHide(const Value& userInfo);
    // The bar's height for a text field of this height.
    CGFloat barHeightForTextHeight(CGFloat textHeight) const;

    std::weak_ptr<ZRVariableHeightTextViewDelegate> m_delegate;
    std::shared_ptr<GrowingTextView> m_textView;
    std::shared_ptr<UIImageView> m_bgView;
    std::shared_ptr<UIButton> m_sendButton;
    std::shared_ptr<UILabel> m_defaultLabel;
    std::shared_ptr<UILabel> m_countLabel;
    double m_textViewHeight { 0 };
    NotificationObserver m_keyboardWillShow;
    NotificationObserver m_keyboardWillHide;
};
