/*
 * Switches one status page between a loading animation and a failure picture that can be tapped.
 * Each switch stops the animation, changes pictures and text, then starts it again. The retry
 * button is created once and moved in and out.
 */
#include "UIHelper/LoadingView.h"

LoadingView::LoadingView(const CGRect& frame)
    : StatusView(frame)
{
    setBackgroundColor(UIColor(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
}

void LoadingView::ShowLoading()
{
    ShowLoadingMessage(kLoadingText);
}

void LoadingView::ShowLoadingMessage(const std::string& message)
{
    stopLoading();
    // Only detached, so the next retry page can use it again.
    if (m_refreshButton)
        m_refreshButton->removeFromSuperview();
    setTipImages_duration_size_withTipMessage(loadingImages(), 0.9, CGSizeZero, message);
    startLoading();
}

void LoadingView::ShowRetry()
{
    ShowRetryMessage(kFailedText);
}

void LoadingView::ShowRetryMessage(const std::string& message)
{
    stopLoading();
    setTipImages_withTipMessage(imagesNamed({ kFailedImageName }), message);
    if (!m_refreshButton) {
        m_refreshButton = UIButton::buttonWithType(UIButtonType::Custom);
        m_refreshButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_refreshButton->setFrame(bounds());
        m_refreshButton->addTarget_action_forControlEvents(this, [this](UIControl&) { refreshButtonPressed(); }, UIControlEventTouchUpInside);
    }
    // Added after the pictures are set, so it lies over them and receives the tap.
    addSubview(m_refreshButton);
    startLoading();
}

void LoadingView::refreshButtonPressed()
{
    // The delegate is held weakly; the tap has no effect once it is gone.
    if (auto delegate = m_delegate.lock(); delegate && delegate->respondsToSelector("refreshButtonClicked"))
        delegate->refreshButtonClicked(*this);
}
