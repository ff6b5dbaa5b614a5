/*
 * Builds small pictures in memory, passes them through decoding, name lookup, drawing or encoding,
 * and reads single pixels back. Results that must be exact are compared for equality, while lossy
 * or translucent ones go through expectColorNear(). The drawing tests work on the current image
 * context, so each begin needs its end. The resources directory, the main screen and the named
 * image cache are shared by the whole process, which is why NamedImages sets them up before each
 * of its tests and restores them afterwards.
 */
#include "TestImages.h"

#include "platform/foundation/Sandbox.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/CGImageSource.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// The default tolerance of 3 covers small rounding; the JPEG checks pass 6, because that format
// does not keep colours exactly.
static void expectColorNear(CGPixel actual, CGPixel expected, int tolerance = 3)
{
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

TEST(ImageDecoding, PNGKeepsTranslucency)
{
    auto image = UIImage::imageWithData(TestImages::png(4, 3, { 200, 100, 50, 128 }));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(4, 3));
    EXPECT_TRUE(image->CGImage()->hasAlpha());
    // Coordinates count from 0, so (3, 2) is the last pixel of a 4 x 3 picture.
    expectColorNear(image->CGImage()->pixelAt(3, 2), { 200, 100, 50, 128 });
}

TEST(ImageDecoding, BaselineAndProgressiveJPEG)
{
    for (bool progressive : { false, true }) {
        SCOPED_TRACE(progressive);
        // At scale 2 the 32 x 16 pixels measure 16 x 8 points. pixelAt() still counts in pixels.
        auto image = UIImage::imageWithData_scale(TestImages::jpeg(32, 16, { 20, 200, 40, 255 }, progressive), 2);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), CGSizeMake(16, 8));
        EXPECT_FALSE(image->CGImage()->hasAlpha());
        expectColorNear(image->CGImage()->pixelAt(5, 5), { 20, 200, 40, 255 }, 6);
    }
}

TEST(ImageDecoding, GIFFramesDelaysAndTransparency)
{
    // Each entry gives a colour number and a delay in hundredths of a second: 5 reads back as 0.05
    // and 20 as 0.2. Colours 0, 1 and 2 come out red, green and blue, and 3 is transparent.
    auto data = TestImages::gif(6, 4, { { 0, 5 }, { 1, 10 }, { 2, 20 }, { 3, 0 } });
    auto source = CGImageSource::createWithData(data);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->count(), 4u);
    EXPECT_DOUBLE_EQ(*source->gifDelayTimeAtIndex(0), 0.05);
    EXPECT_DOUBLE_EQ(*source->gifDelayTimeAtIndex(2), 0.2);
    EXPECT_EQ(source->createImageAtIndex(1)->pixelAt(0, 0), (CGPixel { 0, 255, 0, 255 }));
    // The all-transparent last frame shows what the frame before left.
    EXPECT_EQ(source->createImageAtIndex(3)->pixelAt(5, 3), (CGPixel { 0, 0, 255, 255 }));

    auto still = UIImage::imageWithData(data);
    ASSERT_TRUE(still);
    // Loading the same data as a UIImage gives a still of the first frame, so the other frames are
    // reached only through the image source.
    EXPECT_FALSE(still->isAnimated());
    EXPECT_EQ(still->CGImage()->pixelAt(0, 0), (CGPixel { 255, 0, 0, 255 }));
}

