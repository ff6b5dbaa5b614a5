/*
 * Tests the helpers that load, scale, turn, draw and blur pictures, and those that set up buttons.
 * Tests of named pictures write small squares into a temporary folder set as the resources folder,
 * and read the bitmap's width to learn which file was chosen. The drawing tests build bitmaps or
 * views with known colours and compare single pixels of the result. Screen bounds and the cache of
 * named pictures are shared state, so the fixture resets them around each test.
 */
#include "foundation/Category/UIButton+Extension.h"
#include "foundation/Category/UIImage+Blur.h"
#include "foundation/Category/UIImage+Extension.h"
#include "foundation/Category/UIImage+ImageEffects.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "tests/foundation/ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace ImageTestSupport;

namespace {

// A bundle folder of its own whose pictures tell by their size which file
// was read.
class ImageCategoryTest : public testing::Test {
protected:
    // The named-picture cache is emptied because a picture loaded earlier under the same name
    // would hide the file written by this test.
    void SetUp() override
    {
        m_resources = Sandbox::temporaryDirectory() + "/bundle";
        Sandbox::setResourcesDirectory(m_resources);
        UIImage::clearNamedImageCache();
    }

    // A test may change the screen's bounds, which decide the file a name leads to, so the next
    // test must start from the usual screen.
    void TearDown() override
    {
        UIScreen::mainScreen().reset();
        UIImage::clearNamedImageCache();
    }

    void addPicture(const std::string& name, int width, uint32_t color = 0xff000000)
    {
        ASSERT_TRUE(FileSystem::writeFileAtomically(m_resources + "/" + name, png(color, width, width)));
    }

    std::string m_resources;
};

// The coordinates are pixels of the bitmap, not points, and ignore the picture's scale and
// orientation.
CGPixel pixelAt(const UIImage& image, int x, int y)
{
    return image.CGImage()->pixelAt(x, y);
}

}

TEST_F(ImageCategoryTest, ScreenSpecificNamesPickTheScreensFile)
{
    addPicture("portrait_logout.png", 10);
    addPicture("portrait_logout@2x.png", 20);
    addPicture("portrait_logout-568h@2x.png", 30);

    EXPECT_EQ(imageNamed2("portrait_logout.png")->CGImage()->width(), 20) << "a 667-point screen of scale 2";
    // A name that already carries @2x finds the same file; the suffix is not added a second time.
    EXPECT_EQ(imageNamed2("portrait_logout@2x.png")->CGImage()->width(), 20);
    UIScreen::mainScreen().setBounds({ 0, 0, 320, 568 });
    // Without this the name would still give the 20-pixel picture cached for the taller screen.
    UIImage::clearNamedImageCache();
    EXPECT_EQ(imageNamed2("portrait_logout.png")->CGImage()->width(), 30);
    // The extension may be left out: both spellings lead to the -568h file.
    EXPECT_EQ(imageNamed2("portrait_logout")->CGImage()->width(), 30);
    EXPECT_EQ(imageNamed2("none.png"), nullptr);

    // The screen is still 568 points high, yet the 20-pixel file comes back, so this function does
    // not look for the -568h variant.
    EXPECT_EQ(unCachedImageWithName("portrait_logout")->CGImage()->width(), 20) << "read from the file, at the screen's scale";
    EXPECT_EQ(unCachedImageWithName("missing"), nullptr);
}

TEST_F(ImageCategoryTest, ButtonImagePairsForPressedAndSelectedStates)
{
    // The widths 4, 5 and 6 stand for the normal, pressed and selected file. The helpers get only
    // "icon" and add the suffixes themselves.
    addPicture("icon.png", 4);
    addPicture("icon_press.png", 5);
    addPicture("icon_selected.png", 6);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    setImageForNormalAndHighlighted(*button, "icon");
    setBackgroundImageForNormalAndSelected(*button, "icon");
    EXPECT_EQ(button->imageForState(UIControlStateNormal)->CGImage()->width(), 4);
    EXPECT_EQ(button->imageForState(UIControlStateHighlighted)->CGImage()->width(), 5);
    EXPECT_EQ(button->backgroundImageForState(UIControlStateSelected)->CGImage()->width(), 6);

    // The title passed in is not set on the button: the normal state has none, and the frame is a
    // fixed 50 x 30.
    auto top = buttonLeftNavigationItemWithTitle("返回");
    EXPECT_EQ(top->frame(), (CGRect { 0, 0, 50, 30 }));
    EXPECT_EQ(top->titleForState(UIControlStateNormal), std::nullopt);
}

