/*
 * Shows a long row of thumbnails with only the views near the visible part in place. Setting the
 * data source or scrolling leads to setPages, which works out the index range, moves views outside
 * it to a recycled set and fills the gaps from that set before making new ones. A view's tag
 * carries its picture index, and the lookup, recycling and tap code all rely on it.
 */
#include "Controller/Picture/ZRImageGalleryThumbnailScrollView.h"

#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

ZRImageGalleryThumbnailScrollView::ZRImageGalleryThumbnailScrollView(const CGRect& frame)
    : UIScrollView(frame)
{
}

ZRImageGalleryThumbnailScrollView::~ZRImageGalleryThumbnailScrollView() = default;

void ZRImageGalleryThumbnailScrollView::setDatasource(std::weak_ptr<ZRImageGalleryThumbnailScrollViewDatasource> datasource)
{
    // The source must be stored first, because the content size and the pages below both ask it
    // for the image count.
    m_datasource = std::move(datasource);
    // The strip is its own scroll delegate, which is how scrolling reaches setPages; selection
    // goes to a separate delegate.
    setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(sharedView()));
    setContentSize(CGSizeMake(static_cast<double>(getImageCount()) * kThumbnailStep, bounds().size.height));
    setPages();
}

long ZRImageGalleryThumbnailScrollView::getImageCount() const
{
    auto source = m_datasource.lock();
    // A source that is gone or reports a negative count is treated as having no images. The
    // const_cast is there because the data source interface takes a non-const strip.
    return source ? std::max(0L, source->numberOfImagesInThumbnailScrollView(const_cast<ZRImageGalleryThumbnailScrollView&>(*this))) : 0;
}

CGRect ZRImageGalleryThumbnailScrollView::frameForImageViewAtIndex(long index) const
{
    return CGRectMake(kThumbnailStep * static_cast<double>(index), 0, kThumbnailWidth, bounds().size.height);
}

long ZRImageGalleryThumbnailScrollView::getFirstVisibleIndex() const
{
    // At offset 500, 500 / 95 rounds down to 5, and two spare thumbnails on the left make the
    // first index 3.
    return std::max(0L, static_cast<long>(std::floor(contentOffset().x / kThumbnailStep)) - 2);
}

long ZRImageGalleryThumbnailScrollView::getLastVisibleIndex() const
{
    long last = static_cast<long>(std::floor((contentOffset().x + bounds().size.width) / kThumbnailStep)) + 2;
    // With offset 500 and width 320, 820 / 95 rounds down to 8, plus 2 gives 10; with only 8
    // images the result is 7. With no images it is -1, so the loop in setPages doesn't run.
    return std::min(getImageCount() - 1, last);
}

bool ZRImageGalleryThumbnailScrollView::isShowingPageForIndex(long index)
{
    // Recycled views have left the strip, so a search by tag finds only thumbnails in place. The
    // tag base keeps index 0 apart from the default tag 0 of other views.
    return viewWithTag(tagForIndex(index)) != nullptr;
}

void ZRImageGalleryThumbnailScrollView::scrollViewDidScroll(UIScrollView&)
{
    setPages();
}

void ZRImageGalleryThumbnailScrollView::setPages()
{
    long first = getFirstVisibleIndex();
    long last = getLastVisibleIndex();
    // Most small scroll steps leave the range unchanged and end here. The first index is at least
    // 0, so the initial -1 can't match and the first call does the full work.
    if (first == m_oldFirstIndex && last == m_oldLastIndex)
        return;
    // Store the new range before recycling, since recycleImageViews compares against these
    // members.
    m_oldFirstIndex = first;
    m_oldLastIndex = last;
    recycleImageViews();
    for (long index = first; index <= last; ++index) {
        if (!isShowingPageForIndex(index))
            setupPageForIndex(index);
    }
}

void ZRImageGalleryThumbnailScrollView::recycleImageViews()
{
    // Walks a copy, because removing a view changes the subview list.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(subviews())) {
        auto thumbnail = std::dynamic_pointer_cast<UIImageView>(view);
        if (!thumbnail || thumbnail->tag() < kTagBase)
            continue;
        long index = indexForTag(thumbnail->tag());
        if (index >= m_oldFirstIndex && index <= m_oldLastIndex)
            continue;
        // Stops the pending load so that a late picture can't land in this view after it has been
        // given another index.
        cancelCurrentImageLoad(*thumbnail);
        thumbnail->removeFromSuperview();
        m_recycled.insert(thumbnail);
    }
}

