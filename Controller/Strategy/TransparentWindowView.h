#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

// The first-use overlay of the strategy lists: a text on a floating layer
// with a close button that runs `block1`.
class TransparentWindowView : public UIView {
public:
    explicit TransparentWindowView(const CGRect& frame);

    void setText(const std::string& text);
    void setIsBestStrategy(bool best);
    void setBlock1(std::function<void()> block) { m_block1 = std::move(block); }

    const std::shared_ptr<UILabel>& label() const { return m_label; }
    const std::shared_ptr<UIButton>& closeButton() const { return m_closeButton; }

private:
    std::shared_ptr<UILabel> m_label;
    std::shared_ptr<UIImageView> m_bgImage;
    std::shared_ptr<UIButton> m_closeButton;
    bool m_isBestStrategy = false;
    std::function<void()> m_block1;
};
