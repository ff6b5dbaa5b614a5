/*
 * Drives the functions that load pictures by address into image views, gif views and buttons
 * against the test portal. A test starts a load, waits with runUntil for a condition on the target
 * or on the shared manager, and then compares the pictures shown with the requests the portal
 * counted. The manager and the cache are shared by the whole process, so the fixture resets them
 * before each test. Where two loads have to overlap, the portal holds an answer back or the test
 * asks for the slow picture.
 */
#include "devportal/PortalTest.h"
#include "foundation/imageloader/GifImageView+GifCache.h"
#include "foundation/imageloader/GifImageView.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace ImageTestSupport;

namespace {

// Keeps the images a gif view reports as finished, in the order of the calls, so a test can check
// both how often the delegate was told and with which image object.
class FinishLog : public GifImageDelegate {
public:
    void loadImageFinish(const std::shared_ptr<UIImage>& image) override { finished.push_back(image); }

    std::vector<std::shared_ptr<UIImage>> finished;
};

// Allocates as the standard allocator does and notes when its memory is
// given back.
template<typename T>
struct NotingAllocator {
    using value_type = T;

    // The flag belongs to the test and is written through a pointer, so it must outlive every
    // block allocated with this allocator or a copy of it.
    explicit NotingAllocator(bool& freed)
        : freed(&freed)
    {
    }
    // allocate_shared rebinds the allocator to a type of its own that holds object and control
    // block together. The copy made for that type has to carry the same flag, or the release would
    // go unnoticed.
    template<typename U>
    NotingAllocator(const NotingAllocator<U>& other)
        : freed(other.freed)
    {
    }
    T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
    // Reports the return of the memory, not the destructor call. Under allocate_shared the object
    // is destroyed with its last shared pointer, while the memory comes back only after the last
    // weak pointer is gone too.
    void deallocate(T* memory, size_t count)
    {
        *freed = true;
        std::allocator<T>().deallocate(memory, count);
    }
    // Allocators of different value types compare equal when they report to the same flag, which
    // keeps a rebound copy equal to its source.
    template<typename U>
    bool operator==(const NotingAllocator<U>& other) const
    {
        return freed == other.freed;
    }

    bool* freed;
};

class ImageViewBindingTest : public PortalTest {
protected:
    // Pictures cached by an earlier test would turn the transfers expected here into cache hits,
    // so the loader is emptied before the portal is set up.
    void SetUp() override
    {
        resetImageLoader();
        PortalTest::SetUp();
    }

    KVWebImageManager& manager() { return *KVWebImageManager::sharedManager(); }
    KVImageCache& cache() { return *KVImageCache::sharedImageCache(); }
    // The full address is also the cache key. Tests that store or look up a picture directly must
    // build the key here to match the one a load uses.
    std::string picture(std::string_view name) const { return url("/pictures/" + std::string(name)); }
    // Counts what reached the portal, so a picture answered from the cache adds nothing.
    size_t transfers(std::string_view name) { return portal().requestsTo("/pictures/" + std::string(name)).size(); }

    // Holds the next answer of a picture route back until the test lets it
    // go, so that requests surely meet while its download runs.
    void holdBack(const std::string& route)
    {
        // The fault is set on a route, not on a single picture, and with times = 1 it holds one
        // answer only. A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(portal().setFault(route, PortalFault { .kind = PortalFault::Kind::Hold, .times = 1 }));
    }

    // Tests compare this image by pointer: a view showing any other object has moved on from the
    // placeholder. Its 4 by 4 size also differs from the sizes expected of the loaded pictures.
    std::shared_ptr<UIImage> m_placeholder = UIImage::imageWithData(png(0xff999999, 4, 4));
};

}

// Nothing waits between the load and the checks, so the picture and the success block must both
// arrive during the call itself.
TEST_F(ImageViewBindingTest, MemoryHitShowsBeforeTheCallReturns)
{
    auto stored = UIImage::imageWithData(png(0xff00ff00, 10, 10));
    // With toDisk false, only the memory cache is asked to keep the picture.
    cache().storeImage_forKey_toDisk(stored, picture("photo.png"), false);
    auto view = std::make_shared<UIImageView>();
    // Stays empty if the success block is not called, which a plain bool could not tell from a
    // call with fromCache false.
    std::optional<bool> cached;
    setImageWithURL_placeholderImage_success_failure(*view, picture("photo.png"), m_placeholder,
        [&](const std::shared_ptr<UIImage>&, bool fromCache) { cached = fromCache; }, nullptr);
    EXPECT_EQ(view->image(), stored);
    EXPECT_EQ(cached, true);
    EXPECT_EQ(transfers("photo.png"), 0u);
}

