/*
 * Builds the bar's subviews in code and connects them: typing updates the counter and the send
 * button, while sending, growth and keyboard moves are passed to the delegate. A height change
 * resizes the bar before the owner is told of it. The text field's height is saved when the
 * keyboard goes down and used again when it comes up. The connections are made after construction,
 * so a bar built by the constructor alone reacts to neither taps nor the keyboard.
 */
#include "Controller/Comment/ZRVariableHeightTextView.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/NSValue+UIGeometry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

#include <algorithm>

namespace {

constexpr CGFloat kMargin = 10;
// The row under the text field: counter and send button.
constexpr CGFloat kButtonRowHeight = 40;
constexpr CGFloat kScreenWidth = 320;

const UIColor kCounterGray(0.6, 0.6, 0.6, 1);
const UIColor kCounterRed(0.9, 0.1, 0.1, 1);

// The text with no blank (U+0020) and no line feed: what decides whether
// there is anything to send.
bool hasSendableText(const std::string& text)
{
    // Other white space counts as text: " \n" has nothing to send, "\t" has.
    return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\n'; });
}

}

std::shared_ptr<ZRVariableHeightTextView> ZRVariableHeightTextView::viewFromNib()
{
    // Wiring waits until a shared pointer owns the bar, because the handlers hold weak references
    // taken from that ownership.
    auto bar = loadFromXib<ZRVariableHeightTextView>();
    bar->wire();
    return bar;
}

// At the default height of 105 the text field gets 105 - 10 - 40 = 55 points, starting 10 below
// the top. The lowest 40 points are the button row, so the counter starts at 71 and the button at
// 70.
ZRVariableHeightTextView::ZRVariableHeightTextView()
    : ZRXibView(CGRectMake(0, 0, kScreenWidth, defaultHeight))
    , m_textView(GrowingTextView::create(CGRectMake(kMargin, kMargin, kScreenWidth - 2 * kMargin, defaultHeight - kMargin - kButtonRowHeight)))
    , m_bgView(std::make_shared<UIImageView>(bounds()))
    , m_sendButton(UIButton::buttonWithType(UIButtonType::Custom))
    , m_defaultLabel(std::make_shared<UILabel>(CGRectMake(kMargin + 5, kMargin + 8, 200, 20)))
    , m_countLabel(std::make_shared<UILabel>(CGRectMake(kMargin, defaultHeight - kButtonRowHeight + 6, 120, 28)))
{
    m_bgView->setImage(UIImage::imageNamed("input_bg_view"));
    m_bgView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_bgView);

    m_textView->setFont(UIFont::systemFontOfSize(15));
    m_textView->setMinNumberOfLines(1);
    m_textView->setMaxNumberOfLines(6);
    m_textView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_textView->internalTextView()->setBackgroundColor(UIColor::whiteColor());
    m_textView->internalTextView()->setCornerRadius(4);
    addSubview(m_textView);

    m_defaultLabel->setText(placeholderText);
    m_defaultLabel->setFont(UIFont::systemFontOfSize(15));
    m_defaultLabel->setTextColor(kCounterGray);
    // The label lies over the text field, so it must let touches through to it.
    m_defaultLabel->setUserInteractionEnabled(false);
    addSubview(m_defaultLabel);

    m_countLabel->setText("0/" + std::to_string(maxCharacters));
    m_countLabel->setFont(UIFont::systemFontOfSize(13));
    m_countLabel->setTextColor(kCounterGray);
    m_countLabel->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    addSubview(m_countLabel);

    m_sendButton->setFrame(CGRectMake(kScreenWidth - kMargin - 60, defaultHeight - kButtonRowHeight + 5, 60, 30));
    m_sendButton->setTitle_forState("发送", UIControlStateNormal);
    m_sendButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_sendButton->setBackgroundColor(UIColor(1.0, 0.576, 0.031, 1));
    m_sendButton->setCornerRadius(4);
    m_sendButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    // A new bar has no text to send; updateCounter enables the button later.
    m_sendButton->setEnabled(false);
    addSubview(m_sendButton);
}

ZRVariableHeightTextView::~ZRVariableHeightTextView() = default;