std::shared_ptr<UIImageView> ZRImageGalleryThumbnailScrollView::dequeueRecycledPage()
{
    if (m_recycled.empty())
        return nullptr;
    // The set is ordered by pointer, so the view taken may last have shown any index;
    // setupPageForIndex therefore checks its frame and tag.
    auto view = *m_recycled.begin();
    m_recycled.erase(m_recycled.begin());
    return view;
}

void ZRImageGalleryThumbnailScrollView::setupPageForIndex(long index)
{
    CGRect frame = frameForImageViewAtIndex(index);
    auto view = dequeueRecycledPage();
    if (!view) {
        // The frame off to the left and the free tag make a new view fail the match below, so it
        // gets a full setup.
        view = std::make_shared<UIImageView>(CGRectMake(-kThumbnailWidth, 0, frame.size.width, frame.size.height));
        view->setUserInteractionEnabled(true);
        view->setContentMode(UIViewContentMode::ScaleAspectFit);
        view->setImage(UIImage::imageNamed("placeholder-logo"));
        view->setTag(kFreeTag);
        // The strip holds the view and the view holds its recognizer, so a strong capture would
        // form a cycle.
        std::weak_ptr<UIView> weakSelf = sharedView();
        view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer& recognizer) {
            if (auto self = std::static_pointer_cast<ZRImageGalleryThumbnailScrollView>(weakSelf.lock()))
                self->handleTap(recognizer);
        }));
    }
    // A thumbnail that left the range and came back is still as it was.
    if (CGRectEqualToRect(view->frame(), frame) && view->tag() == tagForIndex(index)) {
        addSubview(view);
        return;
    }
    ++m_setupCount;
    // Removes the band and caption of the former index, which would otherwise pile up with each
    // reuse.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(view->subviews()))
        subview->removeFromSuperview();
    auto band = std::make_shared<UIImageView>(CGRectMake(0, frame.size.height - kCaptionHeight, frame.size.width, kCaptionHeight));
    band->setImage(UIImage::imageNamed("BG_Preferential_Image.png"));
    auto caption = std::make_shared<UILabel>(band->bounds());
    caption->setBackgroundColor(UIColor::clearColor());
    caption->setTextColor(UIColor::whiteColor());
    caption->setFont(UIFont::systemFontOfSize(13));
    caption->setTextAlignment(NSTextAlignment::Center);
    auto source = m_datasource.lock();
    caption->setText(source ? source->thumbnailScrollView_imageNameAtInex(*this, index) : "");
    band->addSubview(caption);
    view->addSubview(band);
    view->setFrame(frame);
    view->setTag(tagForIndex(index));
    std::string address = source ? source->thumbnailScrollView_imageUrlAtIndex(*this, index) : "";
    setImageWithURL_placeholderImage(*view, address, UIImage::imageNamed("placeholder-logo"));
    addSubview(view);
}

void ZRImageGalleryThumbnailScrollView::handleTap(UIGestureRecognizer& recognizer)
{
    if (recognizer.state() != UIGestureRecognizerState::Recognized || !recognizer.view())
        return;
    // The index is read from the tag at tap time, as the same view serves different indexes over
    // its life.
    long index = indexForTag(recognizer.view()->tag());
    auto delegate = m_selectionDelegate.lock();
    if (!delegate || index < 0)
        return;
    delegate->thumbnailScrollView_imageSelectedAtIndex(*this, index);
    scrollToIndex(index);
}

void ZRImageGalleryThumbnailScrollView::scrollToIndex(long index)
{
    CGRect frame = frameForImageViewAtIndex(index);
    // Centres the thumbnail, then clamps. In a 320-wide strip index 5 gives 475 + 42.5 - 160 =
    // 357.5, while index 0 gives -117.5 and becomes 0.
    double x = frame.origin.x + frame.size.width / 2 - bounds().size.width / 2;
    // When the content is narrower than the strip this is 0, which keeps the upper clamp bound
    // from falling below the lower one.
    double widest = std::max(0.0, contentSize().width - bounds().size.width);
    setContentOffset_animated(CGPointMake(std::clamp(x, 0.0, widest), 0), true);
}
