/*
 * Shows one picture in a scroll view that can be zoomed. The three display methods differ only in
 * the address and placeholder size they work out; load then resets the zoom, frames the image view
 * and starts the request. When loadImageFinish arrives, the frame is fitted again to the real
 * image and double-tap zoom is unlocked. Single taps wait in the main run loop under this object's
 * pointer, so a second tap or the destructor can cancel them. The rotation methods use unzoomed
 * picture coordinates, so a centre read before a size change can be restored after it.
 */
#include "Controller/Picture/ZRImageZoomableView.h"

#include "Model/Picture/Picture.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/imageloader/GifImageView+GifCache.h"
#include "foundation/imageloader/GifImageView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cfloat>

namespace {

constexpr CGFloat kBottomSpace = 20;
constexpr CGFloat kPlaceholderWidth = 300;
constexpr CGFloat kPlaceholderHeight = 150;

std::string marker(const char* key)
{
    return ServiceSettings::shared().value("imageServices")[key].stringValue();
}

bool contains(const std::string& text, const std::string& part)
{
    // Searching for an empty string succeeds at position 0, so an empty marker has to be refused
    // here or it would match every address.
    return !part.empty() && text.find(part) != std::string::npos;
}

} // namespace

ZRImageZoomableView::ZRImageZoomableView(const CGRect& frame)
    : UIScrollView(frame)
    , m_imageView(std::make_shared<GifImageView>(CGRectMake(0, 0, frame.size.width, frame.size.height)))
{
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBouncesZoom(true);
    setDecelerationRate(0.99);
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_imageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleLeftMargin
        | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_imageView->setBackgroundColor(UIColor::clearColor());
    addSubview(m_imageView);
}

ZRImageZoomableView::~ZRImageZoomableView()
{
    // The delayed tap halves are queued under this pointer, so they are dropped before the pointer
    // stops being valid as a key.
    RunLoop::main().cancelPreviousPerformRequests(this);
}

std::optional<std::string> ZRImageZoomableView::sizedStrategyPictureAddress(const std::string& address)
{
    bool large = UIScreen::mainScreen().scale() >= 2;
    bool first = contains(address, marker("sizedMarker"));
    bool second = contains(address, marker("widthMarker"));
    // With both markers or neither found, the size goes after the whole address: "x/a.png" becomes
    // "x/a.png!a-3-604x.jpg" at scale 2. With exactly one found, it goes before the extension:
    // "x/a.png" becomes "x/a_604.png".
    if (first == second)
        return address + (large ? "!a-3-604x.jpg" : "!a-3-280x.jpg");
    size_t dot = address.rfind('.');
    size_t slash = address.rfind('/');
    // A last dot that comes before the last slash belongs to a host or folder name, as in "a.b/c",
    // so it does not count as an extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    return address.substr(0, dot) + (large ? "_604" : "_280") + address.substr(dot);
}

void ZRImageZoomableView::displayImage(const Picture& picture)
{
    CGFloat pageWidth = bounds().size.width;
    CGSize placeholder = CGSizeMake(std::min(pageWidth, kPlaceholderWidth), kPlaceholderHeight);
    // A known size is only ever scaled down: on a page 320 wide, 640 x 960 gives 320 x 480, while
    // 200 x 100 stays as it is. A width of 0 keeps the default placeholder and avoids dividing by
    // zero.
    if (picture.bigWidth > 0) {
        CGFloat width = std::min<CGFloat>(pageWidth, picture.bigWidth);
        CGFloat height = picture.bigWidth > pageWidth ? picture.bigHeight * width / picture.bigWidth : picture.bigHeight;
        placeholder = CGSizeMake(width, height);
    }
    load(picture.bigUrl, placeholder);
}

void ZRImageZoomableView::displayImageWithUrl(const std::string& address)
{
    auto sized = sizedStrategyPictureAddress(address);
    // Without a variant no load is started, so the page keeps what it had.
    if (!sized)
        return;
    load(*sized, CGSizeMake(std::min(bounds().size.width, kPlaceholderWidth), kPlaceholderHeight));
}

void ZRImageZoomableView::displayMobileGameImage(const std::string& address)
{
    load(address, CGSizeMake(std::min(bounds().size.width, kPlaceholderWidth), kPlaceholderHeight));
}

