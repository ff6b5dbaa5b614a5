#pragma once

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <functional>
#include <memory>
#include <vector>

class UIImageView;

// An endlessly looping, paged horizontal strip of one or two slots whose
// views its owner builds through actions. With two slots the ring holds four
// pages (slot 0, 1, 0, 1) of which three are laid out around the middle one;
// scrolling past either side moves the ring and lays out again, so the
// middle page always shows. A tap reports 1 for an image view and 0 for any
// other page: owners build slot 1 as an image view. Main thread.
class SimpleCarousel : public UIScrollView, public UIScrollViewDelegate {
public:
    using DataCountAction = std::function<long()>;
    using ContentViewAction = std::function<std::shared_ptr<UIView>(long index)>;
    using IndexAction = std::function<void(long index)>;

    static constexpr long kNoIndex = 127;

    // The carousel is its own scroll delegate.
    static std::shared_ptr<SimpleCarousel> create(const CGRect& frame);
    explicit SimpleCarousel(const CGRect& frame);

    void setDataCount(DataCountAction action) { m_dataCount = std::move(action); }
    void setContentViewAtIndex(ContentViewAction action) { m_contentViewAtIndex = std::move(action); }
    void setTapBlock(IndexAction action) { m_tapBlock = std::move(action); }
    void setSelectContentView(IndexAction action) { m_selectContentView = std::move(action); }

    // Builds the ring anew from the actions and shows slot 0.
    void reloadData();
    void resetContentViews();
    // -1 is the ring's last position, the ring's size its first.
    long getLastOrNextIndex(long index) const;
    void touchContentView(UIView& view);

    long currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(long index) { m_currentIndex = index; }
    long count() const { return m_count; }
    const std::vector<std::shared_ptr<UIView>>& contentViews() const { return m_contentViews; }
    const std::vector<std::shared_ptr<UIView>>& views() const { return m_views; }
    const std::shared_ptr<UIImageView>& placeholderView() const { return m_placeholderView; }

    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    DataCountAction m_dataCount;
    ContentViewAction m_contentViewAtIndex;
    IndexAction m_tapBlock;
    IndexAction m_selectContentView;
    long m_count = 0;
    std::vector<std::shared_ptr<UIView>> m_contentViews;
    std::vector<std::shared_ptr<UIView>> m_views;
    long m_currentIndex = 0;
    long m_tempIndex = kNoIndex;
    std::shared_ptr<UIImageView> m_placeholderView;
};