TEST_F(ImageCategoryTest, ScalingAndTurningUpright)
{
    auto picture = UIImage::imageWithData(png(0xff0000ff, 8, 4));
    // The picture is stretched to the size asked for without keeping its shape: 8 x 4 is 2:1,
    // while 16 x 6 is not.
    auto scaled = scaleToSize_size(picture, { 16, 6 });
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), (CGSize { 16, 6 }));
    EXPECT_EQ(scaled->scale(), 1);
    EXPECT_EQ(sizedImage(picture, { 3, 3 })->size(), (CGSize { 3, 3 }));

    // A 4 x 2 bitmap: left column red, the rest green.
    auto bitmap = CGImage::create(4, 2, false);
    auto* rows = bitmap->mutableData();
    for (int y = 0; y < 2; ++y) {
        // Step by bytesPerRow and not by 4 pixels x 4 bytes, since a bitmap row may be padded.
        auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * bitmap->bytesPerRow());
        for (int x = 0; x < 4; ++x)
            row[x] = x == 0 ? 0xffff0000u : 0xff00ff00u;
    }
    bitmap->markDirty();
    auto sideways = UIImage::imageWithCGImage_scale_orientation(bitmap, 2, UIImageOrientation::Right);
    auto upright = rotateImage(sideways);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->imageOrientation(), UIImageOrientation::Up);
    // The 4 x 2 pixels swap to 2 x 4. The size comes from the pixels, not from the 2 x 1 points
    // the picture measures at scale 2 before turning.
    EXPECT_EQ(upright->size(), (CGSize { 2, 4 }));
    // Turned a quarter clockwise: the red column becomes the top row.
    EXPECT_EQ(pixelAt(*upright, 0, 0), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*upright, 1, 3), (CGPixel { 0, 255, 0, 255 }));
    EXPECT_EQ(rotatedImage(UIImage::imageWithCGImage(bitmap))->size(), (CGSize { 4, 2 }));

    // Orientations 2 and 3 (left and right) swap the sides, 0 and 1 (up and down) keep them. The
    // unknown value 9 is treated like no turn.
    const std::pair<long, CGSize> turns[] = { { 0, { 100, 50 } }, { 1, { 100, 50 } }, { 2, { 50, 100 } }, { 3, { 50, 100 } }, { 9, { 100, 50 } } };
    auto wide = UIImage::imageWithData(png(0xff000000, 100, 50));
    for (const auto& [orientation, size] : turns)
        EXPECT_EQ(image_rotation(wide, orientation)->size(), size) << orientation;
}

