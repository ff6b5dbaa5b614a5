#pragma once

#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <vector>

class HeadPageCellDataSource;
class PageRingMotion;
class HeadPageCellDelegate;
class UIImageView;
class UIScrollView;
class UIView;
class YellowColorPageControl;

// The banner carousel of the front page: a ring of full-width pages that
// moves on by one every 5 seconds, swipes both ways with wrap-around, and
// shows dots and an ad mark. The scroll view is three pages wide (previous,
// current, next) and rests on the middle one; at most three page views live
// in it, the others wait to be used again. A page view is known by its tag
// (the page's index, -1 for none).
class HeadPageCell : public UITableViewCell, public UIScrollViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "HeadPageCell";
    static constexpr double kAutoScrollDelay = 5.0;

    HeadPageCell();
    ~HeadPageCell() override;
    static std::shared_ptr<HeadPageCell> loadFromXib();

    // Loads the whole carousel from the data source and starts at page 0.
    void pageCellLoadData();
    void autoScrollStart();
    void autoScrollStop();
    void scrollToPageIndex(int slot);
    void scrollNextPage();
    bool isShowingPageForIndex(long index) const;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

    std::weak_ptr<HeadPageCellDataSource> dataSource;
    std::weak_ptr<HeadPageCellDelegate> delegate;

    long currentIndex() const { return m_currentIndex; }
    const std::shared_ptr<UIScrollView>& pageScrollView() const { return m_pageScrollView; }
    const std::shared_ptr<YellowColorPageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<UIImageView>& adMark() const { return m_adMark; }

private:
    long pages() const;
    CGSize pageCellSize();
    bool adMarkHiddenWithIndex(long index) const;
    long getPreviouIndex() const;
    long getNextIndex() const;
    void setAdMark(long index);
    void recycleImageViews();
    std::shared_ptr<UIView> dequeueRecycledPage();
    void setupPageForIndex_withFrame(long index, const CGRect& frame);
    void scrollImageClieked(long index);

    long m_currentIndex = 0;
    std::vector<std::shared_ptr<UIView>> m_recycledViewSet;
    std::shared_ptr<UIScrollView> m_pageScrollView;
    std::shared_ptr<YellowColorPageControl> m_pageControl;
    std::shared_ptr<UIImageView> m_adMark;
    std::unique_ptr<PageRingMotion> m_motion;
};
