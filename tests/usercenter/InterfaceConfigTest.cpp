/*
 * Checks how colours, rectangles and settings are read from texts and from the resource bundle,
 * and what size avatar pictures come out at. The parsing and picture tests call static functions
 * and need no preparation. The list test works on the shared configuration instance, whose
 * contents stay loaded for the rest of the process.
 */
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

TEST(InterfaceConfigTest, ColoursFromTexts)
{
    // Compares all four channels with a small tolerance, because a value such as 128 / 255 comes
    // from a division.
    auto same = [](const UIColor& a, const UIColor& b) {
        return std::abs(a.red() - b.red()) < 1e-9 && std::abs(a.green() - b.green()) < 1e-9 && std::abs(a.blue() - b.blue()) < 1e-9 && std::abs(a.alpha() - b.alpha()) < 1e-9;
    };
    UIColor white(1, 1, 1, 1);
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("1, 1, 1, 1"), white));
    // Both scales are accepted: 255 and 1 each give a full channel. Full-width commas separate
    // numbers just as plain ones do.
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("255,255,255,1"), white));
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("255，255，255，1"), white));
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("0, 0, 0, 0.5"), UIColor(0, 0, 0, 0.5)));
    // Alpha is not divided by 255: 128 is cut to 1, while the red value becomes 128 / 255.
    // Negative numbers are cut to 0, and a text with three numbers gives the clear colour.
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("128, 0, 0, 128"), UIColor(128.0 / 255, 0, 0, 1)));
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("-3, 0, 0, 255"), UIColor(0, 0, 0, 1)));
    EXPECT_TRUE(same(ZRUCInterfaceConfig::colorForString("1, 1, 1"), UIColor::clearColor()));
}

TEST(InterfaceConfigTest, RectanglesNeedFourNumbers)
{
    // Too few numbers give a rectangle without width, while a fifth number is ignored and the
    // first four are used.
    CGRect three = ZRUCInterfaceConfig::rectFromString("1, 2, 3");
    EXPECT_EQ(three.size.width, 0);
    CGRect five = ZRUCInterfaceConfig::rectFromString("1, 2, 3, 4, 5");
    EXPECT_EQ(five.origin.x, 1);
    EXPECT_EQ(five.origin.y, 2);
    EXPECT_EQ(five.size.width, 3);
    EXPECT_EQ(five.size.height, 4);
}

TEST(InterfaceConfigTest, TheListLoadsOnceFromTheResourceBundle)
{
    auto& config = ZRUCInterfaceConfig::sharedInstance();
    // Before loading, a number reads as 0. This check needs a process in which nothing has loaded
    // the shared list yet, so a test that loads it must not run earlier.
    EXPECT_EQ(ZRUCInterfaceConfig::doubleValueForKey("uc_url_request_timeout_value"), 0);
    config.initInterfaceConfig();
    Value first = config.interfaceConfig();
    ASSERT_TRUE(first.isDictionary());
    EXPECT_GT(ZRUCInterfaceConfig::doubleValueForKey("uc_url_request_timeout_value"), 0);
    EXPECT_GT(ZRUCInterfaceConfig::frameForKey("uc_navbar_left_button_frame_ios7_later").size.width, 0);
    // An unknown key gives an empty Value and not an error.
    EXPECT_EQ(ZRUCInterfaceConfig::stringValueForKey("missing key"), Value());
    config.initInterfaceConfig();
    EXPECT_EQ(config.interfaceConfig(), first);
    // The library's pictures are in the same bundle.
    EXPECT_TRUE(ZRUCUtil::imageFromBundle("zruc_icon_indicator_success@2x"));
}

TEST(InterfaceConfigTest, AvatarsAreCutToTheirShapes)
{
    // Scale 1 makes points and pixels equal, so the source is exactly 100 by 200 pixels. Nothing
    // is drawn, as the sizes are all that is checked.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(100, 200), false, 1);
    auto tall = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(tall);
    auto upload = ZRUCUtil::resizeLocalImage(tall);
    ASSERT_TRUE(upload);
    // The upload form is 120 by 160, three to four, and the display form is square. The 1 to 2
    // source fits neither, so both calls have to change its proportions.
    EXPECT_EQ(upload->CGImage()->width(), 120);
    EXPECT_EQ(upload->CGImage()->height(), 160);
    auto display = ZRUCUtil::resizeServerImage(tall);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->CGImage()->width(), 120);
    EXPECT_EQ(display->CGImage()->height(), 120);
}