TEST_F(ImageCategoryTest, GeneratedPictures)
{
    auto filled = imageWithColor_andSize(UIColor::redColor(), { 3, 2 });
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->size(), (CGSize { 3, 2 }));
    // The last pixel of a 3 x 2 picture, so the fill must reach the far corner.
    EXPECT_EQ(pixelAt(*filled, 2, 1), (CGPixel { 255, 0, 0, 255 }));

    auto background = UIImage::imageWithData(png(0xff0000ff, 20, 10));
    auto foreground = UIImage::imageWithData(png(0xff00ff00, 2, 2));
    auto composed = imageWithForegroundImage_andBackgroupImage(foreground, background);
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->size(), (CGSize { 20, 10 }));
    EXPECT_EQ(pixelAt(*composed, 18, 8), (CGPixel { 0, 255, 0, 255 })) << "stretched over the whole background";

    auto view = std::make_shared<UIView>(CGRect { 0, 0, 10, 10 });
    view->setBackgroundColor(UIColor::blueColor());
    auto child = std::make_shared<UIView>(CGRect { 5, 0, 5, 10 });
    child->setBackgroundColor(UIColor::redColor());
    view->addSubview(child);
    // The frame covers x from 4 to 8 and the red child starts at 5. Column 0 of the cut is
    // therefore x = 4, still blue, and column 3 is x = 7, red.
    auto cut = imageWithView_andFrame(*view, { 4, 0, 4, 2 });
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size(), (CGSize { 4, 2 }));
    EXPECT_EQ(pixelAt(*cut, 0, 0), (CGPixel { 0, 0, 255, 255 }));
    EXPECT_EQ(pixelAt(*cut, 3, 1), (CGPixel { 255, 0, 0, 255 }));

    auto snapshot = imageFromView(*view);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->size(), (CGSize { 10, 10 }));

    auto placeholder = placeholderImageWithSize({ 10, 5 });
    ASSERT_TRUE(placeholder);
    // Both sides come out doubled: 10 x 5 asked for, 20 x 10 returned. No logo file exists yet, so
    // the picture is plain grey.
    EXPECT_EQ(placeholder->size(), (CGSize { 20, 10 }));
    EXPECT_EQ(pixelAt(*placeholder, 0, 0), (CGPixel { 0xf0, 0xf0, 0xf0, 255 }));
    addPicture("placeholder-logo.png", 4, 0xff102030);
    UIImage::clearNamedImageCache();
    auto withLogo = placeholderImageWithSize({ 10, 5 });
    // The centre of the 20 x 10 picture shows the logo's colour, while a point near the left edge
    // keeps the grey.
    EXPECT_EQ(pixelAt(*withLogo, 10, 5), (CGPixel { 0x10, 0x20, 0x30, 255 }));
    EXPECT_EQ(pixelAt(*withLogo, 2, 5), (CGPixel { 0xf0, 0xf0, 0xf0, 255 }));
}

// A blue half and a red half: far from the edge each keeps its colour, near
// it they mix, the red rising along the row and every row alike. The same
// picture blurred again at the same size is the blur made before.
TEST_F(ImageCategoryTest, BlurSoftensTheEdgeAndIsKeptForTheSamePicture)
{
    auto view = std::make_shared<UIView>(CGRect { 0, 0, 40, 10 });
    view->setBackgroundColor(UIColor::blueColor());
    auto right = std::make_shared<UIView>(CGRect { 20, 0, 20, 10 });
    right->setBackgroundColor(UIColor::redColor());
    view->addSubview(right);
    auto picture = imageFromView(*view);
    ASSERT_TRUE(picture);

    auto blurred = blurredImage(picture, { 40, 10 }, 10);
    ASSERT_TRUE(blurred);
    EXPECT_LE(pixelAt(*blurred, 0, 5).red, 5);
    EXPECT_GE(pixelAt(*blurred, 0, 5).blue, 250);
    EXPECT_GE(pixelAt(*blurred, 39, 5).red, 250);
    EXPECT_LE(pixelAt(*blurred, 39, 5).blue, 5);
    // Column 20 is the first red one before blurring, with a red of 255. A value between 60 and
    // 200 shows that blue has been mixed in.
    CGPixel middle = pixelAt(*blurred, 20, 5);
    EXPECT_GT(middle.red, 60);
    EXPECT_LT(middle.red, 200);
    for (int x = 1; x < 40; ++x) {
        EXPECT_GE(pixelAt(*blurred, x, 5).red, pixelAt(*blurred, x - 1, 5).red) << "at " << x;
        EXPECT_EQ(pixelAt(*blurred, x, 0), pixelAt(*blurred, x, 9)) << "at " << x;
    }

    EXPECT_EQ(blurredImage(picture, { 40, 10 }, 10), blurred);
    // A kept blur is found by picture object and size. Another size gives a new result, and so
    // does a second snapshot of the same view, although its pixels are alike.
    EXPECT_NE(blurredImage(picture, { 20, 10 }, 10), blurred);
    EXPECT_NE(blurredImage(imageFromView(*view), { 40, 10 }, 10), blurred) << "another picture";
}
