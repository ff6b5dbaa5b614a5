#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIImageView;

// The first-visit guide of the strategy tab: two pictures over the window,
// each tap shows the next, the last tap removes the guide.
class TapGuideView : public UIView {
public:
    explicit TapGuideView(const CGRect& frame);

    const std::shared_ptr<UIImageView>& firstPage() const { return m_first; }
    const std::shared_ptr<UIImageView>& secondPage() const { return m_second; }

private:
    void showSecondPage();
    void finish();

    std::shared_ptr<UIImageView> m_first;
    std::shared_ptr<UIImageView> m_second;
};
