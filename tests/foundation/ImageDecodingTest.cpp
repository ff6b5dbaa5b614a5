/*
 * Tests how picture bytes become pictures: telling GIFs apart, timing their frames, choosing a
 * scale from the address and forcing a bitmap to be decoded. Tables pair small generated files
 * with the expected result, and several tests run the same bytes through more than one decoding
 * function to pin down where they agree and where they differ. Broken or oversized data must give
 * a null picture from each decoder tried.
 */
#include "foundation/imageloader/ImageScaledForAddress.h"
#include "foundation/imageloader/NSData+GIF.h"
#include "foundation/imageloader/UIImage+ForceDecode.h"
#include "foundation/imageloader/UIImage+GIF.h"
#include "platform/ui/CGImageSource.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ImageTestSupport;

TEST(ImageDecoding, GIFTestLooksAtTheFirstByteOnly)
{
    // The check is a cheap sorting step and no validation: "Garbage" passes because of its G, and
    // a lower-case g does not. Empty data must give false without reading a first byte.
    const std::pair<Bytes, bool> cases[] = {
        { {}, false },
        { { 'G' }, true },
        { gif({ { 0xff0000, 10 } }), true },
        { { 'G', 'a', 'r', 'b', 'a', 'g', 'e' }, true },
        { { 'g', 'I', 'F' }, false },
        { png(), false },
    };
    for (const auto& [data, isGIF] : cases)
        EXPECT_EQ(isDataForGIF(data), isGIF) << data.size() << " bytes";
}

TEST(ImageDecoding, AnimatedGIFLastsTheSumOfItsDelaysOrATenthPerFrame)
{
    // Delays are in hundredths of a second. The first duration belongs to AnimatedGIFWithData, the
    // clamped one to kv_animatedGIFWithData.
    struct Case {
        std::vector<PortalPictures::GifFrame> frames;
        double duration;
        double clampedDuration;
    };
    // The plain rule adds up the delays and falls back to 0.1 s per frame only if the sum is zero:
    // 10 and none give 0.1. The clamped rule decides frame by frame, so the same pair gives 0.1 +
    // 0.1 = 0.2, and delays of 1 and 5 give 0.1 + 0.05 = 0.15.
    const Case cases[] = {
        { { { 0xff0000, 0 }, { 0x00ff00, 0 }, { 0x0000ff, 0 } }, 0.3, 0.3 },
        { { { 0xff0000, 5 }, { 0x00ff00, 10 }, { 0x0000ff, 20 } }, 0.35, 0.35 },
        // Frames without a control block add nothing, then count 0.1 s each.
        { { { 0xff0000, std::nullopt }, { 0x00ff00, std::nullopt } }, 0.2, 0.2 },
        { { { 0xff0000, 10 }, { 0x00ff00, std::nullopt } }, 0.1, 0.2 },
        // 0.01 s is below the shortest time the clamped rule plays.
        { { { 0xff0000, 1 }, { 0x00ff00, 5 } }, 0.06, 0.15 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.duration);
        auto data = gif(test.frames);
        auto plain = AnimatedGIFWithData(data);
        ASSERT_TRUE(plain);
        EXPECT_TRUE(plain->isAnimated());
        EXPECT_EQ(plain->images().size(), test.frames.size());
        EXPECT_NEAR(plain->duration(), test.duration, 1e-6);
        EXPECT_EQ(plain->images().front()->scale(), 2) << "frames come at the screen's scale";
        EXPECT_EQ(kv_ImageWithData(data)->duration(), plain->duration());

        auto clamped = kv_animatedGIFWithData(data);
        ASSERT_TRUE(clamped);
        EXPECT_NEAR(clamped->duration(), test.clampedDuration, 1e-6);
    }
}

TEST(ImageDecoding, StillGIFsAndOtherPicturesComeOutPlain)
{
    auto still = AnimatedGIFWithData(gif({ { 0xffff00, 10 } }, 12, 10));
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->isAnimated());
    // 12 x 10 pixels are 12 x 10 points, so a still GIF has scale 1, unlike the frames of an
    // animated one.
    EXPECT_EQ(still->size(), (CGSize { 12, 10 }));

    auto jpegImage = kv_ImageWithData(jpeg());
    ASSERT_TRUE(jpegImage);
    EXPECT_FALSE(jpegImage->isAnimated());
    EXPECT_EQ(jpegImage->scale(), 1);
}

TEST(ImageDecoding, FrameTimeRuleTakesTheDelayAndClampsShortOnes)
{
    // The boundary lies just above 0.01: that delay is raised to 0.1 s, while 0.011 is kept. Zero
    // and a missing delay are raised as well.
    const std::pair<std::optional<double>, float> cases[] = {
        { 0.01, 0.1f },
        { 0.011, 0.011f },
        { 0.0, 0.1f },
        { 0.5, 0.5f },
        { std::nullopt, 0.1f },
    };
    for (const auto& [delay, duration] : cases) {
        // Building the source by hand allows a delay of 0.011 s, which a GIF file cannot hold
        // because it counts in hundredths.
        auto frame = ImageDecoder::Frame { CGImage::create(1, 1, false), delay };
        CGImageSource source({ frame }, ImageDecoder::Format::GIF);
        EXPECT_FLOAT_EQ(kv_frameDurationAtIndex_source(0, source), duration) << delay.value_or(-1);
    }
}