// One view goes through a successful load, a failed one and an empty address, so each step also
// shows that the picture of the step before is replaced.
TEST_F(ImageViewBindingTest, PlaceholderShowsUntilThePictureAndStaysOnFailure)
{
    auto view = std::make_shared<UIImageView>();
    setImageWithURL_placeholderImage(*view, picture("photo.png"), m_placeholder);
    EXPECT_EQ(view->image(), m_placeholder);
    ASSERT_TRUE(runUntil([&] { return view->image() != m_placeholder; }));
    EXPECT_EQ(view->image()->size(), (CGSize { 40, 30 }));

    std::optional<NSError> error;
    // The view still shows photo.png here. The new load has to put the placeholder back, and the
    // failure, whose code is the HTTP status, has to leave it there.
    setImageWithURL_placeholderImage_success_failure(*view, picture("missing.png"), m_placeholder, nullptr,
        [&](const std::optional<NSError>& failure) { error = failure; });
    ASSERT_TRUE(runUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->code, 404);
    EXPECT_EQ(view->image(), m_placeholder);

    // Checked without waiting: the view is cleared within the call.
    setImageWithURL(*view, "");
    EXPECT_EQ(view->image(), nullptr) << "no placeholder clears the view";
}

TEST_F(ImageViewBindingTest, TwoViewsOfOneAddressShareOneTransferAndOneFile)
{
    // Holding the answer keeps the first download open, so the second request cannot arrive after
    // it has finished and be served from the cache instead.
    holdBack("pictures.jpeg");
    auto first = std::make_shared<UIImageView>();
    auto second = std::make_shared<UIImageView>();
    setImageWithURL_placeholderImage(*first, picture("photo.jpg"), m_placeholder);
    // Once the download counts as running, the first view is past its own cache lookup, and the
    // second can only join it or start another.
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    setImageWithURL_placeholderImage(*second, picture("photo.jpg"), m_placeholder);
    // The second view asks the cache first; it meets the download only once
    // the cache has not found the picture.
    ASSERT_TRUE(runUntil([&] { return manager().cacheQueryCount() == 0 && manager().waitingRequestCount() == 2; }));
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntil([&] { return first->image() != m_placeholder && second->image() != m_placeholder; }));
    // Compares pointers: both views get the same image object, not two decoded copies.
    EXPECT_EQ(first->image(), second->image());
    EXPECT_EQ(transfers("photo.jpg"), 1u);
    // The views may show the picture before its file is written, so the test waits for the file
    // before it counts the files on disk.
    ASSERT_TRUE(runUntil([&] { return FileSystem::exists(cache().cachePathForKey(picture("photo.jpg"))); }));
    EXPECT_EQ(cache().getDiskCount(), 1);
}

// Covers a view given a second address during its first download, and then a load cancelled
// straight after it was started.
TEST_F(ImageViewBindingTest, AReusedViewNeverShowsItsFormerPicture)
{
    auto view = std::make_shared<UIImageView>();
    setImageWithURL_placeholderImage(*view, picture("slow.jpg"), m_placeholder);
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    // Setting the new address withdraws the view's earlier request, and a download left without a
    // waiting request is cancelled.
    setImageWithURL_placeholderImage(*view, picture("photo.png"), m_placeholder);
    ASSERT_TRUE(runUntil([&] { return view->image() != m_placeholder; }));
    EXPECT_TRUE(runUntil([&] { return manager().downloadCount() == 0; })) << "nobody else waited for the first picture";
    // Looked at again after the slow download has ended: a late answer would have replaced the 40
    // by 30 picture.
    EXPECT_EQ(view->image()->size(), (CGSize { 40, 30 }));
    EXPECT_EQ(manager().waitingRequestCount(), 0u);

    // Nothing is loading for the view at this point, so this also covers a cancel with no request
    // to withdraw.
    cancelCurrentImageLoad(*view);
    setImageWithURL_placeholderImage(*view, picture("slow.jpg"), m_placeholder);
    // Cancelling removes the waiting request at once but leaves the image alone, so the
    // placeholder just set stays.
    cancelCurrentImageLoad(*view);
    EXPECT_EQ(manager().waitingRequestCount(), 0u);
    EXPECT_EQ(view->image(), m_placeholder);
}

