#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class GuidePageDelegate;
class UIButton;
class UIImage;
class UIImageView;

// One page of the first-run guide: a full-screen picture with a skip
// button near the bottom (shown on the last page only).
class GuidePageView : public UIView {
public:
    static constexpr CGSize skipButtonSize { 120, 40 };

    // The page as its interface file lays it out, the main screen's size.
    GuidePageView();

    void setGuideImage(const std::shared_ptr<UIImage>& image);
    const std::shared_ptr<UIImage>& guideImage() const { return m_guideImage; }
    void setSkipButtonHidden(bool hidden);
    void buttonPressed(UIView& sender);

    std::shared_ptr<GuidePageDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<GuidePageDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<UIButton>& skipButton() const { return m_skipButton; }
    const std::shared_ptr<UIImageView>& backgroundImageView() const { return m_backgroundImageView; }

private:
    std::shared_ptr<UIImage> m_guideImage;
    std::shared_ptr<UIImageView> m_backgroundImageView;
    std::shared_ptr<UIButton> m_skipButton;
    std::weak_ptr<GuidePageDelegate> m_delegate;
};
