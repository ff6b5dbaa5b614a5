#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class GrowingTextView;

// What a growing text view tells its owner; every method optional.
class GrowingTextViewDelegate : public virtual NSObjectProtocol {
public:
    virtual bool growingTextViewShouldBeginEditing(GrowingTextView&) { return true; }
    virtual void growingTextViewDidBeginEditing(GrowingTextView&) { }
    virtual void growingTextViewDidEndEditing(GrowingTextView&) { }
    virtual bool growingTextView_shouldChangeTextInRange_replacementText(GrowingTextView&, NSRange, const std::string&) { return true; }
    virtual void growingTextViewDidChange(GrowingTextView&) { }
    // Before and after the view takes the height its text needs.
    virtual void growingTextView_willChangeHeight(GrowingTextView&, CGFloat) { }
    virtual void growingTextView_didChangeHeight(GrowingTextView&, CGFloat) { }
};

// A multi-line text input that grows with its text: after every change it
// takes the height the whole text needs at its width, kept between the
// heights of minNumberOfLines and maxNumberOfLines lines (beyond that the
// text scrolls inside), and tells its delegate before and after. A height
// set from outside (a frame, a superview's autoresizing) stays until the
// text changes.
// Made with create(), which wires the internal text view to it.
class GrowingTextView : public UIView, public UITextViewDelegate {
public:
    static std::shared_ptr<GrowingTextView> create(const CGRect& frame = CGRectZero);
    explicit GrowingTextView(const CGRect& frame);

    std::shared_ptr<GrowingTextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GrowingTextViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<UITextView>& internalTextView() const { return m_textView; }
    const std::string& text() const { return m_textView->text(); }
    // Takes the height the text needs, as typing does.
    void setText(const std::string& text);
    const UIFont& font() const { return m_textView->font(); }
    void setFont(const UIFont& font);
    void setTextColor(const UIColor& color) { m_textView->setTextColor(color); }

    long minNumberOfLines() const { return m_minNumberOfLines; }
    void setMinNumberOfLines(long lines);
    long maxNumberOfLines() const { return m_maxNumberOfLines; }
    void setMaxNumberOfLines(long lines);
    CGFloat minHeight() const;
    CGFloat maxHeight() const;
    // The height the current text asks for, within the limits.
    CGFloat fittingHeight() const;
    // Takes the fitting height when it differs from the current one.
    void refreshHeight();

    bool becomeFirstResponder() override { return m_textView->becomeFirstResponder(); }
    bool resignFirstResponder() override { return m_textView->resignFirstResponder(); }
    bool isEditing() const { return m_textView->isEditing(); }

    // The internal text view's events.
    bool textViewShouldBeginEditing(UITextView&) override;
    void textViewDidBeginEditing(UITextView&) override;
    void textViewDidEndEditing(UITextView&) override;
    bool textView_shouldChangeTextInRange_replacementText(UITextView&, NSRange range, const std::string& text) override;
    void textViewDidChange(UITextView&) override;

private:
    CGFloat heightForLines(long lines) const;

    std::shared_ptr<UITextView> m_textView;
    std::weak_ptr<GrowingTextViewDelegate> m_delegate;
    long m_minNumberOfLines { 1 };
    long m_maxNumberOfLines { 3 };
};
