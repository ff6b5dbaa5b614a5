#pragma once

#include "UIHelper/PTRRefreshTableHeaderDelegate.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The pull-down header above a list: frames play while the list is pulled;
// let go 60 points or more past the top, it plays a looping loading
// animation, holds the list 60 points down (content inset) and asks its
// delegate to refresh; the owner's stop lets the list slide back. Under a
// PullTableView that is loading more it starts no refresh.
//
// The pull view that owns the header is its delegate from its own
// construction on, before a shared pointer to it exists, so the delegate is
// a plain pointer; the owner clears it when it goes.
class PTRRefreshTableHeaderView : public UIView {
public:
    static constexpr CGFloat kThreshold = 60;

    enum State : int32_t {
        PullingPastThreshold = 0,
        Normal = 1,
        Loading = 2,
    };

    explicit PTRRefreshTableHeaderView(const CGRect& frame);

    PTRRefreshTableHeaderDelegate* delegate() const { return m_delegate; }
    void setDelegate(PTRRefreshTableHeaderDelegate* delegate) { m_delegate = delegate; }
    int32_t state() const { return m_state; }
    void setState(int32_t state) { m_state = state; }
    bool isLoading() const { return m_isLoading; }
    const std::shared_ptr<UIImageView>& animationImageView() const { return m_animationImageView; }

    // Background RGB 226, 231, 237 when none; the text colour and image are
    // not used (the header has neither label nor arrow).
    void setBackgroundColor_textColor_arrowImage(const std::optional<UIColor>& background, const std::optional<UIColor>& textColor,
        const std::shared_ptr<UIImage>& arrowImage);
    void showAnimationWithImages_repeatCount(const std::vector<std::string>& names, long repeatCount);

    void ptrRefreshScrollViewWillBeginDragging(UIScrollView& scrollView);
    void ptrRefreshScrollViewDidScroll(UIScrollView& scrollView);
    void ptrRefreshScrollViewDidEndDragging(UIScrollView& scrollView);
    void startAnimatingWithScrollView(UIScrollView& scrollView);
    void ptrRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView& scrollView);
    void refreshLastUpdatedDate() { }

private:
    PTRRefreshTableHeaderDelegate* m_delegate { nullptr };
    int32_t m_state { Normal };
    std::shared_ptr<UIImageView> m_animationImageView;
    bool m_isLoading { false };
};
