/*
 * Shows a row of equally wide pages and keeps views just for those in sight. Each layout pass runs
 * three steps in order: reset asks for the count and width, loadVisibleItems compares the pages
 * shown with those the offset covers and parks or fetches the difference, and showVisibleItems
 * places them. m_visibleViews runs parallel to m_visibleRange: position 0 holds the page at the
 * range's location. m_isReloadData makes the next load replace the pages that stay in sight too.
 */
#include "UIHelper/AHColumnView.h"

#include <algorithm>
#include <cmath>

AHColumnView::AHColumnView(const CGRect& frame)
    : UIScrollView(frame)
{
    setContentSize(bounds().size);
}

// The data source and the column delegate are held weakly, so the caller has to keep both alive.
std::shared_ptr<AHColumnView> AHColumnView::pagerWithFrame(const CGRect& frame, const std::shared_ptr<AHColumnViewDelegate>& delegate,
    const std::shared_ptr<AHColumnViewDataSource>& dataSource)
{
    auto pager = std::make_shared<AHColumnView>(frame);
    pager->setPagingEnabled(true);
    pager->setBounces(false);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setShowsVerticalScrollIndicator(false);
    pager->setBackgroundColor(UIColor::clearColor());
    pager->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    pager->setDelegate(delegate);
    pager->setColumnViewDelegate(delegate);
    pager->setColumnViewDataSource(dataSource);
    return pager;
}

// Counting: the number of pages and their width, asked on every layout.
void AHColumnView::reset()
{
    auto dataSource = m_dataSource.lock();
    auto delegate = m_columnDelegate.lock();
    m_itemCount = dataSource ? dataSource->numberOfColumns(*this) : 0;
    // With no pages or no delegate the width is 0, and indexesForItemsInRect then answers no pages
    // instead of dividing by it.
    m_itemWidth = (m_itemCount > 0 && delegate) ? delegate->widthForColumn(*this) : 0;
    // A content height of 0 leaves nothing to scroll to vertically.
    setContentSize(CGSizeMake(m_itemWidth * static_cast<double>(m_itemCount), 0));
}

void AHColumnView::reloadData()
{
    // The count and width have to be fresh before the load, which works out the wanted pages from
    // them.
    reset();
    m_isReloadData = true;
    loadVisibleItems();
    setNeedsLayout();
    layoutIfNeeded();
}

void AHColumnView::reloadColumnAtIndex(long index)
{
    auto dataSource = m_dataSource.lock();
    if (!dataSource)
        return;
    // A pager not laid out yet has a count of 0, so this also fetches the width that the offset
    // below is multiplied by.
    if (dataSource->numberOfColumns(*this) != m_itemCount)
        reset();
    setContentOffset(CGPointMake(static_cast<double>(index) * m_itemWidth, 0));
    // The flag covers every page in sight at the new offset, not just the one at index.
    m_isReloadData = true;
    setNeedsLayout();
    layoutIfNeeded();
}

// A scroll view is laid out again whenever its offset changes, so this is also what brings pages
// in and out while the user scrolls.
void AHColumnView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    reset();
    loadVisibleItems();
    showVisibleItems();
}

CGRect AHColumnView::rectForItemAtIndex(unsigned long index) const
{
    return CGRectMake(static_cast<double>(index) * m_itemWidth, 0, m_itemWidth, bounds().size.height);
}

std::set<unsigned long> AHColumnView::indexesForItemsInRect(const CGRect& rect) const
{
    std::set<unsigned long> indexes;
    if (m_itemCount <= 0 || m_itemWidth <= 0)
        return indexes;
    // The fraction is cut off so that an offset a hair past a page edge does not fetch the next
    // page. With pages and a view 320 wide, offset 320.4 counts as 320 and gives page 1 alone,
    // while offset 330 gives first 1 and end ceil(650 / 320) = 3, so pages 1 and 2.
    double x = std::trunc(rect.origin.x);
    auto first = static_cast<long>(x / m_itemWidth);
    auto end = static_cast<long>(std::ceil((rect.size.width + x) / m_itemWidth));
    // The bounds are clamped to the existing pages, since the offset may lie before the first page
    // or reach past the last.
    for (long index = std::max(first, 0L); index < std::min(end, m_itemCount); ++index)
        indexes.insert(static_cast<unsigned long>(index));
    return indexes;
}

std::set<unsigned long> AHColumnView::indexesOfVisibleRange() const
{
    std::set<unsigned long> indexes;
    for (unsigned long index = m_visibleRange.location; index < m_visibleRange.end(); ++index)
        indexes.insert(index);
    return indexes;
}