void ZRImageZoomableView::load(const std::string& address, CGSize placeholderSize)
{
    // The delegates are weak pointers to this object, and a shared owner exists only after
    // construction, so they are set here and not in the constructor.
    auto self = std::dynamic_pointer_cast<ZRImageZoomableView>(sharedView());
    setDelegate(std::weak_ptr<UIScrollViewDelegate>(self));
    m_imageView->setDelegate(std::weak_ptr<GifImageDelegate>(self));
    // Zooming works through a transform on the image view, and a frame set under a transform would
    // be taken as the zoomed size. The zoom therefore goes back to 1 before the frame is set.
    setZoomScale(1);
    m_imageView->setFrame(fittedFrame(placeholderSize));
    setImageWithURL_placeholderImage(*m_imageView, address, placeholderImageWithSize(placeholderSize));
    setMaxMinZoomScalesForCurrentBounds();
    setZoomScale(minimumZoomScale());
}

void ZRImageZoomableView::cancelImageRequest()
{
    cancelCurrentImageLoad(*m_imageView);
}

CGRect ZRImageZoomableView::fittedFrame(CGSize pictureSize) const
{
    CGSize space = CGSizeMake(bounds().size.width, bounds().size.height - kBottomSpace);
    if (pictureSize.width <= 0 || pictureSize.height <= 0)
        return CGRectMake(0, 0, space.width, space.height);
    // The smaller ratio lets the whole picture fit, and small pictures are enlarged too. On a 320
    // x 500 page the space is 320 x 480, so 640 x 480 gets scale 0.5 and the frame (0, 120, 320,
    // 240).
    CGFloat scale = std::min(space.width / pictureSize.width, space.height / pictureSize.height);
    CGSize fitted = CGSizeMake(pictureSize.width * scale, pictureSize.height * scale);
    return CGRectMake((space.width - fitted.width) / 2, (space.height - fitted.height) / 2, fitted.width, fitted.height);
}

CGRect ZRImageZoomableView::frameForPageWithImage(const Picture& picture) const
{
    return fittedFrame(CGSizeMake(picture.bigWidth, picture.bigHeight));
}

void ZRImageZoomableView::setMaxMinZoomScalesForCurrentBounds()
{
    setMinimumZoomScale(1);
    bool fullWidth = bounds().size.width >= UIScreen::mainScreen().bounds().size.width;
    setMaximumZoomScale(fullWidth ? 3 : 2);
}

void ZRImageZoomableView::loadImageFinish(const std::shared_ptr<UIImage>& image)
{
    // Zooming by double tap is allowed even when no image came; in that case the placeholder's
    // frame stays.
    m_tapZoomAllowed = true;
    setZoomScale(1);
    if (image)
        m_imageView->setFrame(fittedFrame(image->size()));
}

UIView* ZRImageZoomableView::viewForZoomingInScrollView(UIScrollView&)
{
    return m_imageView.get();
}

void ZRImageZoomableView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    // A picture smaller than the page stays in its middle.
    CGSize page = bounds().size;
    CGRect frame = m_imageView->frame();
    // Each axis is handled by itself. A side longer than the page starts at 0, so scrolling can
    // reach its beginning; a height of 240 on a page of 500 starts at 130.
    frame.origin.x = frame.size.width < page.width ? (page.width - frame.size.width) / 2 : 0;
    frame.origin.y = frame.size.height < page.height ? (page.height - frame.size.height) / 2 : 0;
    m_imageView->setFrame(frame);
}

// A single tap's touches reach the next responder only once no second tap
// has come within the wait; a double tap cancels both halves and zooms.
// The event is not kept: the delayed halves pass none.
void ZRImageZoomableView::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    // An empty set counts as no tap and goes to the base class, as three or more taps do.
    long taps = touches.empty() ? 0 : touches.front()->tapCount();
    if (taps == 2) {
        RunLoop::main().cancelPreviousPerformRequests(this);
        return;
    }
    if (taps != 1) {
        UIScrollView::touchesBegan_withEvent(touches, event);
        return;
    }
    std::weak_ptr<UIView> weakSelf = sharedView();
    RunLoop::main().performAfterDelay(this, kTapWait, [weakSelf, touches] {
        auto self = weakSelf.lock();
        if (UIResponder* next = self ? self->nextResponder() : nullptr)
            next->touchesBegan_withEvent(touches, nullptr);
    });
}