// Each frame is drawn over what the frames before it left, as its
// predecessor's disposal says: kept, cleared to transparent, or put back
// as it was before that frame.
TEST(ImageDecoding, GIFFramesFollowTheirPredecessorsDisposal)
{
    const CGPixel red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, clear { 0, 0, 0, 0 };
    // Disposal 1 leaves the green square, 2 clears its area, and 3 brings back the red that was
    // there before.
    const struct {
        int disposal;
        CGPixel whereTheSecondFrameWas;
    } cases[] = { { 1, green }, { 2, clear }, { 3, red } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.disposal);
        // Red canvas; a green square disposed as the case says; a blue
        // square elsewhere, so that the third picture is drawn after it.
        auto data = TestImages::gif(6, 4, { { 0, 10, 1 }, { 1, 10, test.disposal, 0, 0, 2, 2 }, { 2, 10, 1, 4, 2, 2, 2 } });
        auto source = CGImageSource::createWithData(data);
        ASSERT_TRUE(source);
        ASSERT_EQ(source->count(), 3u);
        // Disposal takes effect only before the next frame is drawn, so the second picture shows
        // green in all three cases.
        EXPECT_EQ(source->createImageAtIndex(1)->pixelAt(1, 1), green);
        auto third = source->createImageAtIndex(2);
        EXPECT_EQ(third->pixelAt(1, 1), test.whereTheSecondFrameWas);
        // (3, 1) lies outside both squares, so the red canvas must survive there whatever the
        // disposal; (5, 3) lies in the blue square, which covers 4 to 5 across and 2 to 3 down.
        EXPECT_EQ(third->pixelAt(3, 1), red);
        EXPECT_EQ(third->pixelAt(5, 3), (CGPixel { 0, 0, 255, 255 }));
    }
}

TEST(ImageDecoding, BadAndHostileDataGiveNoImage)
{
    auto png = TestImages::png(2, 2, { 1, 2, 3, 255 });
    // At four bytes a pixel this size would take 40 GB, though the file itself is tiny, so the
    // claimed size has to be refused before memory is set aside for it.
    std::vector<uint8_t> bomb = TestImages::withPNGSize(png, 100000, 100000);
    EXPECT_FALSE(UIImage::imageWithData(bomb));
    EXPECT_FALSE(UIImage::imageWithData(TestImages::withPNGSize(png, 0, 10)));
    // Writing the true size back still gives an image, which shows that the refusals above come
    // from the sizes and not from the rewriting.
    EXPECT_TRUE(UIImage::imageWithData(TestImages::withPNGSize(png, 2, 2)));

    auto gif = TestImages::gif(2, 2, { { 0, 0 } });
    // Bytes 6 to 9 of a GIF hold the canvas width and height, so this claims 65535 x 65535.
    gif[6] = gif[7] = gif[8] = gif[9] = 0xff;
    EXPECT_FALSE(CGImageSource::createWithData(gif));

    auto jpeg = TestImages::jpeg(8, 8, { 0, 0, 0, 255 }, false);
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        // 0xff 0xc0 opens the baseline frame header. Two length bytes and one precision byte
        // follow, so the height lies at i + 5 and the width at i + 7, two bytes each. The loop
        // bound keeps i + 8 inside the data.
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            jpeg[i + 5] = jpeg[i + 6] = jpeg[i + 7] = jpeg[i + 8] = 0xff;
            break;
        }
    }
    EXPECT_FALSE(UIImage::imageWithData(jpeg));

    // A PNG cut in half is refused outright, unlike the shortened JPEG in the next test.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(UIImage::imageWithData(truncated));
    // A bare signature with no canvas size after it is not enough.
    EXPECT_FALSE(UIImage::imageWithData(std::vector<uint8_t> { 'G', 'I', 'F', '8', '9', 'a' }));
    EXPECT_FALSE(UIImage::imageWithData(std::vector<uint8_t> {}));
    EXPECT_FALSE(UIImage::imageWithData(std::vector<uint8_t>(100, 0x42)));
}

TEST(ImageDecoding, JPEGCutShortShowsWhatArrived)
{
    auto jpeg = TestImages::jpeg(64, 64, { 250, 250, 250, 255 }, false);
    size_t scanStart = 0;
    for (size_t i = 0; i + 1 < jpeg.size() && !scanStart; ++i) {
        // 0xff 0xda marks the start of the scan. Zero can stand for "not found" because a JPEG
        // opens with another marker.
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xda)
            scanStart = i;
    }
    ASSERT_GT(scanStart, 0u);
    // The headers stay whole and only the scan is halved, so the size is known and the upper rows
    // can be decoded.
    jpeg.resize(scanStart + (jpeg.size() - scanStart) / 2);
    auto image = UIImage::imageWithData(jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(64, 64));
    // (1, 1) lies in the first block of the scan, which the cut does not touch.
    expectColorNear(image->CGImage()->pixelAt(1, 1), { 250, 250, 250, 255 }, 6);
}

