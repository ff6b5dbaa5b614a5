#pragma once

#include "UIHelper/PTRLoadMoreTableFooterDelegate.h"
#include "UIHelper/RefreshIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>

// The pull-up footer below a list: a status line and a ring that fills as
// the list is pulled past its bottom (|distance| / 70, at most 0.9) and
// spins while loading. Let go 60 points or more past the bottom, it holds
// the list 60 points up and asks its delegate to load more. Under a
// PullTableView that is refreshing it starts no load-more. The delegate is
// a plain pointer for the reason the header's is.
class PTRLoadMoreTableFooterView : public UIView {
public:
    static constexpr CGFloat kThreshold = 60;
    static constexpr CGFloat kFullPull = 70;
    static constexpr double kMaximumFill = 0.9;

    enum State : int32_t {
        PullingPastThreshold = 0,
        Normal = 1,
        Loading = 2,
    };

    explicit PTRLoadMoreTableFooterView(const CGRect& frame);

    PTRLoadMoreTableFooterDelegate* delegate() const { return m_delegate; }
    void setDelegate(PTRLoadMoreTableFooterDelegate* delegate) { m_delegate = delegate; }
    int32_t state() const { return m_state; }
    // The state's text ("Release to load more...", "Pull up to load
    // more...", "Loading...", looked up in the localisation table); another
    // state only stores itself.
    void setState(int32_t state);
    bool isLoading() const { return m_isLoading; }
    const std::shared_ptr<UILabel>& statusLabel() const { return m_statusLabel; }
    const std::shared_ptr<RefreshIndicatorView>& indicatorView() const { return m_indicatorView; }

    // Background RGB 226, 231, 237 and text RGB 87, 108, 137 when none.
    void setBackgroundColor_textColor_arrowImage(const std::optional<UIColor>& background, const std::optional<UIColor>& textColor,
        const std::shared_ptr<UIImage>& arrowImage);
    // How far the list is pulled past its bottom (or past its top, when
    // the rows do not fill it), as a negative number; 0 when it is not.
    static CGFloat scrollViewDragOffsetFromBottom(const UIScrollView& scrollView);

    void ptrRefreshScrollViewWillBeginDragging(UIScrollView& scrollView);
    void ptrRefreshScrollViewDidScroll(UIScrollView& scrollView);
    void ptrRefreshScrollViewDidEndDragging(UIScrollView& scrollView);
    void startAnimatingWithScrollView(UIScrollView& scrollView);
    void ptrRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView& scrollView);

private:
    PTRLoadMoreTableFooterDelegate* m_delegate { nullptr };
    int32_t m_state { Normal };
    bool m_isLoading { false };
    std::shared_ptr<UILabel> m_statusLabel;
    std::shared_ptr<RefreshIndicatorView> m_indicatorView;
};
