/*
 * Shows a set of pictures full screen, one to a page of a horizontally paging scroll view, with a
 * counter and save button above and a text panel below. The pictures arrive through a constructor
 * or are fetched by group id, and either way end in m_images, whose items are a Picture, a
 * StrategyPicture or a plain address. From there tilePages turns the scroll offset into
 * m_currentIndex, fills the labels and keeps only the current page and its neighbours in the
 * scroll view, recycling the rest. Scroll events, rotation and saving all work from
 * m_currentIndex, so it has to change before pages are recycled or set up. The controller must be
 * owned by a shared_ptr before its view loads, since delegates and button handlers are made from
 * weak references to it.
 */
#include "Controller/Picture/PhotoViewController.h"

#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "Model/Picture/StrategyPicture.h"
#include "Model/Picture/StrategyPictureList.h"
#include "Protocol/Picture/SearchPhotosRequest.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/Date.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <cmath>

namespace {

constexpr CGFloat kBarHeight = 44;
constexpr CGFloat kPortraitDetailHeight = 100;
constexpr CGFloat kLandscapeDetailHeight = 80;
// Seconds a cached picture group stays usable before getPhotoRequest fetches it again.
constexpr double kStrategyGroupMaxAge = 1800;

// The iterator pair selects the vector's range constructor, and each pointer converts to the
// matching variant alternative. The Picture objects are shared with the caller's list, not copied.
std::vector<PhotoViewController::Item> itemsOf(const std::vector<std::shared_ptr<Picture>>& pictures)
{
    return { pictures.begin(), pictures.end() };
}

std::vector<PhotoViewController::Item> itemsOf(const std::vector<std::string>& addresses)
{
    return { addresses.begin(), addresses.end() };
}

// Keeps the elements that really are of type Element and drops null ones and those of another
// type. Page numbers count only what is kept: three elements with one of another type give two
// pages.
template<typename List, typename Element>
std::vector<PhotoViewController::Item> itemsOfList(const List& list)
{
    std::vector<PhotoViewController::Item> items;
    for (const auto& element : list) {
        if (auto item = std::dynamic_pointer_cast<Element>(element))
            items.emplace_back(std::move(item));
    }
    return items;
}

// Asked for on each call instead of being stored, because page frames, the content size and the
// landscape test all have to follow the current screen bounds.
CGSize screenSize()
{
    return UIScreen::mainScreen().bounds().size;
}

} // namespace

// m_currentIndex starts one below the selected page so that the first tilePages sees a change and
// lays the page out. With selectedIndex 3 it starts at 2; once the view has jumped to page 3, 3
// differs from 2 and the layout runs. Starting at 3 would make tilePages return early and leave
// the screen black.
PhotoViewController::PhotoViewController(std::vector<Item> images, long selectedIndex, std::string title)
    : m_images(std::move(images))
    , m_initSelectedIndex(selectedIndex)
    , m_currentIndex(selectedIndex - 1)
    , m_titleString(std::move(title))
{
}

PhotoViewController::PhotoViewController(std::vector<std::shared_ptr<Picture>> images, long selectedIndex, std::string title)
    : PhotoViewController(itemsOf(images), selectedIndex, std::move(title))
{
}

PhotoViewController::PhotoViewController(std::vector<std::string> addresses, long selectedIndex, std::string title, bool isTapLastPop)
    : PhotoViewController(itemsOf(addresses), selectedIndex, std::move(title))
{
    // Set in the body because a delegating constructor can't have further member initializers.
    m_isTapLastPhotoPop = isTapLastPop;
}

// There are no pictures yet, so m_currentIndex has to stay at -1 until they arrive. A tilePages on
// an empty list would move it to 0, and the later call, finding page 0 visible again, would return
// without laying anything out.
PhotoViewController::PhotoViewController(int32_t imageGrpId, std::string title)
    : m_currentIndex(-1)
    , m_titleString(std::move(title))
    // Scroll events before the first deceleration lay nothing out here.
    , m_isFirstLoad(false)
    , m_imageGrpId(imageGrpId)
{
}

// After this, a request that outlives the controller has no delegate left to report to.
PhotoViewController::~PhotoViewController()
{
    if (m_searchPhotoRequest)
        m_searchPhotoRequest->delegate.reset();
    if (m_photoRequest)
        m_photoRequest->delegate.reset();
}

