/*
 * Reports a captcha panel's retry, filled answer and leaving to its owner, which must implement
 * the first two.
 */
#pragma once

#include <string>

class VcodeView;

// The owner of a captcha panel.
class VcodeViewDelegate {
public:
    virtual ~VcodeViewDelegate() = default;
    virtual void vcodeViewDidPressRetryButton(VcodeView& view) = 0;
    virtual void vcodeView_didFilledUpWithCode(VcodeView* view, const std::string& code) = 0;
    virtual void vcodeViewWillDisappear(VcodeView&) { }
};
