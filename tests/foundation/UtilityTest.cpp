/*
 * Checks the helpers that turn counts, durations, picture addresses and share links into text, and
 * those that build buttons, title views and navigation controllers. Most tests walk a table of
 * inputs and expected results and add the input to the failure message. Utility and ZRUtility take
 * some of their behaviour from static hooks, namely the channel ID source, the controller maker
 * and the theme, which have to be set before the calls that use them.
 */
#include "foundation/Utility.h"
#include "foundation/ZRUtility.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"

#include <gtest/gtest.h>

TEST(Utility, CountTextsInTenThousandsAndHundredMillions)
{
    // One decimal is kept after rounding and dropped when it is zero: 15500 is 1.55 and becomes
    // 1.6, while 1000000 gives a plain 100. The unit is chosen before rounding, so 99999999
    // becomes 10000万 and not 1亿.
    const std::pair<int64_t, std::string> cases[] = {
        { 0, "0" },
        { 9999, "9999" },
        { 10000, "1万" },
        { 12345, "1.2万" },
        { 15500, "1.6万" },
        { 1000000, "100万" },
        { 99999999, "10000万" },
        { 100000000, "1亿" },
        { 150000000, "1.5亿" },
        { 1000000000, "10亿" },
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(Utility::subscribeCountStringWithCount(count), text) << count;
        EXPECT_EQ(Utility::subscribeCountStringWithCountForStrategy(count), text) << count;
    }
}