// Needs an owning shared_ptr, so it can't be used from a constructor. The cast is there because
// shared_from_this returns a pointer to a base type.
std::weak_ptr<PhotoViewController> PhotoViewController::weakSelf()
{
    return std::static_pointer_cast<PhotoViewController>(shared_from_this());
}

// The interface: the pages over a black view, the title bar (back button,
// counter, save button) at the top and the description panel at the bottom.
void PhotoViewController::loadView()
{
    CGSize screen = screenSize();
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, screen.width, screen.height));
    view->setBackgroundColor(UIColor::blackColor());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    m_imageScrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, screen.width, screen.height));
    m_imageScrollView->setPagingEnabled(true);
    m_imageScrollView->setShowsHorizontalScrollIndicator(false);
    m_imageScrollView->setShowsVerticalScrollIndicator(false);
    m_imageScrollView->setBackgroundColor(UIColor::blackColor());
    view->addSubview(m_imageScrollView);

    m_navigationView = std::make_shared<UIView>(CGRectMake(0, 0, screen.width, kBarHeight));
    m_navigationView->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    m_navigationView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(CGRectMake(0, 0, kBarHeight, kBarHeight));
    // White, as the bar is black: the navigation bars' own chevron is dark.
    back->setImage_forState(UIImage::imageNamed("icon_back_normal"), UIControlStateNormal);
    back->setImage_forState(UIImage::imageNamed("icon_back_pressed"), UIControlStateHighlighted);
    // The handler holds the controller weakly. The controller owns the view and the view owns the
    // button, so a strong reference here would form a cycle and keep them all alive.
    back->addTarget_action_forControlEvents(this, [self = weak_from_this()](UIControl&) {
        if (auto locked = std::static_pointer_cast<PhotoViewController>(self.lock()))
            locked->backButtonClicked();
    }, UIControlEventTouchUpInside);
    m_countLabel = std::make_shared<UILabel>(CGRectMake(kBarHeight, 0, screen.width - kBarHeight * 2, kBarHeight));
    m_countLabel->setTextColor(UIColor::whiteColor());
    m_countLabel->setFont(UIFont::systemFontOfSize(16));
    m_countLabel->setTextAlignment(NSTextAlignment::Center);
    m_countLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_saveButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_saveButton->setFrame(CGRectMake(screen.width - kBarHeight, 7, 30, 30));
    // The flexible left margin keeps the button at the right edge when the bar changes width.
    m_saveButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_saveButton->addTarget_action_forControlEvents(this, [self = weak_from_this()](UIControl&) {
        if (auto locked = std::static_pointer_cast<PhotoViewController>(self.lock()))
            locked->saveButtonClicked();
    }, UIControlEventTouchUpInside);
    m_navigationView->addSubview(back);
    m_navigationView->addSubview(m_countLabel);
    m_navigationView->addSubview(m_saveButton);
    // Added after the scroll view, so the half transparent bar is drawn over the pages and gets
    // the touches in its area first.
    view->addSubview(m_navigationView);

    m_detailView = std::make_shared<UIView>(CGRectMake(0, screen.height - kPortraitDetailHeight, screen.width, kPortraitDetailHeight));
    m_detailView->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    m_detailView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(10, 6, screen.width - 20, 22));
    m_titleLabel->setTextColor(UIColor::whiteColor());
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(15));
    m_titleLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_detailLabel = std::make_shared<UITextView>(CGRectMake(6, 28, screen.width - 12, kPortraitDetailHeight - 30));
    m_detailLabel->setEditable(false);
    m_detailLabel->setBackgroundColor(UIColor::clearColor());
    m_detailLabel->setTextColor(UIColor::whiteColor());
    m_detailLabel->setFont(UIFont::systemFontOfSize(13));
    m_detailLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_detailView->addSubview(m_titleLabel);
    m_detailView->addSubview(m_detailLabel);
    view->addSubview(m_detailView);
    setView(std::move(view));
}