// A list reloading its rows sets its cells' pictures again while they
// still load, each cell the picture it had or another cell's: each picture
// is asked for once, and the latest caller's blocks are told.
TEST_F(ImageViewBindingTest, ViewsAskedAgainForPicturesStillLoadingAskForEachOnce)
{
    // The two pictures come from different routes, and each route needs a hold of its own to keep
    // both downloads open.
    holdBack("pictures.jpeg");
    holdBack("pictures.png");
    auto first = std::make_shared<UIImageView>();
    auto second = std::make_shared<UIImageView>();
    // Separate counters show which generation of blocks is told, since both generations end with
    // the same two pictures.
    int earlierCalls = 0, laterCalls = 0;
    auto earlier = [&](const std::shared_ptr<UIImage>&, bool) { ++earlierCalls; };
    auto later = [&](const std::shared_ptr<UIImage>&, bool) { ++laterCalls; };
    setImageWithURL_placeholderImage_success_failure(*first, picture("photo.jpg"), m_placeholder, earlier, nullptr);
    setImageWithURL_placeholderImage_success_failure(*second, picture("photo.png"), m_placeholder, earlier, nullptr);
    // The stand-in has both requests and holds their answers back.
    ASSERT_TRUE(runUntil([&] { return transfers("photo.jpg") == 1 && transfers("photo.png") == 1; }));

    // The rows move: each cell takes the other's picture; the first is set
    // once more as the list lays out again.
    setImageWithURL_placeholderImage_success_failure(*first, picture("photo.png"), m_placeholder, later, nullptr);
    setImageWithURL_placeholderImage_success_failure(*second, picture("photo.jpg"), m_placeholder, later, nullptr);
    // Repeats the address the first view is already waiting for. The repeat replaces the view's
    // own request, so its block is called once, not twice.
    setImageWithURL_placeholderImage_success_failure(*first, picture("photo.png"), m_placeholder, later, nullptr);
    // The cache has not found either: both views wait for the downloads.
    ASSERT_TRUE(runUntil([&] { return manager().cacheQueryCount() == 0; }));
    // One release for each of the two held answers.
    portal().releaseHeldReply();
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntil([&] { return first->image() != m_placeholder && second->image() != m_placeholder; }));
    // The sizes tell the pictures apart: 40 by 30 is photo.png and 64 by 48 is photo.jpg, so the
    // views have truly swapped.
    EXPECT_EQ(first->image()->size(), (CGSize { 40, 30 }));
    EXPECT_EQ(second->image()->size(), (CGSize { 64, 48 }));
    EXPECT_EQ(transfers("photo.jpg"), 1u);
    EXPECT_EQ(transfers("photo.png"), 1u);
    EXPECT_EQ(earlierCalls, 0) << "the earlier loads were withdrawn";
    // Three loads were given this block, but the repeated one on the first view took the place of
    // the one before: 3 - 1 = 2 calls.
    EXPECT_EQ(laterCalls, 2);
    EXPECT_EQ(manager().waitingRequestCount(), 0u);
}

// The first image other than the placeholder has to appear while the download still counts as
// running, and it already has the full 320 by 240 size although bytes are missing.
TEST_F(ImageViewBindingTest, ProgressiveLoadsShowPartialPicturesWhileBytesArrive)
{
    auto view = std::make_shared<UIImageView>();
    setImageWithURL_placeholderImage_options(*view, picture("slow.jpg"), m_placeholder, KVWebImageProgressiveDownload);
    ASSERT_TRUE(runUntil([&] { return view->image() != m_placeholder; }));
    EXPECT_EQ(manager().downloadCount(), 1u) << "shown while the download runs";
    EXPECT_EQ(view->image()->size(), (CGSize { 320, 240 }));
    // Waits the transfer out, so that it does not run on past the end of the test.
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 0; }));
}

// The same address gives a still picture in a plain image view and an animated one in a gif view.
// The first load also fills the memory cache that the second half relies on.
TEST_F(ImageViewBindingTest, AnimatedPicturesShowStillInImageViewsAndPlayInGifViews)
{
    auto still = std::make_shared<UIImageView>();
    setImageWithURL(*still, picture("animated.gif"));
    ASSERT_TRUE(runUntil([&] { return still->image() != nullptr; }));
    EXPECT_FALSE(still->image()->isAnimated());

    auto delegate = std::make_shared<FinishLog>();
    auto gifView = std::make_shared<GifImageView>(CGRect { 0, 0, 12, 10 });
    // The delegate has to be set before the load, because a memory hit reports its finish before
    // the call returns.
    gifView->setDelegate(delegate);
    setImageWithURL_placeholderImage(*gifView, picture("animated.gif"), m_placeholder);
    ASSERT_TRUE(gifView->image());
    EXPECT_TRUE(gifView->image()->isAnimated()) << "a memory hit by now";
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0], gifView->image());
}