std::shared_ptr<AHColumnViewCell> AHColumnView::viewForItemAtIndex(unsigned long index) const
{
    if (index < m_visibleRange.location || index >= m_visibleRange.end())
        return nullptr;
    size_t position = index - m_visibleRange.location;
    return position < m_visibleViews.size() ? m_visibleViews[position] : nullptr;
}

unsigned long AHColumnView::indexForView(const AHColumnViewCell& view) const
{
    // Found by address; the place in the list plus the range's location is the index.
    auto found = std::find_if(m_visibleViews.begin(), m_visibleViews.end(), [&](const auto& shown) { return shown.get() == &view; });
    if (found == m_visibleViews.end())
        return kNotFound;
    return m_visibleRange.location + static_cast<unsigned long>(found - m_visibleViews.begin());
}

std::shared_ptr<AHColumnViewCell> AHColumnView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto parked = m_reuseableViews.find(identifier);
    if (parked == m_reuseableViews.end() || parked->second.empty())
        return nullptr;
    auto view = parked->second.back();
    parked->second.pop_back();
    return view;
}

void AHColumnView::loadVisibleItems()
{
    std::set<unsigned long> shown = indexesOfVisibleRange();
    std::set<unsigned long> wanted = indexesForItemsInRect(CGRectMake(contentOffset().x, 0, bounds().size.width, bounds().size.height));
    if (shown == wanted && !m_isReloadData)
        return;

    // Pages by index, as shown before this load.
    std::map<unsigned long, std::shared_ptr<AHColumnViewCell>> shownViews;
    // All pages are looked up before one is removed, because each removal shifts the positions
    // that viewForItemAtIndex relies on.
    for (unsigned long index : shown)
        shownViews[index] = viewForItemAtIndex(index);
    std::vector<std::shared_ptr<AHColumnViewCell>> kept;
    for (auto entry = shownViews.rbegin(); entry != shownViews.rend(); ++entry) {
        if (!wanted.contains(entry->first))
            removeView(entry->second);
        else
            kept.push_back(entry->second);
    }
    // The wanted indexes have no gaps, so the first and last describe them: pages 1 and 2 give
    // location 1 and length 2. The range has to be set before loading, as loadItemAtIndex takes
    // its insert position from it.
    m_visibleRange = wanted.empty() ? NSMakeRange(0, 0) : NSMakeRange(*wanted.begin(), *wanted.rbegin() - *wanted.begin() + 1);

    if (m_isReloadData) {
        m_isReloadData = false;
        // The old pages are parked before new ones are asked for, so the data source can dequeue
        // them at once.
        for (const auto& view : kept)
            removeView(view);
        for (unsigned long index : wanted)
            loadItemAtIndex(index);
        return;
    }
    for (unsigned long index : wanted) {
        if (!shown.contains(index))
            loadItemAtIndex(index);
    }
}

void AHColumnView::loadItemAtIndex(unsigned long index)
{
    auto dataSource = m_dataSource.lock();
    if (!dataSource)
        return;
    auto view = dataSource->columnView_cellForColumnAtIndex(*this, static_cast<long>(index));
    if (!view)
        return;
    view->setAutoresizingMask(view->autoresizingMask() | UIViewAutoresizingFlexibleHeight);
    // Keeps the list in index order. Scrolling back from pages 2 and 3 to 1 and 2 leaves page 2 in
    // the list, and page 1 goes in at position 0 before it. The cap at the list's size keeps the
    // insert position valid.
    size_t position = std::min<size_t>(index - m_visibleRange.location, m_visibleViews.size());
    m_visibleViews.insert(m_visibleViews.begin() + static_cast<long>(position), view);
}

void AHColumnView::showVisibleItems()
{
    for (unsigned long index = m_visibleRange.location; index < m_visibleRange.end(); ++index) {
        auto view = viewForItemAtIndex(index);
        if (!view)
            continue;
        // Set on every pass, so pages follow a changed width or height; a page already in the
        // pager is not added again.
        view->setFrame(rectForItemAtIndex(index));
        if (!view->superview())
            addSubview(view);
    }
}

// Parking: the page leaves the pager and waits in the set of its reuse
// identifier; a page without one is dropped.
void AHColumnView::removeView(const std::shared_ptr<AHColumnViewCell>& view)
{
    if (!view)
        return;
    // This copy keeps the page alive once the superview and the list have let go of it.
    auto keep = view;
    keep->removeFromSuperview();
    std::erase(m_visibleViews, keep);
    // Runs before the page is parked, so its delegate has been told before the page can be
    // dequeued.
    keep->prepareForReuse();
    if (!keep->reuseIdentifier().empty())
        m_reuseableViews[keep->reuseIdentifier()].push_back(keep);
}