class NamedImages : public testing::Test {
protected:
    void SetUp() override
    {
        m_original = Sandbox::resourcesDirectory();
        m_resources = Sandbox::homeDirectory() + "/bundle";
        std::filesystem::create_directories(m_resources + "/pictures");
        // Each variant has its own colour, so one pixel tells which file was loaded. The three
        // PNGs all measure 10 x 10 points at their own scale: 10 / 1, 20 / 2 and 30 / 3.
        TestImages::writeFile(m_resources + "/icon.png", TestImages::png(10, 10, { 255, 0, 0, 255 }));
        TestImages::writeFile(m_resources + "/icon@2x.png", TestImages::png(20, 20, { 0, 255, 0, 255 }));
        TestImages::writeFile(m_resources + "/pictures/sharp@3x.png", TestImages::png(30, 30, { 0, 0, 255, 255 }));
        TestImages::writeFile(m_resources + "/photo.jpg", TestImages::jpeg(8, 8, { 0, 0, 0, 255 }, false));
        Sandbox::setResourcesDirectory(m_resources);
        // Images cached under the same names from another directory would otherwise be returned in
        // place of these files.
        UIImage::clearNamedImageCache();
    }

    void TearDown() override
    {
        // A test may have changed the screen scale, which decides the variant that later lookups
        // choose.
        UIScreen::mainScreen().reset();
        Sandbox::setResourcesDirectory(m_original);
        UIImage::clearNamedImageCache();
    }

    std::string m_original;
    std::string m_resources;
};

TEST_F(NamedImages, PicksTheVariantForTheScreenScale)
{
    auto icon = UIImage::imageNamed("icon");
    ASSERT_TRUE(icon);
    // The main screen has scale 2 at this point, so the plain name leads to the @2x file.
    EXPECT_EQ(icon->scale(), 2);
    EXPECT_EQ(icon->size(), CGSizeMake(10, 10));
    EXPECT_EQ(icon->CGImage()->pixelAt(0, 0).green, 255);
    // Pointers are compared here: a second lookup returns the very same object from the cache.
    EXPECT_EQ(UIImage::imageNamed("icon"), icon);
    EXPECT_EQ(UIImage::imageNamed("icon.png")->scale(), 2);

    auto explicitVariant = UIImage::imageNamed("icon@2x.png");
    ASSERT_TRUE(explicitVariant);
    EXPECT_EQ(explicitVariant->scale(), 2);

    // The name carries neither the folder nor the scale. The lookup still finds the file in
    // "pictures" and settles for @3x, as no other variant exists.
    auto sharp = UIImage::imageNamed("sharp");
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->scale(), 3);
    EXPECT_EQ(sharp->size(), CGSizeMake(10, 10));

    ASSERT_TRUE(UIImage::imageNamed("photo"));
    EXPECT_FALSE(UIImage::imageNamed("missing"));
    EXPECT_FALSE(UIImage::imageNamed(""));

    UIScreen::mainScreen().setScale(1);
    // The image cached for scale 2 must not be returned now that the screen has scale 1; the red
    // pixel shows that the plain file was read.
    auto plain = UIImage::imageNamed("icon");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->CGImage()->pixelAt(0, 0).red, 255);
}