// Moves the bar and the pages below the status bar, then starts the first layout by one of three
// routes: at once for pictures starting at page 0, through getPhotoRequest when there are none, or
// later in viewDidAppear for another start page.
void PhotoViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The status bar overlaps the screen.
    m_variableHeight = 20;
    CGRect bar = m_navigationView->frame();
    m_navigationView->setFrame(CGRectMake(bar.origin.x, m_variableHeight, bar.size.width, bar.size.height));
    CGRect pages = m_imageScrollView->frame();
    // The height shrinks by as much as the top moves down, so the bottom edge stays put. A 480
    // point screen gives pages from 20 to 480, 460 tall, which matches frameForPageAtIndex.
    m_imageScrollView->setFrame(CGRectMake(pages.origin.x, m_variableHeight, pages.size.width, pages.size.height - m_variableHeight));
    m_imageScrollView->setDelegate(std::static_pointer_cast<PhotoViewController>(shared_from_this()));
    setImageScrollViewContentSize();
    // A start page other than 0 needs a jump first. Laying out here would build page 0 and set
    // m_currentIndex to it.
    if (m_initSelectedIndex != 0)
        return;
    if (!m_images.empty())
        tilePages();
    else
        getPhotoRequest();
}

void PhotoViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Light status bar text for the black background; viewWillDisappear puts back both this and
    // the navigation bar.
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void PhotoViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    if (m_initSelectedIndex > 0) {
        // The scroll event of this jump lays the page out.
        m_imageScrollView->setContentOffset(frameForPageAtIndex(m_initSelectedIndex).origin);
        // Cleared so that coming back to this screen keeps the page the user had reached instead
        // of jumping to the start page again.
        m_initSelectedIndex = 0;
    }
    setImageScrollViewContentSize();
}

void PhotoViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    if (m_searchPhotoRequest)
        m_searchPhotoRequest->cancel();
    if (m_photoRequest)
        m_photoRequest->cancel();
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// Page positions are multiples of the screen width, so everything is placed anew: page 2 sits at
// 640 with a width of 320 and at 960 with a width of 480. The content size comes first and the
// offset last, when the pages it points to are in place.
void PhotoViewController::willRotateToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration)
{
    BaseUIViewController::willRotateToInterfaceOrientation_duration(orientation, duration);
    setImageScrollViewContentSize();
    for (const auto& page : shownPages()) {
        page->setFrame(frameForPageAtIndex(page->index()));
        // The zoom limits depend on the page's bounds, so they are worked out after the new frame
        // is set and before the zoom is put back to the minimum.
        page->setMaxMinZoomScalesForCurrentBounds();
        page->setZoomScale(page->minimumZoomScale());
        // showPicture indexes m_images without a check, so the range is tested by its callers.
        if (page->index() >= 0 && page->index() < getImageCount())
            showPicture(*page, page->index());
    }
    // m_currentIndex may still be -1 if no page has been laid out; that counts as page 0.
    m_imageScrollView->setContentOffset(frameForPageAtIndex(std::max(m_currentIndex, 0L)).origin);
}

// Frames are in the scroll view's content coordinates, hence y is 0, and the 20 points taken off
// are the status bar's.
CGRect PhotoViewController::frameForPageAtIndex(long index) const
{
    CGSize screen = screenSize();
    return CGRectMake(index * screen.width, 0, screen.width, screen.height - 20);
}

// Has to run whenever the number of pictures or the screen size changes, or the user could not
// scroll to the last pages. Five pictures at a width of 320 give a content width of 1600. It also
// places the description panel again.
void PhotoViewController::setImageScrollViewContentSize()
{
    CGSize screen = screenSize();
    m_imageScrollView->setContentSize(CGSizeMake(screen.width * static_cast<CGFloat>(getImageCount()), screen.height - 20));
    placeDetailView();
}

// The panel is 80 high in landscape and 100 in portrait. When hidden, its top is put at the view's
// bottom edge, so it keeps its size but lies wholly outside.
void PhotoViewController::placeDetailView()
{
    CGSize screen = screenSize();
    CGFloat height = screen.width > screen.height ? kLandscapeDetailHeight : kPortraitDetailHeight;
    CGFloat viewHeight = view()->bounds().size.height;
    CGFloat top = m_isShowingDescription ? viewHeight - height : viewHeight;
    m_detailView->setFrame(CGRectMake(0, top, view()->bounds().size.width, height));
}

// Returns a list of its own, so recycleImageViews can take pages out of the scroll view while it
// walks the result. The cast skips subviews that are not pages.
std::vector<std::shared_ptr<ZRImageZoomableView>> PhotoViewController::shownPages() const
{
    std::vector<std::shared_ptr<ZRImageZoomableView>> pages;
    for (const auto& subview : m_imageScrollView->subviews()) {
        if (auto page = std::dynamic_pointer_cast<ZRImageZoomableView>(subview))
            pages.push_back(std::move(page));
    }
    return pages;
}

