#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIImageView;

// The first-visit guide of the strategy tab: two pictures over the window,
// each tap shows the next, the last tap removes the guide and posts
// `kPutAwayNotification`.
class TapGuideView : public UIView {
public:
    static constexpr const char* kPutAwayNotification = "subscribeGuidePutAway";

    explicit TapGuideView(const CGRect& frame);

    // Whether a guide lies over the key window.
    static bool isShown();

    const std::shared_ptr<UIImageView>& firstPage() const { return m_first; }
    const std::shared_ptr<UIImageView>& secondPage() const { return m_second; }

private:
    void showSecondPage();
    void finish();

    std::shared_ptr<UIImageView> m_first;
    std::shared_ptr<UIImageView> m_second;
};