TEST_F(NamedImages, ContentsOfFilePrefersTheScreensVariant)
{
    // The path names the plain file, yet the @2x file beside it wins on a screen of scale 2.
    auto image = UIImage::imageWithContentsOfFile(m_resources + "/icon.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(m_resources + "/nothing.png"));
}

TEST(ImageDrawing, NinePatchKeepsCapsAndStretchesTheMiddle)
{
    // 3 x 3 pixels: red border around one blue pixel.
    auto bitmap = TestImages::solid(3, 3, { 255, 0, 0, 255 });
    // Steps down one row by bytesPerRow(), since a row may be longer than its pixels, then writes
    // the second pixel. The word holds alpha, red, green and blue from the high byte down, so this
    // is opaque blue.
    reinterpret_cast<uint32_t*>(bitmap->mutableData() + bitmap->bytesPerRow())[1] = 0xff0000ff;
    // The pixels were written directly, so the bitmap has to be told that they changed before it
    // is drawn.
    bitmap->markDirty();
    auto image = std::make_shared<UIImage>(bitmap, 1, UIImageOrientation::Up)->stretchableImageWithLeftCapWidth_topCapHeight(1, 1);
    // The caps of 1 on the left and top leave one pixel to stretch, and the remaining 3 - 1 - 1 =
    // 1 becomes the right and bottom cap.
    EXPECT_EQ(image->capInsets(), UIEdgeInsetsMake(1, 1, 1, 1));

    UIGraphicsBeginImageContextWithOptions(CGSizeMake(30, 10), false, 1);
    image->drawInRect(CGRectMake(0, 0, 30, 10));
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(result);
    const CGImage& pixels = *result->CGImage();
    EXPECT_EQ(pixels.pixelAt(15, 5), (CGPixel { 0, 0, 255, 255 }));
    // The caps stay one pixel wide while the middle grows to 28 x 8. The first pixel inside the
    // left cap must be pure blue, with no red blended in.
    EXPECT_EQ(pixels.pixelAt(1, 5), (CGPixel { 0, 0, 255, 255 }));
    EXPECT_EQ(pixels.pixelAt(0, 5), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixels.pixelAt(15, 0), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixels.pixelAt(29, 9), (CGPixel { 255, 0, 0, 255 }));
}

// Draws into a fresh context at scale 1, so size counts points and pixels alike. The image has to
// be taken before the context is ended.
static std::shared_ptr<UIImage> drawnAt(const UIImage& image, CGSize size)
{
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image.drawInRect({ CGPointZero, size });
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

// A bundled PNG is often set on a view that never shows it, so only its
// header is read when it is named: the size and alpha are known at once,
// the pixels when it is first drawn. A body that turns out broken draws
// nothing rather than failing the view that named it.
TEST_F(NamedImages, PNGIsDecodedWhenFirstDrawn)
{
    const CGPixel translucent { 200, 100, 50, 128 };
    TestImages::writeFile(m_resources + "/pane@2x.png", TestImages::png(8, 4, translucent));
    // Only the compressed pixel data gets damaged. The header stays readable, so the picture can
    // still be named and measured and fails only when drawn.
    auto broken = TestImages::png(8, 4, translucent);
    auto pixelData = std::search(broken.begin(), broken.end(), std::begin("IDAT"), std::end("IDAT") - 1) + 4;
    ASSERT_LT(pixelData, broken.end());
    *pixelData ^= 0xff;
    TestImages::writeFile(m_resources + "/broken.png", broken);

    auto pane = UIImage::imageNamed("pane");
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->size(), CGSizeMake(4, 2));
    EXPECT_TRUE(pane->CGImage()->hasAlpha());
    // Asking for the size and the alpha must not have decoded the pixels.
    EXPECT_FALSE(pane->CGImage()->isFilled());
    auto drawn = drawnAt(*pane, CGSizeMake(8, 4));
    ASSERT_TRUE(drawn);
    expectColorNear(drawn->CGImage()->pixelAt(7, 3), translucent);
    // Drawing fills the named image itself, so its pixels can be read directly from here on.
    EXPECT_TRUE(pane->CGImage()->isFilled());
    expectColorNear(pane->CGImage()->pixelAt(0, 0), translucent);

    auto shown = UIImage::imageNamed("broken");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), CGSizeMake(8, 4));
    // A default CGPixel is all zero: the context was left transparent.
    EXPECT_EQ(drawnAt(*shown, CGSizeMake(8, 4))->CGImage()->pixelAt(3, 2), CGPixel {});
}

