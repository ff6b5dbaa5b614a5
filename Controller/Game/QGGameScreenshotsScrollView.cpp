/*
 * Lays screenshot tiles side by side in a scroll view that bounces sideways. A new list replaces
 * the earlier tiles, and each tile receives the whole list as well as its own index and address.
 */
#include "Controller/Game/QGGameScreenshotsScrollView.h"

#include "Controller/Game/QGScreenshotsControl.h"
#include "platform/ui/UIScrollView.h"

QGGameScreenshotsScrollView::QGGameScreenshotsScrollView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::clearColor());
    m_scrollView = std::make_shared<UIScrollView>(bounds());
    m_scrollView->setBounces(true);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_scrollView->setAlwaysBounceVertical(false);
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_scrollView);
}

void QGGameScreenshotsScrollView::setImages(const Array& addresses)
{
    // The loop walks a copy because removeFromSuperview changes the scroll view's own list. The
    // cast spares subviews of other types.
    for (const auto& tile : std::vector<std::shared_ptr<UIView>>(m_scrollView->subviews())) {
        if (std::dynamic_pointer_cast<QGScreenshotsControl>(tile))
            tile->removeFromSuperview();
    }
    // Three addresses give 3 * 113 + 24 = 363; the last tile ends at 238 + 101 = 339, leaving 24
    // points after it.
    m_scrollView->setContentSize(CGSizeMake(static_cast<CGFloat>(addresses.size()) * 113 + 24, m_scrollView->contentSize().height));
    for (size_t index = 0; index < addresses.size(); ++index) {
        auto tile = std::make_shared<QGScreenshotsControl>(CGRectMake(113 * static_cast<CGFloat>(index) + 12, 12, 101, 179));
        tile->setImages(addresses);
        tile->setIndex(static_cast<long>(index));
        tile->setUrl(addresses[index].stringValue());
        m_scrollView->addSubview(tile);
    }
}