std::shared_ptr<ZRImageZoomableView> PhotoViewController::pageForIndex(long index) const
{
    for (const auto& page : shownPages()) {
        if (page->index() == index)
            return page;
    }
    return nullptr;
}

// The single rule for which pages stay: recycleImageViews removes whatever fails it, and tilePages
// sets up the same three indices.
bool PhotoViewController::shouldShowPageForIndex(long index) const
{
    return index == m_currentIndex || index == getPreviouIndex() || index == getNextIndex();
}

// Prefers a page put aside by recycleImageViews, which still carries its old index and frame. A
// new page gets index -1, which differs from that of every real picture, so setupPageForIndex will
// place and fill it.
std::shared_ptr<ZRImageZoomableView> PhotoViewController::dequeueRecycledPage()
{
    if (!m_recycledPages.empty()) {
        auto page = m_recycledPages.back();
        m_recycledPages.pop_back();
        return page;
    }
    auto page = std::make_shared<ZRImageZoomableView>(m_imageScrollView->bounds());
    page->tapDelegate = std::static_pointer_cast<PhotoViewController>(shared_from_this());
    page->setIndex(-1);
    return page;
}

void PhotoViewController::recycleImageViews()
{
    for (const auto& page : shownPages()) {
        if (shouldShowPageForIndex(page->index()))
            continue;
        // Stops the load before the page is put aside, so that a late answer for the old picture
        // doesn't land on a page reused for another.
        page->cancelImageRequest();
        page->removeFromSuperview();
        m_recycledPages.push_back(page);
    }
}

// Brings the pages in line with the scroll offset, and does nothing while the visible page is
// still m_currentIndex. Callers that replace m_images rely on m_currentIndex being different from
// the visible page.
void PhotoViewController::tilePages()
{
    float width = static_cast<float>(m_imageScrollView->bounds().size.width);
    // Before layout the width can be 0, and the division below needs a positive one.
    if (width <= 0)
        return;
    // Rounds down, so the page under the left edge counts: an offset of 650 at width 320 gives 2.
    // Pulling left of the first page gives -1, which the clamp below turns into 0.
    long visible = static_cast<long>(std::floor(static_cast<float>(m_imageScrollView->bounds().origin.x) / width));
    if (visible == m_currentIndex)
        return;
    m_currentIndex = std::min(std::max(visible, 0L), getImageCount() + 1);
    // The clamp lets the index go past the last picture, and with no pictures even 0 is past the
    // end, so this test must come before m_images is read.
    if (m_currentIndex >= getImageCount())
        return;
    // Runs after m_currentIndex has changed, because that decides which pages stay, and before the
    // setup below, so that the freed pages can be reused there.
    recycleImageViews();
    std::string address;
    const Item& item = m_images[static_cast<size_t>(m_currentIndex)];
    // Only a Picture brings text of its own, with m_titleString standing in for an empty title.
    // The other two kinds leave both labels as they are.
    if (auto picture = std::get_if<std::shared_ptr<Picture>>(&item)) {
        m_titleLabel->setText((*picture)->title.empty() ? m_titleString : (*picture)->title);
        m_detailLabel->setText((*picture)->content);
        address = (*picture)->bigUrl;
    } else if (auto strategy = std::get_if<std::shared_ptr<StrategyPicture>>(&item)) {
        address = (*strategy)->orginUrl;
    } else {
        address = std::get<std::string>(item);
    }
    setCommonStateWithURL(address);
    // The current page goes first, so its picture is asked for before those of the neighbours.
    for (long index : { m_currentIndex, getNextIndex(), getPreviouIndex() })
        setupPageForIndex(index);
}

void PhotoViewController::setupPageForIndex(long index)
{
    if (isShowingPageForIndex(index))
        return;
    auto page = dequeueRecycledPage();
    if (page->index() != index) {
        page->setFrame(frameForPageAtIndex(index));
        page->setIndex(index);
        m_imageScrollView->addSubview(page);
        // A neighbour index can lie outside the list, for which there is no picture to show.
        if (index >= 0 && index < getImageCount())
            showPicture(*page, index);
        return;
    }
    if (!page->superview())
        m_imageScrollView->addSubview(page);
}