TEST(ImageDecoding, AddressesEndingInAt2xGiveScaleTwo)
{
    // The address must end in @2x, a dot and an extension, with at least one character before the
    // @. Extensions of three and four letters count, while none or five do not, and a query string
    // after the extension breaks the match.
    const std::pair<std::string, CGFloat> cases[] = {
        { "http://host/p/icon@2x.png", 2 },
        { "a@2x.png", 2 },
        { "x@2x.jpeg", 2 },
        { "图@2x.png", 2 },
        { "@2x.png", 1 },
        { "a@2x.jpegs", 1 },
        { "http://host/p/icon@2x.png?v=1", 1 },
        { "http://host/p/icon@2x.", 1 },
        { "http://host/p/icon.png", 1 },
        { "", 1 },
    };
    for (const auto& [address, scale] : cases)
        EXPECT_EQ(scaleForAddress(address), scale) << address;
}

TEST(ImageDecoding, ScaleRuleRescalesStillAndAnimatedPictures)
{
    auto still = kv_ImageWithData(png(0xff3366cc, 8, 6));
    auto scaled = imageScaledForAddress("a/b@2x.png", still);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->scale(), 2);
    EXPECT_EQ(scaled->size(), (CGSize { 4, 3 }));
    EXPECT_EQ(scaled->CGImage(), still->CGImage()) << "the same bitmap";
    // The address decides alone: a picture already at scale 2 goes back to 1 when the name has no
    // @2x.
    EXPECT_EQ(imageScaledForAddress("a/b.png", scaled)->scale(), 1);

    auto animated = kv_ImageWithData(gif({ { 0xff0000, 10 }, { 0x00ff00, 30 } }, 4, 2));
    auto animatedScaled = imageScaledForAddress("a/b.gif", animated);
    ASSERT_TRUE(animatedScaled && animatedScaled->isAnimated());
    EXPECT_EQ(animatedScaled->images().size(), 2u);
    // Animated frames are decoded at scale 2, so a scale of 1 here shows that the rule reaches the
    // single frames. The duration is kept: 0.1 + 0.3 = 0.4 s.
    EXPECT_EQ(animatedScaled->images()[1]->scale(), 1);
    EXPECT_NEAR(animatedScaled->duration(), 0.4, 1e-9);

    auto fromBytes = imageScaledForAddress("c@2x.gif", gif({ { 0xff0000, 10 }, { 0x00ff00, 10 } }, 4, 2));
    ASSERT_TRUE(fromBytes);
    EXPECT_FALSE(fromBytes->isAnimated()) << "bytes make a plain picture";
    EXPECT_EQ(fromBytes->scale(), 2);

    // The typed null pointer selects the overload that takes a picture and not the one that takes
    // bytes.
    EXPECT_EQ(imageScaledForAddress("a.png", std::shared_ptr<UIImage>()), nullptr);
}

TEST(ImageDecoding, UndecodableEmptyAndOversizedPicturesAreNoPicture)
{
    Bytes cutGIF = gif({ { 0xff0000, 10 }, { 0x00ff00, 10 } });
    // Twenty bytes hold the 13 bytes of GIF header and screen description, but no complete frame.
    cutGIF.resize(20);
    const std::pair<const char*, Bytes> cases[] = {
        { "empty", {} },
        { "text", { '<', 'h', 't', 'm', 'l', '>' } },
        { "G and garbage", { 'G', 0, 1, 2, 3 } },
        { "cut GIF", cutGIF },
        { "zero-sized PNG", pngClaimingSize(0, 6) },
        { "PNG bomb", pngClaimingSize(100000, 100000) },
        { "GIF bomb", gifClaimingSize(65535, 65535) },
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(kv_ImageWithData(data), nullptr);
        EXPECT_EQ(AnimatedGIFWithData(data), nullptr);
        EXPECT_EQ(kv_animatedGIFWithData(data), nullptr);
        // The explicit ByteView selects the overload that decodes bytes. The @2x name must not
        // turn a failed decode into a picture.
        EXPECT_EQ(imageScaledForAddress("a@2x.png", ByteView(data)), nullptr);
    }
}

TEST(ImageDecoding, ForcedDecodingKeepsAlphaAsTheBitmapHasIt)
{
    auto opaque = decodedImageWithImage(kv_ImageWithData(jpeg()));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->CGImage()->hasAlpha());

    auto translucent = decodedImageWithImage(kv_ImageWithData(png(0x80ff0000)));
    ASSERT_TRUE(translucent);
    EXPECT_TRUE(translucent->CGImage()->hasAlpha());
    // The alpha may be off by one, which leaves room for rounding when the bitmap is redrawn.
    EXPECT_NEAR(centerPixel(*translucent).alpha, 0x80, 1);

    EXPECT_EQ(decodedImageWithImage(nullptr), nullptr);
}

TEST(ImageDecoding, ForcedDecodingGivesStillUprightPictures)
{
    auto animated = kv_ImageWithData(gif({ { 0xff0000, 10 }, { 0x0000ff, 10 } }, 4, 2));
    auto still = decodedImageWithImage(animated);
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->isAnimated());
    EXPECT_EQ(still->size(), animated->size());
    EXPECT_EQ(centerPixel(*still), (CGPixel { 255, 0, 0, 255 })) << "the first frame";

    // 8 x 4 pixels at scale 2 are 4 x 2 points, and the quarter turn makes them 2 x 4. Decoding
    // draws the turn into the bitmap, so the orientation becomes Up while the scale stays 2.
    auto sideways = UIImage::imageWithCGImage_scale_orientation(kv_ImageWithData(png(0xff00ff00, 8, 4))->CGImage(), 2, UIImageOrientation::Left);
    auto upright = decodedImageWithImage(sideways);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->imageOrientation(), UIImageOrientation::Up);
    EXPECT_EQ(upright->size(), (CGSize { 2, 4 }));
    EXPECT_EQ(upright->scale(), 2);
}
