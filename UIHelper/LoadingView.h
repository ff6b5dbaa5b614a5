#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "UIHelper/StatusView.h"
#include "platform/ui/UIButton.h"

#include <memory>
#include <string>

// A state page covering a whole screen (or the area under its bar) while
// the screen's content loads: the loading frames with a text, or the
// failure picture with a text and an invisible full-size button whose tap
// asks the delegate to retry.
class LoadingView : public StatusView {
public:
    explicit LoadingView(const CGRect& frame);

    std::shared_ptr<LoadingViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<LoadingViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Created on the first retry page and kept.
    const std::shared_ptr<UIButton>& refreshButton() const { return m_refreshButton; }

    void ShowLoading();
    void ShowLoadingMessage(const std::string& message);
    void ShowRetry();
    void ShowRetryMessage(const std::string& message);

private:
    void refreshButtonPressed();

    std::weak_ptr<LoadingViewDelegate> m_delegate;
    std::shared_ptr<UIButton> m_refreshButton;
};
