#pragma once

#include <string>

class ZRVariableHeightTextView;

// What the comment bar tells its owner; every method optional.
class ZRVariableHeightTextViewDelegate {
public:
    virtual ~ZRVariableHeightTextViewDelegate() = default;

    // The keyboard moved: minus its height when it comes up, 0 when it goes
    // down, with its animation time.
    virtual void keyboardChangeHeight_withTime(double, float) { }
    virtual bool variableHeightTextViewShouldReturn(ZRVariableHeightTextView&) { return true; }
    virtual void variableHeightTextViewDidStart(ZRVariableHeightTextView&) { }
    // The send button with text typed; the keyboard is already down.
    virtual void variableHeightTextViewDidSend_text(ZRVariableHeightTextView&, const std::string&) { }
    // The bar is about to take this height, its text having grown or shrunk.
    virtual void variableHeightTextView_willChangeHeight(ZRVariableHeightTextView&, double) { }
};
