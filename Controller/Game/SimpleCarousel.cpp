/*
 * Shows one or two slot views in a paged strip that can be swiped round without end. reloadData
 * asks the owner's actions for the views and fills the ring, and resetContentViews lays out the
 * ring around m_currentIndex with the scroll offset on the middle page. Each scroll that reaches
 * an outer page moves m_currentIndex one step and lays out again. The owner sets its actions first
 * and then calls reloadData, which is what builds the ring.
 */
#include "Controller/Game/SimpleCarousel.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"

std::shared_ptr<SimpleCarousel> SimpleCarousel::create(const CGRect& frame)
{
    auto carousel = std::make_shared<SimpleCarousel>(frame);
    // Set here and not in the constructor, because no shared_ptr to the carousel exists until
    // make_shared returns.
    carousel->setDelegate(carousel);
    return carousel;
}

SimpleCarousel::SimpleCarousel(const CGRect& frame)
    : UIScrollView(frame)
{
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(UIColor::clearColor());
    m_placeholderView = std::make_shared<UIImageView>(bounds());
    m_placeholderView->setImage(UIImage::imageNamed("qg_game_index_title_image"));
}

void SimpleCarousel::reloadData()
{
    m_currentIndex = 0;
    // Without a count action the previous count stays in force.
    if (m_dataCount)
        m_count = m_dataCount();
    m_contentViews.clear();
    for (auto shown = subviews(); const auto& subview : shown)
        subview->removeFromSuperview();
    CGFloat width = frame().size.width;
    if (m_count <= 0) {
        m_placeholderView->setFrame(bounds());
        addSubview(m_placeholderView);
        setContentSize(CGSizeMake(width, 0));
        return;
    }
    auto slotView = [this](long slot) { return m_contentViewAtIndex ? m_contentViewAtIndex(slot) : nullptr; };
    if (m_count == 1) {
        // A lone page may come from either slot: slot 1 is asked when slot 0 gives no view.
        auto first = slotView(0);
        if (!first)
            first = slotView(1);
        if (first)
            m_contentViews.push_back(first);
        setContentSize(CGSizeMake(width, 0));
    } else {
        // Each slot is asked for twice and has to give a new view each time, since one view cannot
        // stand on two pages at once. A count above 2 still uses slots 0 and 1.
        for (long slot : { 0, 1, 0, 1 }) {
            if (auto view = slotView(slot))
                m_contentViews.push_back(view);
        }
        setContentSize(CGSizeMake(width * 3, 0));
    }
    resetContentViews();
}

long SimpleCarousel::getLastOrNextIndex(long index) const
{
    long size = static_cast<long>(m_contentViews.size());
    // Only one step past either end wraps: in a ring of four, -1 gives 3 and 4 gives 0.
    if (index == -1)
        return size - 1;
    if (index == size)
        return 0;
    return index;
}

void SimpleCarousel::resetContentViews()
{
    if (m_contentViews.empty())
        return;
    if (m_count < 2) {
        // The same view is placed twice and the second frame wins, so it ends at x = width, where
        // the offset set below points.
        m_views = { m_contentViews.front(), m_contentViews.front() };
    } else {
        auto at = [this](long index) { return m_contentViews[static_cast<size_t>(getLastOrNextIndex(index))]; };
        // At position 0 of four the pages are 3, 0 and 1, that is slots 1, 0 and 1.
        m_views = { at(m_currentIndex - 1), at(m_currentIndex), at(m_currentIndex + 1) };
    }
    for (auto shown = subviews(); const auto& subview : shown)
        subview->removeFromSuperview();
    CGSize size = frame().size;
    // A weak pointer, because the carousel owns the views, which own the recognizers and their
    // closures; a strong one would form a cycle.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    for (size_t page = 0; page < m_views.size(); ++page) {
        const auto& view = m_views[page];
        view->setFrame(CGRectMake(static_cast<CGFloat>(page) * size.width, 0, size.width, size.height));
        view->setUserInteractionEnabled(true);
        addSubview(view);
        // The ring's views are laid out again on every step, so old recognizers go first;
        // otherwise one tap would report several times.
        for (auto recognizers = view->gestureRecognizers(); const auto& recognizer : recognizers)
            view->removeGestureRecognizer(recognizer.get());
        view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer& tap) {
            auto self = std::static_pointer_cast<SimpleCarousel>(weakSelf.lock());
            if (self && tap.view())
                self->touchContentView(*tap.view());
        }));
    }
    setContentOffset(CGPointMake(frame().size.width, 0));
}

void SimpleCarousel::scrollViewDidScroll(UIScrollView&)
{
    // An empty ring has no pages to move between.
    if (m_contentViews.empty())
        return;
    CGFloat offset = contentOffset().x;
    CGFloat width = frame().size.width;
    // The offset is put back to one width after a step, strictly between both limits, so that
    // change does not cause another step.
    if (width > 0 && offset >= 2 * width) {
        m_currentIndex = getLastOrNextIndex(m_currentIndex + 1);
        resetContentViews();
    } else if (offset <= 0) {
        m_currentIndex = getLastOrNextIndex(m_currentIndex - 1);
        resetContentViews();
    }
    // Scroll events arrive many times per page, but the owner hears only of a changed position.
    // m_tempIndex starts at kNoIndex, so position 0 is reported the first time too.
    if (m_currentIndex == m_tempIndex)
        return;
    m_tempIndex = m_currentIndex;
    // Positions 0 to 3 become slots 0, 1, 0, 1.
    if (m_selectContentView)
        m_selectContentView(m_currentIndex % 2);
}

void SimpleCarousel::touchContentView(UIView& view)
{
    if (m_tapBlock)
        m_tapBlock(dynamic_cast<UIImageView*>(&view) ? 1 : 0);
}