// A button keeps images and backgrounds for each state, and one load fills the normal, highlighted
// and selected states together. Both sorts of load share one current request per button.
TEST_F(ImageViewBindingTest, ButtonsLoadImagesAndBackgroundsForTheirStates)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    setBackgroundImageWithURL_placeholderImage(*button, picture("slow.jpg"), m_placeholder);
    for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected }) {
        EXPECT_EQ(button->backgroundImageForState(state), m_placeholder) << state;
        EXPECT_EQ(button->imageForState(state), nullptr) << state;
    }
    // The background download must be running before the image load starts, or there would be
    // nothing to withdraw.
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));

    // The image load withdraws the background load of the same button.
    setImageWithURL_placeholderImage(*button, picture("photo.png"), m_placeholder);
    ASSERT_TRUE(runUntil([&] { return button->imageForState(UIControlStateSelected) != m_placeholder; }));
    for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected }) {
        EXPECT_EQ(button->imageForState(state)->size(), (CGSize { 40, 30 })) << state;
        // The withdrawn background load leaves its placeholder in place.
        EXPECT_EQ(button->backgroundImageForState(state), m_placeholder) << state;
    }
    EXPECT_TRUE(runUntil([&] { return manager().downloadCount() == 0; })) << "the background's download was cancelled";

    // Without a placeholder the call clears the old backgrounds, so the wait below ends with the
    // loaded picture and not with the placeholder left from before.
    setBackgroundImageWithURL(*button, picture("photo.jpg"));
    ASSERT_TRUE(runUntil([&] { return button->backgroundImageForState(UIControlStateNormal) != nullptr; }));
    EXPECT_EQ(button->backgroundImageForState(UIControlStateHighlighted)->size(), (CGSize { 64, 48 }));
}

// The view is destroyed in mid-download. Its blocks must stay silent, while another view can still
// use the same transfer.
TEST_F(ImageViewBindingTest, AViewThatGoesAwayWhileLoadingIsLeftAlone)
{
    auto view = std::make_shared<UIImageView>();
    bool succeeded = false;
    setImageWithURL_placeholderImage_success_failure(*view, picture("slow.jpg"), m_placeholder,
        [&](const std::shared_ptr<UIImage>&, bool) { succeeded = true; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    // Made first, so that it cannot take the address of the view that goes.
    auto later = std::make_shared<UIImageView>();
    // Drops the only shared pointer to the view while its request is waiting.
    view.reset();

    // The later view joins the download the gone view started.
    setImageWithURL(*later, picture("slow.jpg"));
    ASSERT_TRUE(runUntil([&] { return later->image() != nullptr; }));
    EXPECT_FALSE(succeeded) << "the gone view's blocks are not called";
    EXPECT_EQ(transfers("slow.jpg"), 1u);

    // Lives on the stack with no shared pointer to follow its lifetime by. It gets the
    // placeholder, but no request is left waiting for it.
    UIImageView unowned;
    setImageWithURL_placeholderImage(unowned, picture("photo.png"), m_placeholder);
    EXPECT_EQ(unowned.image(), m_placeholder);
    EXPECT_EQ(manager().waitingRequestCount(), 0u) << "a view no shared pointer owns is not loaded into";
}

// A view made with its control block in one allocation (make_shared) is
// given back only once nothing refers to it, weakly or not.
TEST_F(ImageViewBindingTest, AViewThatGoesIsFreedWholeAndItsLoadWithdrawn)
{
    // Declared before the view, so it is still there when the allocator writes to it.
    bool freed = false;
    // View and control block share one allocation here, so a single weak pointer left behind in
    // the loader would keep the flag false.
    auto view = std::allocate_shared<UIImageView>(NotingAllocator<UIImageView>(freed));
    setImageWithURL_placeholderImage(*view, picture("slow.jpg"), m_placeholder);
    ASSERT_TRUE(runUntil([&] { return manager().downloadCount() == 1; }));
    view.reset();
    // Memory and waiting request must both be gone as soon as reset returns; only the cancelled
    // download is given time to end.
    EXPECT_TRUE(freed) << "nothing of the image loader keeps the view's memory";
    EXPECT_EQ(manager().waitingRequestCount(), 0u);
    EXPECT_TRUE(runUntil([&] { return manager().downloadCount() == 0; })) << "nobody else waited for its picture";
}
