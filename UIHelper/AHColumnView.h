#pragma once

#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "platform/foundation/NSRange.h"
#include "platform/ui/UIScrollView.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A sideways pager of one page per column, all of one width. Only the pages
// that meet the visible area are subviews; pages that scroll out are parked
// by reuse identifier and handed out again through
// dequeueReusableCellWithIdentifier, as table cells are. The scroll view's
// own delegate is left to the owner.
class AHColumnView : public UIScrollView {
public:
    static constexpr unsigned long kNotFound = static_cast<unsigned long>(std::numeric_limits<long>::max());

    explicit AHColumnView(const CGRect& frame = CGRectZero);
    // A pager that stops on whole pages, without bounces or scroll
    // indicators, on a clear background that grows with its superview's
    // height; its owner is its scroll delegate too.
    static std::shared_ptr<AHColumnView> pagerWithFrame(const CGRect& frame, const std::shared_ptr<AHColumnViewDelegate>& delegate,
        const std::shared_ptr<AHColumnViewDataSource>& dataSource);

    std::shared_ptr<AHColumnViewDataSource> columnViewDataSource() const { return m_dataSource.lock(); }
    void setColumnViewDataSource(std::weak_ptr<AHColumnViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<AHColumnViewDelegate> columnViewDelegate() const { return m_columnDelegate.lock(); }
    void setColumnViewDelegate(std::weak_ptr<AHColumnViewDelegate> delegate) { m_columnDelegate = std::move(delegate); }

    // Asks the data source again for every shown page.
    void reloadData();
    // Moves (without animation) to the column and loads it afresh.
    void reloadColumnAtIndex(long index);

    std::shared_ptr<AHColumnViewCell> viewForItemAtIndex(unsigned long index) const;
    unsigned long indexForView(const AHColumnViewCell& view) const;
    std::shared_ptr<AHColumnViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    CGRect rectForItemAtIndex(unsigned long index) const;
    std::set<unsigned long> indexesForItemsInRect(const CGRect& rect) const;

    NSRange visibleRange() const { return m_visibleRange; }
    void layoutSubviews() override;

private:
    void reset();
    void loadVisibleItems();
    void showVisibleItems();
    void loadItemAtIndex(unsigned long index);
    void removeView(const std::shared_ptr<AHColumnViewCell>& view);
    std::set<unsigned long> indexesOfVisibleRange() const;

    std::vector<std::shared_ptr<AHColumnViewCell>> m_visibleViews;
    std::map<std::string, std::vector<std::shared_ptr<AHColumnViewCell>>> m_reuseableViews;
    NSRange m_visibleRange { 0, 0 };
    double m_itemWidth { 0 };
    long m_itemCount { 0 };
    bool m_isReloadData { false };
    std::weak_ptr<AHColumnViewDataSource> m_dataSource;
    std::weak_ptr<AHColumnViewDelegate> m_columnDelegate;
};