// The index must be within m_images. Each kind of item goes to a different display call of the
// page; a Picture is passed whole, the others as an address.
void PhotoViewController::showPicture(ZRImageZoomableView& page, long index)
{
    const Item& item = m_images[static_cast<size_t>(index)];
    if (auto picture = std::get_if<std::shared_ptr<Picture>>(&item))
        page.displayImage(**picture);
    else if (auto strategy = std::get_if<std::shared_ptr<StrategyPicture>>(&item))
        page.displayImageWithUrl((*strategy)->orginUrl);
    else
        page.displayMobileGameImage(std::get<std::string>(item));
}

// The counter is one-based: index 0 of five pictures reads "1/5". An empty address or a .gif can't
// be saved, so the button changes its icon and stops taking taps.
void PhotoViewController::setCommonStateWithURL(const std::string& address)
{
    m_countLabel->setText(std::to_string(m_currentIndex + 1) + "/" + std::to_string(getImageCount()));
    bool saveable = !address.empty() && !address.ends_with(".gif");
    m_saveButton->setImage_forState(UIImage::imageNamed(saveable ? "bigPicture_download_normal.png" : "can_not_download.png"), UIControlStateNormal);
    m_saveButton->setUserInteractionEnabled(saveable);
}

// Slides the bar and the panel out or back together. Hidden, the 44 point bar sits at -74, which
// is 30 points clear of the top, and the panel starts 30 points below the view. The direction is
// read once into a local, so the animation doesn't depend on the flag that is flipped at the end.
void PhotoViewController::toggleThumbnail()
{
    bool hide = m_isShowingDescription;
    CGFloat viewHeight = view()->bounds().size.height;
    UIView::animateWithDuration_animations(0.3, [this, hide, viewHeight] {
        CGRect bar = m_navigationView->frame();
        CGRect panel = m_detailView->frame();
        if (hide) {
            m_navigationView->setFrame(CGRectMake(bar.origin.x, -30 - bar.size.height, bar.size.width, bar.size.height));
            m_detailView->setFrame(CGRectMake(panel.origin.x, viewHeight + 30, panel.size.width, panel.size.height));
        } else {
            m_navigationView->setFrame(CGRectMake(bar.origin.x, m_variableHeight, bar.size.width, bar.size.height));
            m_detailView->setFrame(CGRectMake(panel.origin.x, viewHeight - panel.size.height, panel.size.width, panel.size.height));
        }
    });
    m_isShowingDescription = !hide;
}

void PhotoViewController::imageZoomableViewSingleTapped(ZRImageZoomableView&)
{
    toggleThumbnail();
}

// Closes the screen when the pages are pulled left beyond kPullToCloseOffset, and tells the caller
// to skip its layout. The flag is cleared first because both scroll handlers ask this, and one
// pull must not pop two controllers.
bool PhotoViewController::closesOnPull(UIScrollView& scrollView)
{
    if (scrollView.contentOffset().x >= kPullToCloseOffset || !m_canPopViewController)
        return false;
    m_canPopViewController = false;
    backButtonClicked();
    return true;
}

// Acts on the first scroll event only, which covers the jump made in viewDidAppear. Later page
// changes are laid out in scrollViewDidEndDecelerating, not on every movement.
void PhotoViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (!m_isFirstLoad)
        return;
    m_isFirstLoad = false;
    if (!closesOnPull(scrollView))
        tilePages();
}

// Only notes that the user pulled past the last page; the screen closes once the movement has
// ended. With five pictures at width 320 the last page starts at 1280, so the offset must exceed
// 1280 plus kPastLastToClose.
void PhotoViewController::scrollViewWillBeginDecelerating(UIScrollView& scrollView)
{
    bool onLast = m_currentIndex == getImageCount() - 1;
    if (m_isTapLastPhotoPop && onLast && scrollView.contentOffset().x > m_currentIndex * view()->bounds().size.width + kPastLastToClose)
        m_isDidPop = true;
}

void PhotoViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (closesOnPull(scrollView))
        return;
    // Comes before the loop, which needs the new m_currentIndex and the new set of pages.
    tilePages();
    for (const auto& page : shownPages()) {
        if (page->index() == m_currentIndex) {
            UIView::animateWithDuration_animations(0.2, [page] { page->setAlpha(1.0); });
            continue;
        }
        // Pages beside the current one go back to their smallest zoom and are slightly dimmed, so
        // a picture left zoomed in is whole again when the user returns, and fades up to full as
        // it becomes current.
        page->setZoomScale_animated(page->minimumZoomScale(), true);
        page->setAlpha(0.9);
    }
    if (m_isDidPop)
        backButtonClicked();
}

