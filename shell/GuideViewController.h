#pragma once

#include "shell/BaseUIViewController.h"
#include "shell/GuidePageDelegate.h"

#include <memory>

class GuidePageView;
class UIImageView;
class UIScrollView;

// The three-page introduction of a first run, swiped through; the skip
// button of the last page hands over to the app (AppDelegate showAppView)
// and marks the guide as seen. Shown over the window the way the splash is;
// nothing in the app shows it yet.
class GuideViewController : public BaseUIViewController, public GuidePageDelegate {
public:
    static constexpr double fadeOutDuration = 0.5;

    void viewDidLoad() override;
    // Only the last page's skip closes the guide.
    void guideSkipWithPageView(GuidePageView& page) override;
    void close();

    const std::shared_ptr<GuidePageView>& pageView1() const { return m_pageView1; }
    const std::shared_ptr<GuidePageView>& pageView2() const { return m_pageView2; }
    const std::shared_ptr<GuidePageView>& pageView3() const { return m_pageView3; }
    const std::shared_ptr<UIScrollView>& guideScrollView() const { return m_guideScrollView; }

private:
    std::shared_ptr<GuidePageView> addPage(const CGRect& frame, const char* pictureName, bool last);

    std::shared_ptr<GuidePageView> m_pageView1;
    std::shared_ptr<GuidePageView> m_pageView2;
    std::shared_ptr<GuidePageView> m_pageView3;
    std::shared_ptr<UIImageView> m_bgImageView;
    std::shared_ptr<UIScrollView> m_guideScrollView;
};