TEST(Utility, DurationTextsAndBack)
{
    // Fractions of a second are cut off, not rounded: 59.9 stays at 59. The hours appear from 3600
    // on and may grow past two digits, as in 100:00:00. A negative time counts as zero.
    const std::pair<double, std::string> cases[] = {
        { 0, "00:00" },
        { 59, "00:59" },
        { 59.9, "00:59" },
        { 61, "01:01" },
        { 3599, "59:59" },
        { 3600, "01:00:00" },
        { 3725, "01:02:05" },
        { 360000, "100:00:00" },
        { -5, "00:00" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Utility::videoTimeStringWithTime(seconds), text) << seconds;

    // Each further part multiplies what came before by 60: 01:02:05 is 1 * 3600 + 2 * 60 + 5 =
    // 3725. A fourth part follows the same rule, so 1:00:00:00 is 216000 and not one day. Text
    // that is not a number counts as 0.
    const std::pair<std::string, double> durations[] = {
        { "01:02:05", 3725 }, { "2:30", 150 }, { "45", 45 }, { "1:00:00:00", 216000 }, { "", 0 }, { "x:10", 10 },
    };
    for (const auto& [text, seconds] : durations)
        EXPECT_EQ(Utility::convertToDurationWithTimeString(text), seconds) << text;
}

TEST(Utility, NewsAndGamePictureAddressesBySizeMarker)
{
    struct Case {
        std::string address;
        // No value means that no address could be made, which differs from an address returned
        // unchanged.
        std::optional<std::string> sized;
    };
    // The query is dropped before the size is added. The imgs marker puts width and height before
    // the extension, the imgw marker just the width. A marked address without a file extension
    // gives no value, yet a text without any dot comes back as it is.
    const Case news[] = {
        { "", std::nullopt },
        { "http://imgs.orvik.example/a/b.jpg?v=3", "http://imgs.orvik.example/a/b_300_200.jpg" },
        { "http://imgw.orvik.example/a/b.png", "http://imgw.orvik.example/a/b_300.png" },
        // Neither or both markers: the generic suffix after the extension.
        { "http://other.example/a/b.jpg?v=3", "http://other.example/a/b.jpg!a-3-300x.jpg" },
        { "http://imgs.orvik.example/imgw.orvik.example/b.jpg", "http://imgs.orvik.example/imgw.orvik.example/b.jpg!a-3-300x.jpg" },
        { "http://imgs.orvik.example/a/picture", std::nullopt },
        { "nodots", "nodots" },
    };
    for (const auto& [address, sized] : news)
        EXPECT_EQ(Utility::news_photo_livePicUrlDeal_width_height(address, 300, 200), sized) << address;

    // Here the size goes after the extension, which is then repeated. Without the marker only the
    // query is removed.
    const Case games[] = {
        { "", std::nullopt },
        { "http://mgimg2.orvik.example/icon.png?x=1", "http://mgimg2.orvik.example/icon.png!a-6-120x90.png" },
        { "http://other.example/icon.png?x=1", "http://other.example/icon.png" },
    };
    for (const auto& [address, sized] : games)
        EXPECT_EQ(Utility::popGamePicUrlDeal_width_height(address, 120, 90), sized) << address;
}

TEST(Utility, ColumnPictureAddressesBySideRatio)
{
    EXPECT_EQ(Utility::columnImageURLWithURLString_width_height("http://h/c/icon.png", 280, 157).absoluteString(), "http://h/c/icon_280_157.png");
    EXPECT_EQ(Utility::columnImageURLWithURLString_width_height("http://h/c/icon.png", 130, 130).absoluteString(), "http://h/c/icon_130_130.png");
    // The size is inserted before the extension, so a name without one leaves no place for it and
    // the result is an invalid URL.
    EXPECT_FALSE(Utility::columnImageURLWithURLString_width_height("http://h/c/icon", 280, 157).isValid());
    // The parameter is joined with "?" or, when the address already has a query, with "&".
    EXPECT_EQ(Utility::convertShareVideoURL("http://h/v/1"), "http://h/v/1?vid=orv_ios");
    EXPECT_EQ(Utility::convertShareVideoURL("http://h/v/1?a=b"), "http://h/v/1?a=b&vid=orv_ios");
}

TEST(Utility, ShareAddressesCarryEveryValuePercentEncoded)
{
    // The source is static and stays in force for later tests until it is reset at the end of this
    // one.
    Utility::setAppChannelIDSource([] { return std::optional<std::string>("01234567890"); });
    // The expected links are built from the configured addresses, so changing a setting does not
    // break the table.
    std::string base = ServiceSettings::shared().serviceAddress("sharePage") + "wap/share/";
    std::string home = ServiceSettings::shared().serviceAddress("portalHome");
    std::string web = "http://www.orvik.example/news/1.html";
    struct Case {
        int32_t type;
        std::string id;
        std::string title;
        std::string source;
        std::string web;
        std::string address;
    };
    // The type picks the path, and an empty source leaves out "s". The web address travels in "u"
    // without its scheme. Reserved characters are encoded in the ID as well, so "1/2?x" stays one
    // path segment. An unknown type or an empty ID falls back to the web address, and to the home
    // page if that is empty too.
    const Case cases[] = {
        { 0, "42", "", "app", web, base + "news/42?s=app&c=01234567890&u=www.orvik.example%2Fnews%2F1.html" },
        { 1, "7", "", "a&b=c", web, base + "video/7?s=a%26b%3Dc&c=01234567890&u=www.orvik.example%2Fnews%2F1.html" },
        { 2, "9", "", "", web, base + "gift/9?c=01234567890&u=www.orvik.example%2Fnews%2F1.html" },
        { 3, "5", "囧图 #1", "s", web, base + "jiongPhotos/5?s=s&c=01234567890&u=www.orvik.example%2Fnews%2F1.html&title=%E5%9B%A7%E5%9B%BE%20%231" },
        { 4, "1/2?x", "", "", web, base + "mobilegame/1%2F2%3Fx?c=01234567890&u=www.orvik.example%2Fnews%2F1.html" },
        { 5, "3", "", "", "", base + "popgame/3?c=01234567890&u=www.orvik.example%2F" },
        { 9, "3", "", "", web, web },
        { 0, "", "", "", web, web },
        { 0, "", "", "", "", home },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        EXPECT_EQ(Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(test.type, test.id, test.title, test.source, test.web),
            test.address);
    }
    Utility::setAppChannelIDSource(nullptr);
}

TEST(Utility, FileSizesAndFolders)
{
    std::string folder = Sandbox::temporaryDirectory() + "/sizes";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/a.bin", std::string(1000, 'a')));
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/sub/b.bin", std::string(24, 'b')));
    EXPECT_EQ(Utility::fileSizeWithPath(folder + "/a.bin"), 1000);
    // A folder is measured with everything below it, here 1000 + 24 bytes. The next check sets
    // only a lower bound.
    EXPECT_EQ(Utility::fileSizeWithPath(folder), static_cast<double>(FileSystem::folderSize(folder)));
    EXPECT_GE(Utility::fileSizeWithPath(folder), 1024);
    // A missing file and an empty path both give 0, so the size cannot tell them from an empty
    // file.
    EXPECT_EQ(Utility::fileSizeWithPath(folder + "/none"), 0);
    EXPECT_EQ(Utility::fileSizeWithPath(""), 0);
    EXPECT_EQ(Utility::getCachesDirectoryPath(), Sandbox::cachesDirectory());
    EXPECT_GT(Utility::freeDiskSize(), 0);
}

TEST(Utility, ImageButtonsCentreTheImageInATapAreaOfAtLeast32Points)
{
    struct Case {
        CGRect frame;
        CGSize size;
        CGFloat top, left, bottom, right;
    };
    // Each side is raised to at least 32 and then grows by the size of the offset. In the first
    // row 20 becomes 32, plus 10 makes 42. The 12 points of padding are split into 6 and 6, and
    // the 10 goes to the right because x is negative; a positive x puts it on the left. The third
    // row is already 40 wide and gets no side insets.
    const Case cases[] = {
        { { -10, 0, 20, 20 }, { 42, 32 }, 6, 6, 6, 16 },
        { { 10, 0, 20, 20 }, { 42, 32 }, 6, 16, 6, 6 },
        { { 0, -4, 40, 20 }, { 40, 36 }, 6, 0, 10, 0 },
        { { 0, 4, 20, 30 }, { 32, 36 }, 5, 6, 1, 6 },
    };
    for (const auto& test : cases) {
        auto layout = Utility::imageButtonLayoutForFrame(test.frame);
        SCOPED_TRACE(testing::Message() << test.frame.origin.x << "," << test.frame.origin.y);
        EXPECT_EQ(layout.frame.origin, test.frame.origin);
        EXPECT_EQ(layout.frame.size, test.size);
        EXPECT_EQ(layout.top, test.top);
        EXPECT_EQ(layout.left, test.left);
        EXPECT_EQ(layout.bottom, test.bottom);
        EXPECT_EQ(layout.right, test.right);
    }
    // Same frame as the first row above, so the finished button must show the same size and right
    // inset.
    auto item = Utility::navigationButtonItemWithImageName_frame_target_Selector("share", { -10, 0, 20, 20 }, nullptr);
    auto button = std::dynamic_pointer_cast<UIButton>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame().size, (CGSize { 42, 32 }));
    EXPECT_EQ(button->imageEdgeInsets().right, 16);
}

