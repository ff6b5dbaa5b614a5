#pragma once

#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class SSHeadView;
class UIScrollView;

// A list bar over a horizontally paged area holding one table per list; a
// swipe selects the bar's button of the page reached.
class SSGameSystemView : public UIView, public UIScrollViewDelegate {
public:
    static std::shared_ptr<SSGameSystemView> create(const CGRect& frame);
    explicit SSGameSystemView(const CGRect& frame);

    void importContentViews(const std::vector<std::shared_ptr<UIView>>& views);
    // The screens with two tabs show one tab view at a time, filling their
    // root view.
    static void showTab(UIView& root, SSGameSystemView& shown, SSGameSystemView& hidden);
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    const std::shared_ptr<SSHeadView>& headView() const { return m_headView; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    std::function<void(long page)> scrollViewIndexBlock;

private:
    std::shared_ptr<SSHeadView> m_headView;
    std::shared_ptr<UIView> m_container;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UIView> m_line;
};
