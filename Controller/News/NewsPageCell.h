#pragma once

#include "UIHelper/PageRingMotion.h"
#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITableViewCell.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NewsPageCell;
class UILabel;
class UIScrollView;
class YellowColorPageControl;

// Where a carousel gets its pages; all required.
class NewsPageCellDataSource {
public:
    virtual ~NewsPageCellDataSource() = default;
    virtual long numberOfPageInScrollView(NewsPageCell& cell) = 0;
    // A new page view for the item. A page that holds an image view is
    // reused for other items, the cell loading each item's picture into it;
    // an image view left empty here is filled the same way. Without a page
    // the cell makes a black one with a picture and a badge.
    virtual std::shared_ptr<UIView> pageView_cellForItemAtIndex(NewsPageCell& cell, long index) = 0;
    virtual std::string pageTitle_cellForItemAtIndex(NewsPageCell& cell, long index) = 0;
    virtual std::string pageImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) = 0;
    // The name of a small badge picture laid under the page's labels; none
    // for no badge.
    virtual std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) = 0;
};

// Both optional; respondsToSelector("sizeForPageCell") tells whether the
// delegate gives the page size.
class NewsPageCellDelegate : public virtual NSObjectProtocol {
public:
    virtual CGSize sizeForPageCell(NewsPageCell&) { return CGSizeZero; }
    virtual void pageCell_didSelectAtIndex(NewsPageCell&, long) { }
};

// The carousel at the top of a list: an endless row of big pictures with a
// title line and page dots that turns by itself every 5 seconds. The row
// holds three slots (previous, current, next page) and always comes back to
// the middle one, so it never reaches an end; page views leaving the slots
// are kept for reuse. With two pages the previous and the next slot show
// the same item, each in a page view of its own.
class NewsPageCell : public UITableViewCell, public UIScrollViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "PageCell";
    static constexpr double kTurnInterval = 5;
    static constexpr const char* kPlaceholderName = "placeholder-scoll.png";

    NewsPageCell();
    ~NewsPageCell() override;
    static std::shared_ptr<NewsPageCell> loadFromXib() { return std::make_shared<NewsPageCell>(); }

    // Rebuilds the pages; call after every change of the data.
    void pageCellLoadData();
    void autoScrollStart();
    void autoScrollStop();

    std::weak_ptr<NewsPageCellDataSource> dataSource;
    std::weak_ptr<NewsPageCellDelegate> delegate;

    long currentIndex() const { return m_currentIndex; }
    bool isAutoScrollScheduled() const { return m_motion.isTurnScheduled(); }
    const std::shared_ptr<UIScrollView>& pageScrollView() const { return m_pageScrollView; }
    const std::shared_ptr<YellowColorPageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<UILabel>& pageTitle() const { return m_pageTitle; }
    // The page view in each slot (none where a slot is empty).
    const std::array<std::shared_ptr<UIView>, 3>& slotPages() const { return m_slotPages; }

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;
    void layoutSubviews() override;

    // The turn the timer makes (public for the owner's tests of it).
    void autoScroll();

private:
    CGSize pageCellSize();
    long pages();
    long wrapped(long index);
    long getPreviouIndex() { return wrapped(m_currentIndex - 1); }
    long getNextIndex() { return wrapped(m_currentIndex + 1); }
    std::string newsTitleWithIndex(long index);
    void setPageFrame();
    void scrollToPageIndex(long slot);
    void loadItemViews();
    void recycle(const std::shared_ptr<UIView>& page);
    std::shared_ptr<UIView> dequeueRecycledPage();
    std::shared_ptr<UIView> setupPageForIndex_withFrame(long index, const CGRect& frame);
    std::shared_ptr<UIView> newPage(long index, const CGSize& size);
    static std::shared_ptr<UIView> blankPage(const CGSize& size);
    // The item's picture, badge and tap tag on a page holding an image view.
    void fillPage(UIView& page, long index);
    void scrollImageClieked(long index);

    std::shared_ptr<UIScrollView> m_pageScrollView;
    std::shared_ptr<YellowColorPageControl> m_pageControl;
    std::shared_ptr<UILabel> m_pageTitle;
    std::array<std::shared_ptr<UIView>, 3> m_slotPages;
    std::vector<std::shared_ptr<UIView>> m_recycledPages;
    long m_currentIndex { 0 };
    PageRingMotion m_motion;
};