void PhotoViewController::gesturesSwipeRightAction()
{
    // With a single picture there is no earlier page to swipe to, so the gesture means going back.
    if (getImageCount() == 1)
        backButtonClicked();
}

void PhotoViewController::backButtonClicked()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Saves from the image cache only and never starts a download; a picture that has not been loaded
// yet just gives a message asking to wait.
void PhotoViewController::saveButtonClicked()
{
    // The index can be -1 before the first layout, or past the end when there are no pictures.
    if (m_currentIndex < 0 || m_currentIndex >= getImageCount())
        return;
    std::optional<std::string> address;
    std::string title;
    const Item& item = m_images[static_cast<size_t>(m_currentIndex)];
    if (auto picture = std::get_if<std::shared_ptr<Picture>>(&item)) {
        title = (*picture)->title;
        address = (*picture)->bigUrl;
    } else if (auto strategy = std::get_if<std::shared_ptr<StrategyPicture>>(&item)) {
        title = m_titleString;
        // The address is the cache key below, so a StrategyPicture is looked up under its sized
        // address and not under orginUrl.
        address = ZRImageZoomableView::sizedStrategyPictureAddress((*strategy)->orginUrl);
    } else {
        title = "游戏图片";
        address = std::get<std::string>(item);
    }
    // Reported before the cache is asked, so the event counts taps on save, including those that
    // find no image.
    DataReporter::trackEventdownloadVideoOrPictureWithTitle_withIsVideo(title, false);
    auto cache = KVImageCache::sharedImageCache();
    std::shared_ptr<UIImage> image;
    if (address && !address->empty())
        image = cache->imageFromKey_fromDisk(*address, true);
    if (!image) {
        ToastPresenter::showMessage("请等待图片下载完成再保存");
        return;
    }
    PhotoAlbum::UIImageWriteToSavedPhotosAlbum(image, [](const std::optional<std::string>& saved) {
        // An address in the answer means the album took the picture; an empty optional means it
        // failed.
        ToastPresenter::showMessage(saved ? "图片保存成功" : "图片保存失败");
    });
}

// Source 3 asks for a strategy group and may be answered from the cache at once. Other sources
// always go to the search request. Fetched pictures arrive in requestSuccessed_result.
void PhotoViewController::getPhotoRequest()
{
    if (m_requestSoucre == 3) {
        if (!m_photoRequest) {
            m_photoRequest = std::make_shared<StrategyPhotosListRequest>();
            m_photoRequest->delegate = weakSelf();
        }
        auto refreshed = Config::lastRefreshDateForKey(StrategyPhotosListRequest::refreshKeyForGroup(m_imageGrpId));
        // A group with no recorded refresh counts as 1801 s old, which forces a fetch. The
        // absolute value makes a date in the future age too: a clock set back two hours gives 7200
        // and fetches, whereas 600 s uses the cache.
        double age = refreshed ? std::fabs(Date::now().timeIntervalSinceDate(*refreshed)) : kStrategyGroupMaxAge + 1;
        if (age > kStrategyGroupMaxAge) {
            m_photoRequest->getPhotosLiswithID(m_imageGrpId);
            return;
        }
        m_images = itemsOfList<PictureList, Picture>(*m_photoRequest->getCacheDataWithID(m_imageGrpId));
        // The same two steps as after a fetch, and in the same order: the scroll view must have
        // its new width before the pages are laid out.
        setImageScrollViewContentSize();
        tilePages();
        return;
    }
    if (!m_searchPhotoRequest) {
        m_searchPhotoRequest = std::make_shared<SearchPhotosRequest>();
        m_searchPhotoRequest->delegate = weakSelf();
    }
    m_searchPhotoRequest->fetchPhotosWithImgGrpId(m_imageGrpId);
}

// Tells the two requests apart by address, since both report here. A group answer already holds a
// PictureList, and if it doesn't, the pictures stay as they were. A search answer is raw and its
// list is built from the array under "result".
void PhotoViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request == m_photoRequest.get()) {
        if (auto pictures = result.modelAs<PictureList>())
            m_images = itemsOfList<PictureList, Picture>(*pictures);
    } else {
        auto pictures = ModelList::createWithArray<StrategyPictureList>(result.value["result"]);
        m_images = itemsOfList<StrategyPictureList, StrategyPicture>(*pictures);
    }
    setImageScrollViewContentSize();
    tilePages();
}

void PhotoViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
}