// What the interface file's connections did: the field's delegate, the
// button's action and the keyboard's notifications.
void ZRVariableHeightTextView::wire()
{
    // The handlers hold the bar weakly. A strong reference in the button's action would form a
    // cycle, since the bar owns the button, and the bar would never be freed.
    std::weak_ptr<ZRVariableHeightTextView> weakSelf = std::static_pointer_cast<ZRVariableHeightTextView>(sharedView());
    m_textView->setDelegate(weakSelf);
    m_sendButton->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto self = weakSelf.lock())
            self->sendMessage();
    }, UIControlEventTouchUpInside);
    auto& center = NSNotificationCenter::defaultCenter();
    m_keyboardWillShow = center.addObserver(UIKeyboardWillShowNotification, nullptr, [weakSelf](const NSNotification& note) {
        if (auto self = weakSelf.lock())
            self->keyboardWillShow(note.userInfo);
    });
    m_keyboardWillHide = center.addObserver(UIKeyboardWillHideNotification, nullptr, [weakSelf](const NSNotification& note) {
        if (auto self = weakSelf.lock())
            self->keyboardWillHide(note.userInfo);
    });
}

CGFloat ZRVariableHeightTextView::barHeightForTextHeight(CGFloat textHeight) const
{
    // The inverse of the constructor's sum: a field of 55 gives 55 + 10 + 40 = 105, the default
    // height.
    return textHeight + kMargin + kButtonRowHeight;
}

void ZRVariableHeightTextView::keyboardWillShow(const Value& userInfo)
{
    m_defaultLabel->setHidden(true);
    double height = CGRectValue(userInfo[UIKeyboardFrameEndUserInfoKey]).size.height;
    float duration = userInfo[UIKeyboardAnimationDurationUserInfoKey].floatValue();
    // The saved height is 0 until the keyboard has gone down once, and the bar then keeps its
    // present size. Later a saved 75 gives a bar of 125. Only the height is set here; the position
    // is left to the owner.
    if (m_textViewHeight > 0) {
        CGRect bar = frame();
        bar.size.height = barHeightForTextHeight(m_textViewHeight);
        setFrame(bar);
    }
    if (auto target = delegate())
        target->keyboardChangeHeight_withTime(-height, duration);
}

void ZRVariableHeightTextView::keyboardWillHide(const Value& userInfo)
{
    // The placeholder comes back only over an empty field; otherwise it would cover the typed
    // text.
    m_defaultLabel->setHidden(!m_textView->text().empty());
    // Remembered for keyboardWillShow, since sendMessage shrinks the bar to its default height.
    m_textViewHeight = m_textView->frame().size.height;
    float duration = userInfo[UIKeyboardAnimationDurationUserInfoKey].floatValue();
    if (auto target = delegate())
        target->keyboardChangeHeight_withTime(0, duration);
}

void ZRVariableHeightTextView::sendMessage()
{
    // Keeps the bar alive to the end of this method, even if the owner drops it during one of the
    // calls below.
    auto keep = sharedView();
    m_textView->resignFirstResponder();
    CGRect bar = frame();
    bar.size.height = defaultHeight;
    setFrame(bar);
    // A copy, so the owner may clear the field while handling the text it was given.
    std::string text = m_textView->text();
    if (text.empty())
        return;
    if (auto target = delegate())
        target->variableHeightTextViewDidSend_text(*this, text);
}

void ZRVariableHeightTextView::growingTextViewDidBeginEditing(GrowingTextView&)
{
    if (auto target = delegate())
        target->variableHeightTextViewDidStart(*this);
}

void ZRVariableHeightTextView::growingTextViewDidChange(GrowingTextView&)
{
    updateCounter();
}

void ZRVariableHeightTextView::updateCounter()
{
    // The delegate hears nothing of the count; only the button and the label show the result.
    const std::string& text = m_textView->text();
    bool sendable = hasSendableText(text);
    m_sendButton->setEnabled(sendable);
    if (!sendable)
        return;
    int32_t bytes = byteCount(text);
    m_countLabel->setText(std::to_string(bytes / 2) + "/" + std::to_string(maxCharacters));
    // Halving rounds down, so 401 bytes still show as 200 and may be sent. The limit is passed at
    // 402 bytes, where the label first shows 201.
    bool tooLong = bytes >= 2 * maxCharacters + 2;
    m_countLabel->setTextColor(tooLong ? kCounterRed : kCounterGray);
    if (tooLong)
        m_sendButton->setEnabled(false);
}

// The bar grows and shrinks with its text field, its bottom staying where
// it is; the owner then places it over the keyboard.
void ZRVariableHeightTextView::growingTextView_willChangeHeight(GrowingTextView&, CGFloat height)
{
    CGRect bar = frame();
    CGFloat newHeight = barHeightForTextHeight(height);
    // Must come before the new height is stored, as it needs the old one. With the top at 300 and
    // the height going from 105 to 125, the top moves to 280 and the bottom stays at 405.
    bar.origin.y += bar.size.height - newHeight;
    bar.size.height = newHeight;
    setFrame(bar);
    if (auto target = delegate())
        target->variableHeightTextView_willChangeHeight(*this, newHeight);
}