void ZRImageZoomableView::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    long taps = touches.empty() ? 0 : touches.front()->tapCount();
    if (taps == 2) {
        RunLoop::main().cancelPreviousPerformRequests(this);
        handleDoubleTap();
        return;
    }
    if (taps != 1) {
        UIScrollView::touchesEnded_withEvent(touches, event);
        return;
    }
    std::weak_ptr<UIView> weakSelf = sharedView();
    // This half waits as long as the began half queued before it, so the next responder gets them
    // in that order. The lock keeps the page alive through both calls below.
    RunLoop::main().performAfterDelay(this, kTapWait, [weakSelf, touches] {
        auto self = std::static_pointer_cast<ZRImageZoomableView>(weakSelf.lock());
        if (!self)
            return;
        if (UIResponder* next = self->nextResponder())
            next->touchesEnded_withEvent(touches, nullptr);
        if (auto listener = self->tapDelegate.lock())
            listener->imageZoomableViewSingleTapped(*self);
    });
}

void ZRImageZoomableView::handleDoubleTap()
{
    CGFloat scale = zoomScale();
    CGFloat minimum = minimumZoomScale();
    if (scale > minimum) {
        // The time grows with the distance to go: from scale 3 to 1 it is 2 / 3 * 0.5, about 0.33
        // seconds, and from 2 to 1 it is 0.25.
        UIView::animateWithDuration_delay_options_animations_completion((scale - minimum) / scale * 0.5, 0, UIViewAnimationOptionCurveEaseInOut,
            [this, minimum] { setZoomScale(minimum); }, nullptr);
        return;
    }
    if (m_tapZoomAllowed)
        setZoomScale_animated(maximumZoomScale(), true);
}

CGPoint ZRImageZoomableView::pointToCenterAfterRotation() const
{
    // The bounds of a scroll view start at its content offset, so their middle is the centre of
    // the visible part. Scrolled to x 160 at zoom 2 on a page 320 wide, the centre is 320, which
    // is 160 in the unzoomed picture.
    CGPoint centre = CGPointMake(CGRectGetMidX(bounds()), CGRectGetMidY(bounds()));
    CGFloat scale = zoomScale() > 0 ? zoomScale() : 1;
    CGRect frame = m_imageView->frame();
    return CGPointMake((centre.x - frame.origin.x) / scale, (centre.y - frame.origin.y) / scale);
}

CGFloat ZRImageZoomableView::scaleToRestoreAfterRotation() const
{
    CGFloat scale = zoomScale();
    // 0 stands for "was at the minimum". restoreCenterPoint_scale raises it to the minimum in
    // force by then, which may differ from the old one.
    return scale <= minimumZoomScale() + FLT_EPSILON ? 0 : scale;
}

CGPoint ZRImageZoomableView::maximumContentOffset() const
{
    CGSize content = contentSize();
    CGSize size = bounds().size;
    return CGPointMake(content.width - size.width, content.height - size.height);
}

CGPoint ZRImageZoomableView::minimumContentOffset() const
{
    return CGPointZero;
}

void ZRImageZoomableView::restoreCenterPoint_scale(CGPoint oldCenter, CGFloat oldScale)
{
    // The limits must already be those of the new bounds, because the old scale is clamped to
    // them.
    setZoomScale(std::min(maximumZoomScale(), std::max(minimumZoomScale(), oldScale)));
    CGFloat scale = zoomScale();
    CGPoint centre = CGPointMake(oldCenter.x * scale + m_imageView->frame().origin.x, oldCenter.y * scale + m_imageView->frame().origin.y);
    CGPoint offset = CGPointMake(centre.x - bounds().size.width / 2, centre.y - bounds().size.height / 2);
    CGPoint maximum = maximumContentOffset();
    CGPoint minimum = minimumContentOffset();
    // The minimum is applied last because the maximum is negative when the content is smaller than
    // the page: content 300 on a page of 320 gives -20, and the offset becomes 0.
    offset.x = std::max(minimum.x, std::min(maximum.x, offset.x));
    offset.y = std::max(minimum.y, std::min(maximum.y, offset.y));
    setContentOffset(offset);
}