TEST(Utility, CommentCountButtonsCapAt99Plus)
{
    int taps = 0;
    // The count arrives as text. 99 is the last number shown as it is, and "0" stays "0" with this
    // function.
    const std::pair<std::string, std::string> cases[] = { { "150", "99+" }, { "100", "99+" }, { "99", "99" }, { "0", "0" } };
    for (const auto& [count, title] : cases) {
        auto item = Utility::commentNavigationButtonItemWithImageName_pressImageName_title_frame_target_Selector("bg", "bg_press", count, { 0, 0, 40, 24 },
            [&] { ++taps; });
        auto button = std::dynamic_pointer_cast<UIButton>(item->customView());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleForState(UIControlStateNormal), title) << count;
        EXPECT_EQ(button->frame(), (CGRect { 0, 0, 40, 24 }));
        // Fires the action as a finished tap would. Four buttons with one tap each make the total
        // of 4 below.
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(taps, 4);
    // Unlike the comment button above, this one replaces a count of "0" with a word.
    auto older = Utility::navigationButtonItemWithImageName_pressImageName_title_frame_target_Selector("bg", "bg_press", "0", { 0, 0, 20, 20 }, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<UIButton>(older->customView())->titleForState(UIControlStateNormal), "评论");

    auto title = Utility::navigationTitleViewWithTitleString("攻略");
    EXPECT_EQ(title->text(), "攻略");
    EXPECT_EQ(title->frame().size.height, 44);
    // The width follows the text up to a limit of 150, so only its bounds are checked, not a value
    // that depends on the font.
    EXPECT_LE(title->frame().size.width, 150);
    EXPECT_GT(title->frame().size.width, 0);
}

TEST(Utility, NavigationControllersInTheAppsLookAndTheThemedTwin)
{
    auto root = std::make_shared<UIViewController>();
    auto plain = Utility::navigationControllerWithRootController(root);
    ASSERT_EQ(plain->viewControllers().size(), 1u);
    EXPECT_EQ(plain->viewControllers()[0], root);
    EXPECT_TRUE(plain->navigationBar()->isTranslucent());
    EXPECT_EQ(plain->navigationBar()->titleTextAttributes().font->pointSize(), 20);

    bool made = false;
    // The maker replaces the way the controller itself is created. It refers to a local variable,
    // so it has to be removed before the test ends.
    Utility::setNavigationControllerMaker([&](const std::shared_ptr<UIViewController>& first) {
        made = true;
        return std::make_shared<UINavigationController>(first);
    });
    Utility::navigationControllerWithRootController(nullptr);
    EXPECT_TRUE(made);
    Utility::setNavigationControllerMaker(nullptr);

    // ZRUtility reads its look from this theme: the first colour is used for titles and the second
    // for the bar. It has to be set before the calls below.
    ZRUtility::setTheme({ UIColor::redColor(), UIColor::blueColor(), "back", "back_hl" });
    EXPECT_EQ(ZRUtility::navigationTitleViewWithTitleString("设置")->textColor(), UIColor::redColor());
    auto titleView = ZRUtility::navigationTitleViewWithTitleString_forViewWidth("设置", 320);
    // For a view 320 wide the title view is 176 wide, and its single label fills it.
    EXPECT_EQ(titleView->frame(), (CGRect { 0, 0, 176, 44 }));
    ASSERT_EQ(titleView->subviews().size(), 1u);
    EXPECT_EQ(titleView->subviews()[0]->frame(), (CGRect { 0, 0, 176, 44 }));
    auto themed = ZRUtility::navigationControllerWithRootController(root);
    EXPECT_EQ(themed->navigationBar()->barTintColor(), UIColor::blueColor());
    // With no extended edges, the content does not run under the bars.
    EXPECT_EQ(themed->edgesForExtendedLayout(), UIRectEdgeNone);
    auto back = std::dynamic_pointer_cast<UIButton>(ZRUtility::navigationBackItemWithTarget_Selector(nullptr)->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame(), (CGRect { 0, 0, 36, 36 }));
    auto button = std::dynamic_pointer_cast<UIButton>(
        ZRUtility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("a", "b", { 0, 0, 20, 20 }, nullptr)->customView());
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->adjustsImageWhenHighlighted());
}
