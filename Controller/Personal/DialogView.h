#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>

class Timer;
class UIButton;
class UILabel;

// The dialog over the whole app window that asks whether to import the
// earlier subscription data, shows the update running, its failure with a
// retry and a success note that closes itself. Its owner hands it the
// actions of the two buttons and tells it how the import ended.
class DialogView : public UIView {
public:
    enum State : int32_t { Idle = 0, Asking = 1, Updating = 2, Failed = 3, Succeeded = 4 };
    static constexpr double kSuccessShownFor = 1;
    static constexpr double kFadeDuration = 0.5;

    DialogView();
    ~DialogView() override;

    void show();
    void showUpdatingView();
    void showFailedView();
    void showSuccessedView();
    void close();
    void leftBtnTap();
    void rightBtnTap();
    void showInWindow();
    void showWithBounceAnimation();

    int32_t viewState() const { return m_viewState; }
    void setConfirmBtnTap(std::function<void()> action) { m_confirmBtnTap = std::move(action); }
    void setCancelBtnTap(std::function<void()> action) { m_cancelBtnTap = std::move(action); }
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UILabel>& messageLabel() const { return m_messageLabel; }
    const std::shared_ptr<UIButton>& leftButton() const { return m_leftButton; }
    const std::shared_ptr<UIButton>& rightButton() const { return m_rightButton; }
    const std::shared_ptr<UIView>& containerView() const { return m_containerView; }
    const std::shared_ptr<UIView>& dialogView() const { return m_dialogView; }
    const std::shared_ptr<UIView>& successView() const { return m_successView; }

private:
    void setRightButton(CGFloat x, CGFloat width, const std::string& title);
    void showLeftButton(const std::string& title);

    int32_t m_viewState = Idle;
    std::function<void()> m_confirmBtnTap;
    std::function<void()> m_cancelBtnTap;
    std::shared_ptr<UIView> m_containerView;
    std::shared_ptr<UIView> m_dialogView;
    std::shared_ptr<UIView> m_successView;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_messageLabel;
    std::shared_ptr<UIButton> m_leftButton;
    std::shared_ptr<UIButton> m_rightButton;
    std::shared_ptr<Timer> m_closeTimer;
};
