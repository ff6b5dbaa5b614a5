#pragma once

#include "platform/ui/UIView.h"

#include <memory>

// The one-time overlay of the front page: the window dimmed with a hint
// picture; a touch anywhere removes it for good.
class MyGuideView : public UIView {
public:
    static constexpr CGRect hintFrame { { -3, 10 }, { 192, 154 } };

    // Made over the key window (or the first window while there is no key
    // window), which keeps it.
    static std::shared_ptr<MyGuideView> create();

    MyGuideView();
    void initView();

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    // Removes the overlay without marking it seen.
    void removeClick();
};
