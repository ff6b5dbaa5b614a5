#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIButton;

// The bar under a comment list: one wide button, "我来说两句...", that
// opens the comment input.
class CommentBarView : public UIView {
public:
    static constexpr CGFloat kHeight = 50;
    static constexpr const char* buttonTitle = "我来说两句...";

    // At the bottom of `bounds`, keeping to it as the owner resizes.
    explicit CommentBarView(const CGRect& bounds);

    const std::shared_ptr<UIButton>& commentButton() const { return m_commentButton; }

private:
    std::shared_ptr<UIButton> m_commentButton;
};
