#pragma once

class GuidePageView;

// What a guide page tells its owner. Every method is optional.
class GuidePageDelegate {
public:
    virtual ~GuidePageDelegate() = default;

    // The page's skip button was tapped.
    virtual void guideSkipWithPageView(GuidePageView&) { }
};
