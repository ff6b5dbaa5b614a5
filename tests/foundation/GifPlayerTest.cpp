/*
 * Follows GIFs from file to screen: reading frames and their timing, playing them as a keyframe
 * animation on an image view, and loading them by name from the bundle. The test images are
 * generated with a colour and a delay in hundredths of a second for each frame, and are written to
 * files first because the player works from URLs. Playback is awaited on the main run loop.
 */
#include "foundation/Category/NSObject+Extention.h"
#include "foundation/imageloader/UIImage+GIF.h"
#include "foundation/imageloader/UIImageView+GIF.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIImageView.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace ImageTestSupport;

namespace {

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value; after a failed
// write the test goes on with a URL to a missing file.
URL writeGIF(const std::string& name, const std::vector<PortalPictures::GifFrame>& frames)
{
    std::string path = Sandbox::temporaryDirectory() + "/" + name;
    EXPECT_TRUE(FileSystem::writeFileAtomically(path, gif(frames)));
    return URL::fileURLWithPath(path);
}

}

TEST(GifPlayer, FrameInfoGivesKeyTimesAsSharesOfTheTotal)
{
    std::vector<std::shared_ptr<UIImage>> frames;
    std::vector<double> keyTimes;
    double total = 0;
    // Delays of 5, 10 and 20 hundredths add up to 0.35 s. A key time is the moment a frame starts,
    // divided by that total, so the frames start at 0, 0.05 / 0.35 and 0.15 / 0.35, and the last
    // value stays below 1.
    getFrameInfo_setKeyFrames_keyTimes_totalTime(writeGIF("a.gif", { { 0xff0000, 5 }, { 0x00ff00, 10 }, { 0x0000ff, 20 } }), frames, keyTimes, total);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_NEAR(total, 0.35, 1e-9);
    ASSERT_EQ(keyTimes.size(), 3u);
    EXPECT_EQ(keyTimes[0], 0);
    EXPECT_NEAR(keyTimes[1], 0.05 / 0.35, 1e-9);
    EXPECT_NEAR(keyTimes[2], 0.15 / 0.35, 1e-9);

    frames.clear();
    keyTimes.clear();
    total = 0;
    // A delay of zero and a missing one both count as 0.1 s, so the second frame starts at 0.1 /
    // 0.2 = 0.5.
    getFrameInfo_setKeyFrames_keyTimes_totalTime(writeGIF("b.gif", { { 0xff0000, 0 }, { 0x00ff00, std::nullopt } }), frames, keyTimes, total);
    EXPECT_NEAR(total, 0.2, 1e-9) << "no delays at all: 0.1 s a frame";
    EXPECT_EQ(keyTimes, (std::vector<double> { 0, 0.5 }));

    frames.clear();
    getFrameInfo_setKeyFrames_keyTimes_totalTime(URL::fileURLWithPath("/nonexistent.gif"), frames, keyTimes, total);
    EXPECT_TRUE(frames.empty());
}

TEST(GifPlayer, PlaysTheFramesAndRunsTheFinishBlockOnce)
{
    auto view = std::make_shared<UIImageView>(CGRect { 0, 0, 4, 3 });
    int finished = 0;
    startGifWithPath_repeatCount_finishBlock(*view, writeGIF("c.gif", { { 0xff0000, 10 }, { 0x0000ff, 10 } }), 2, [&] { ++finished; });
    auto animation = std::dynamic_pointer_cast<CAKeyframeAnimation>(view->animationForKey("gifAnimation"));
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->keyPath, "contents");
    EXPECT_EQ(animation->values.size(), 2u);
    EXPECT_EQ(animation->calculationMode, CAAnimationCalculationMode::Discrete);
    // The duration covers a single pass of 0.2 s; two passes make the finish block due after about
    // 0.4 s.
    EXPECT_EQ(animation->repeatCount, 2);
    EXPECT_NEAR(animation->duration, 0.2, 1e-9);
    ASSERT_TRUE(view->image());
    // The view's own image is set to the last frame at the start, so that picture remains when the
    // animation is removed.
    EXPECT_EQ(centerPixel(*view->image()), (CGPixel { 0, 0, 255, 255 })) << "the last frame";
    // The view keeps the block in its owning slot until the end.
    EXPECT_TRUE(associatedObjectRetain(*view));

    ASSERT_TRUE(runUntil([&] { return finished > 0; }));
    EXPECT_FALSE(view->animationForKey("gifAnimation"));
    EXPECT_FALSE(associatedObjectRetain(*view));
    // Gives a wrongly repeated finish call the chance to arrive before the count is checked.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, 1);

    auto still = std::make_shared<UIImageView>();
    // A single frame makes no animation, and the view gets no image either, so this call cannot be
    // used to show a still picture.
    startGifWithPath_repeatCount_finishBlock(*still, writeGIF("d.gif", { { 0xff0000, 10 } }), 1, [&] { ++finished; });
    EXPECT_FALSE(still->animationForKey("gifAnimation"));
    EXPECT_EQ(still->image(), nullptr);
}

TEST(GifPlayer, NamedGIFsComeFromTheBundleOrItsPictures)
{
    std::string resources = Sandbox::temporaryDirectory() + "/bundle";
    ASSERT_TRUE(FileSystem::writeFileAtomically(resources + "/loading.gif", gif({ { 0xff0000, 1 }, { 0x00ff00, 1 } })));
    ASSERT_TRUE(FileSystem::writeFileAtomically(resources + "/logo.png", png(0xff000000, 6, 6)));
    Sandbox::setResourcesDirectory(resources);
    // Pictures cached by name before the switch could otherwise turn up in place of the files in
    // the new folder.
    UIImage::clearNamedImageCache();

    auto loading = kv_animatedGIFNamed("loading");
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->isAnimated());
    // Two frames at 0.1 s make 0.2 s, where the delays in the file would give 0.02 s.
    EXPECT_NEAR(loading->duration(), 0.2, 1e-6) << "0.01 s frames play at 0.1 s";
    // There is no logo.gif, so the lookup falls back to the PNG of that name and returns it as a
    // still image.
    auto logo = kv_animatedGIFNamed("logo");
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->isAnimated());
    EXPECT_EQ(kv_animatedGIFNamed("none"), nullptr);
}
