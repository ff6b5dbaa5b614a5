#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UIControl;
class UIImageView;

// The older five-button tab bar, kept for its interface file: a background
// picture under five titled buttons (tags 200 to 204), the selected one
// disabled. The app builds its bar with CodeTabbar instead.
class CustomTabbar : public UIView {
public:
    static constexpr long buttonTagBase = 200;

    // The interface file's content: one view holding the background and the
    // five buttons side by side over the frame.
    explicit CustomTabbar(const CGRect& frame);

    // Enables every button of the content view except the one with `tag`.
    void setSelectedWithTag(long tag);
    void btItemTap(UIControl& button);

    std::function<void(UIButton& button)> onItemSelected;

    const std::shared_ptr<UIButton>& headButton() const { return m_headButton; }
    const std::shared_ptr<UIButton>& gameButton() const { return m_gameButton; }
    const std::shared_ptr<UIButton>& strategyButton() const { return m_strategyButton; }
    const std::shared_ptr<UIButton>& payButton() const { return m_payButton; }
    const std::shared_ptr<UIButton>& showButton() const { return m_showButton; }
    const std::shared_ptr<UIImageView>& bgImageView() const { return m_bgImageView; }

private:
    std::shared_ptr<UIButton> addButton(UIView& content, long position, const char* title);

    std::shared_ptr<UIImageView> m_bgImageView;
    std::shared_ptr<UIButton> m_headButton;
    std::shared_ptr<UIButton> m_gameButton;
    std::shared_ptr<UIButton> m_strategyButton;
    std::shared_ptr<UIButton> m_payButton;
    std::shared_ptr<UIButton> m_showButton;
};