// A shrunk picture's drawing is kept and copied while its size stays: a new
// size, and a resizable copy of the picture, draw afresh.
TEST(ImageDrawing, ShrunkPictureDrawsAsEachSizeAndCopyAsks)
{
    // 30 x 30 pixels: a red border 10 wide around a blue middle.
    auto bitmap = TestImages::solid(30, 30, { 255, 0, 0, 255 });
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x)
            reinterpret_cast<uint32_t*>(bitmap->mutableData() + y * bitmap->bytesPerRow())[x] = 0xff0000ff;
    }
    bitmap->markDirty();
    auto image = std::make_shared<UIImage>(bitmap, 1, UIImageOrientation::Up);
    const CGPixel red { 255, 0, 0, 255 }, blue { 0, 0, 255, 255 };

    // The second round asks for 15 again after 6 has been drawn, so a kept drawing returned for
    // the wrong size would show up.
    for (int round = 0; round < 2; ++round) {
        for (CGFloat side : { 15.0, 6.0 }) {
            auto drawn = drawnAt(*image, CGSizeMake(side, side));
            ASSERT_TRUE(drawn);
            ASSERT_EQ(drawn->CGImage()->width(), side);
            // The middle is 7 at side 15, where blue covers about 5 to 9, and 3 at side 6, where
            // it covers 2 to 3.
            int middle = static_cast<int>(side) / 2;
            expectColorNear(drawn->CGImage()->pixelAt(0, middle), red);
            expectColorNear(drawn->CGImage()->pixelAt(middle, middle), blue);
        }
    }
    // Caps of 10 on each side leave no middle at 15 x 15: where the plain
    // picture shows blue, the top left cap shows red.
    expectColorNear(drawnAt(*image, CGSizeMake(15, 15))->CGImage()->pixelAt(6, 6), blue);
    auto capped = image->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 10, 10, 10));
    auto drawn = drawnAt(*capped, CGSizeMake(15, 15));
    ASSERT_TRUE(drawn);
    expectColorNear(drawn->CGImage()->pixelAt(6, 6), red);
}

TEST(ImageDrawing, ImageContextMakesAnImageAtItsScale)
{
    // A scale of 0 takes the screen's, here 2, so the context has 20 x 10 pixels. It is opaque and
    // therefore starts black, which the undrawn left half shows.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(10, 5), true, 0);
    CGContext* context = UIGraphicsGetCurrentContext();
    ASSERT_TRUE(context);
    context->setFillColor(UIColor::whiteColor());
    context->fillRect(CGRectMake(5, 0, 5, 5));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), CGSizeMake(10, 5));
    EXPECT_EQ(image->CGImage()->pixelAt(0, 0), (CGPixel { 0, 0, 0, 255 }));
    EXPECT_EQ(image->CGImage()->pixelAt(19, 9), (CGPixel { 255, 255, 255, 255 }));

    // A zero width gives no context and no image, yet the begin is still matched by an end.
    UIGraphicsBeginImageContext(CGSizeMake(0, 10));
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
}

TEST(ImageEncoding, PNGAndJPEGRoundTrip)
{
    auto image = std::make_shared<UIImage>(TestImages::solid(5, 5, { 10, 20, 30, 255 }), 1, UIImageOrientation::Up);
    auto png = UIImage::imageWithData(UIImagePNGRepresentation(image));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->CGImage()->pixelAt(2, 2), (CGPixel { 10, 20, 30, 255 }));
    auto jpeg = UIImage::imageWithData(UIImageJPEGRepresentation(image, 0.9));
    ASSERT_TRUE(jpeg);
    expectColorNear(jpeg->CGImage()->pixelAt(2, 2), { 10, 20, 30, 255 }, 6);
    // No image gives empty data.
    EXPECT_TRUE(UIImagePNGRepresentation(nullptr).empty());
}
