/*
 * Follows a share from the opened sheet to the multipart request at the gateway, and checks the
 * ways in which it stops earlier. The fixture launches the app with a known icon and counts
 * dismissal notifications, while openSheet gives a sheet its item, kind and link before showing
 * it. A test taps a platform and then reads the toast, the recorded request, the dismissal count
 * and the removal reports. Refusals are visible right after the tap, but a sent share has to be
 * waited for with runUntil. Hiding a sheet and detaching it from its superview are separate
 * outcomes, so they are checked separately.
 */
#include "AppLaunchTest.h"
#include "ShareTestItem.h"

#include "UIHelper/ToastView.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/ShareService.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "shell/ShareActinSheetView.h"
#include "shell/TabBarViewController.h"

// The share sheet over a screen of the launched app, sending through the
// share gateway of the stand-in.
class ShareSheetTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        // The encoded bytes are kept so that a test can compare the uploaded picture byte for
        // byte. The icon is written before the launch, so the app starts with it in its bundle.
        m_icon = ImageEncoder::encodePNG(*pictureOfPixels(60, 60, UIColor(0.9, 0.4, 0.1, 1))->CGImage());
        m_bundle.write("images/Icon-60@2x.png", m_icon);
        launchToTabBar();
        m_dismissals = NSNotificationCenter::defaultCenter().addObserver(ShareActinSheetView::kShareDismissedNotification, nullptr,
            [this](const NSNotification&) { ++dismissals; });
    }

    std::shared_ptr<ShareActinSheetView> openSheet(std::shared_ptr<ModelBase> item, int32_t kind)
    {
        UIView& screen = *app->tabBarViewController()->view();
        auto sheet = ShareActinSheetView::loadFromXibWithNibName_Frame("", screen.bounds());
        sheet->setDataSource(std::move(item));
        sheet->setDataType(kind);
        sheet->setShareUrl("http://www.orvik.example/wap3/news/1.html");
        screen.addSubview(sheet);
        sheet->showShareView(this);
        // Installed after showShareView, so nothing reported inside that call reaches removals.
        sheet->setRemoveViewHandler([this](bool done) { removals.push_back(done); });
        driver.runUntilIdle();
        return sheet;
    }

    bool tapPlatform(const ShareActinSheetView& sheet, long tag) { return driver.tap(sheet.buttonWithTag(tag)); }

    static std::string toast() { return ToastView::sharedInstance().hud()->message(); }

    // Takes the first part of that name. The text returned for an absent part makes it differ from
    // a part that was sent empty.
    static std::string partText(const RecordedRequest& request, const std::string& name)
    {
        for (const auto& part : request.parts) {
            if (part.name == name)
                return std::string(part.data.begin(), part.data.end());
        }
        return "<missing>";
    }

    // Unlike partText, this gives the same empty result for an absent part and an empty one, so
    // compare it with bytes that are not empty.
    static Bytes partBytes(const RecordedRequest& request, const std::string& name)
    {
        for (const auto& part : request.parts) {
            if (part.name == name)
                return part.data;
        }
        return {};
    }

    // A picture that does not compress well: many small squares of changing
    // colours.
    static Bytes noisyPicture(int side)
    {
        // Scale 1 makes one point one pixel, so side is the picture's size in pixels.
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), true, 1);
        CGContext& context = *UIGraphicsGetCurrentContext();
        // The fixed seed gives the same picture, and so the same encoded size, on each run.
        unsigned seed = 7;
        for (int y = 0; y < side; y += 2) {
            for (int x = 0; x < side; x += 2) {
                // Unsigned arithmetic wraps instead of overflowing. From 7 the first step gives
                // 3429651764, whose upper three bytes make the first square red 85, green 108 and
                // blue 204. The lowest byte is left out, because the low bits of such a generator
                // repeat after short periods.
                seed = seed * 1103515245 + 12345;
                context.setFillColor(UIColor((seed >> 8) % 256 / 255.0, (seed >> 16) % 256 / 255.0, (seed >> 24) % 256 / 255.0, 1));
                context.fillRect(CGRectMake(x, y, 2, 2));
            }
        }
        // The image has to be taken while the context is still current, before the next call ends
        // it.
        auto picture = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return ImageEncoder::encodePNG(*picture->CGImage());
    }

    std::shared_ptr<ShareTestItem> item() { return std::make_shared<ShareTestItem>(); }

    Bytes m_icon;
    int dismissals = 0;
    std::vector<bool> removals;

private:
    // Declared after the counter that its callback writes to, so it is destroyed first.
    NotificationObserver m_dismissals;
};

TEST_F(ShareSheetTest, ANewsArticleWithoutPictureGoesToWeChatFriendsWithTheAppIcon)
{
    ShareService::shared().setClientInstalled(ShareClient::WeChat, true);
    auto news = std::make_shared<NewsDetail>();
    news->title = "新版本上线";
    auto sheet = openSheet(news, ShareActinSheetView::News);
    EXPECT_TRUE(ShareActinSheetView::isShareViewShown());
    // The panel's top lies exactly its own height above the sheet's bottom edge, so the opening
    // slide has ended.
    EXPECT_EQ(sheet->actionViews()->frame().origin.y, sheet->bounds().size.height - ShareActinSheetView::kPanelHeight);

    ASSERT_TRUE(tapPlatform(*sheet, ShareActinSheetView::WXFriend));
    EXPECT_FALSE(ShareActinSheetView::isShareViewShown());
    EXPECT_EQ(sheet->alpha(), 0);
    // The success toast comes only after the gateway has answered, so the request is on record
    // once this wait ends.
    ASSERT_TRUE(runUntil([&] { return toast() == "发布成功"; }));
    auto sent = requestsTo("/share/share/22");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(partText(sent[0], "content"), "分享orvik游戏新闻[新版本上线]");
    EXPECT_EQ(partText(sent[0], "title"), "新版本上线");
    EXPECT_EQ(partText(sent[0], "url"), "http://www.orvik.example/wap3/news/1.html");
    EXPECT_EQ(partText(sent[0], "mediaType"), "2");
    // The news has no picture, so the icon file goes out unchanged, without being encoded again.
    EXPECT_EQ(partBytes(sent[0], "image"), m_icon);
    // A completed share hides the sheet but does not call the remove handler, in contrast to a
    // refusal or a cancel.
    EXPECT_TRUE(removals.empty());
}

TEST_F(ShareSheetTest, OnTheTallerPhoneTheButtonsStandInThreeEvenColumns)
{
    // The sheet is loaded but not shown: the columns must already stand after loading with the
    // 375-point frame.
    auto sheet = ShareActinSheetView::loadFromXibWithNibName_Frame("", CGRectMake(0, 0, 375, 667));
    // Each column holds its two buttons one above the other.
    const std::pair<long, long> columns[] = { { ShareActinSheetView::Sina, ShareActinSheetView::Tencent },
        { ShareActinSheetView::WXGroup, ShareActinSheetView::QQSpace }, { ShareActinSheetView::WXFriend, ShareActinSheetView::QQFriend } };
    std::vector<CGFloat> centres;
    for (const auto& [top, bottom] : columns) {
        CGFloat centre = CGRectGetMidX(sheet->buttonWithTag(top)->frame());
        EXPECT_EQ(centre, CGRectGetMidX(sheet->buttonWithTag(bottom)->frame())) << top;
        centres.push_back(centre);
    }
    // The middle column is centred at 187.5, which a floating-point number holds exactly, so plain
    // equality will do. The outer gaps may differ by up to 5 points.
    EXPECT_EQ(centres[1], 375 / 2.0);
    EXPECT_NEAR(centres[1] - centres[0], centres[2] - centres[1], 5);
}

TEST_F(ShareSheetTest, EachKindComposesItsOwnText)
{
    auto picture = item();
    auto titled = item();
    titled->title = "猫";
    auto gift = item();
    gift->gameName = "星际";
    gift->giftName = "新手礼包";
    auto game = item();
    game->gameName = "星际";
    game->storeURL = "https://apps.apple.example/app/id9";
    auto video = item();
    video->title = "攻略视频";
    // The first two cases differ only in the title: without one, the bracketed part drops out of
    // the text altogether. The gift text joins the game name and the gift name, and the game text
    // takes in the store address.
    const std::tuple<std::shared_ptr<ShareTestItem>, int32_t, std::string> cases[] = {
        { picture, ShareActinSheetView::Picture, "我分享了有趣的囧图orvik手机客户端，第一时间找到好游戏！" },
        { titled, ShareActinSheetView::Picture, "我分享了有趣的囧图【猫】orvik手机客户端，第一时间找到好游戏！" },
        { gift, ShareActinSheetView::Gift, "我在orvik手机客户端领取了星际新手礼包数量有限" },
        { game, ShareActinSheetView::MobileGame, "我下载了《星际》这个游戏非常好玩，推荐你也来试试，下载地址：https://apps.apple.example/app/id9orvik手机客户端，第一时间找到好游戏！" },
        { video, ShareActinSheetView::Video, "分享orvik游戏视频[攻略视频]" },
    };
    for (const auto& [data, kind, text] : cases) {
        auto sheet = ShareActinSheetView::loadFromXibWithNibName_Frame("", CGRectMake(0, 0, 375, 667));
        sheet->setDataSource(data);
        sheet->setDataType(kind);
        // Composes the text without the sheet being shown or added to a view. A new sheet in each
        // pass keeps an earlier description from passing for the new one.
        sheet->shareData();
        EXPECT_EQ(sheet->descriptionStr(), text);
    }
}

TEST_F(ShareSheetTest, AMissingAppLeavesTheSheetUpUntilItIsCancelled)
{
    // The QQ Zone app alone does not take a QQ Zone share.
    ShareService::shared().setClientInstalled(ShareClient::QZone, true);
    auto sheet = openSheet(item(), ShareActinSheetView::Video);
    const std::pair<long, const char*> cases[] = {
        { ShareActinSheetView::WXFriend, "尚未安装微信" },
        { ShareActinSheetView::WXGroup, "尚未安装微信" },
        { ShareActinSheetView::QQFriend, "尚未安装QQ" },
        { ShareActinSheetView::QQSpace, "尚未安装QQ" },
    };
    int expectedDismissals = 0;
    for (const auto& [tag, message] : cases) {
        // The refused tap of the previous pass ended the shown state, so the same sheet is shown
        // again before the next tap.
        sheet->showShareView();
        ASSERT_TRUE(tapPlatform(*sheet, tag)) << tag;
        EXPECT_EQ(toast(), message);
        // Advances by one in each pass, so a missing notification fails here and so does a doubled
        // one.
        EXPECT_EQ(dismissals, ++expectedDismissals);
        EXPECT_FALSE(ShareActinSheetView::isShareViewShown());
        EXPECT_TRUE(sheet->superview());
    }
    EXPECT_EQ(removals.size(), 4u);

    // Drops the four reports of the refusals, so that the one checked below can only come from the
    // cancel button.
    removals.clear();
    ASSERT_TRUE(driver.tap(sheet->cancelButton()));
    driver.runUntilIdle();
    // Cancelling detaches the sheet, which the refusals above did not do.
    EXPECT_FALSE(sheet->superview());
    EXPECT_EQ(removals, std::vector<bool> { false });
    EXPECT_TRUE(requestsTo("/share/share/22").empty());
}

TEST_F(ShareSheetTest, NoNetworkStopsEveryChoice)
{
    auto sheet = openSheet(item(), ShareActinSheetView::Video);
    // The network goes away only after the sheet is open, so the refusal belongs to the tap. It is
    // set back before the checks.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    ASSERT_TRUE(tapPlatform(*sheet, ShareActinSheetView::Sina));
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    EXPECT_EQ(toast(), NSLocalizedString("Network unreachable string"));
    EXPECT_TRUE(sheet->superview());
    EXPECT_EQ(removals, std::vector<bool> { false });
}

TEST_F(ShareSheetTest, TheMicroblogsGoBackToTheOpener)
{
    auto withoutOpener = openSheet(item(), ShareActinSheetView::Video);
    ASSERT_TRUE(tapPlatform(*withoutOpener, ShareActinSheetView::Sina));
    // With no callback set the sheet still hides, but it posts no dismissal and stays attached, so
    // the test removes it itself.
    EXPECT_EQ(withoutOpener->alpha(), 0);
    EXPECT_EQ(dismissals, 0);
    withoutOpener->removeFromSuperview();

    std::vector<int> chosen;
    for (long tag : { ShareActinSheetView::Sina, ShareActinSheetView::Tencent }) {
        auto sheet = openSheet(item(), ShareActinSheetView::Video);
        sheet->setDidShareButton([&chosen](int platform) { chosen.push_back(platform); });
        ASSERT_TRUE(tapPlatform(*sheet, tag));
        sheet->removeFromSuperview();
    }
    EXPECT_EQ(chosen, (std::vector<int> { 1, 2 }));
    // Both come from the sheets with a callback; the first sheet added none.
    EXPECT_EQ(dismissals, 2);
    // A microblog choice is only handed to the opener: the sheet itself sends nothing to the
    // gateway.
    EXPECT_TRUE(requestsTo("/share/share/1").empty());
}

TEST_F(ShareSheetTest, ALargeCachedPictureGoesAsJPEGAndASmallOneAsItIs)
{
    ShareService::shared().setClientInstalled(ShareClient::QQ, true);
    auto cache = KVImageCache::sharedImageCache();
    Bytes large = noisyPicture(120);
    Bytes small = ImageEncoder::encodePNG(*pictureOfPixels(20, 20, UIColor(0.1, 0.6, 0.3, 1))->CGImage());
    // The two pictures must lie on either side of the limit, or the branches below would not test
    // what they claim. The noise gives 3600 differently coloured squares, while the small picture
    // is one flat colour.
    ASSERT_GT(large.size(), ShareActinSheetView::kLargestPlainPicture);
    ASSERT_LE(small.size(), ShareActinSheetView::kLargestPlainPicture);
    const std::pair<std::string, Bytes> pictures[] = { { url("/pictures/large.png"), large }, { url("/pictures/small.png"), small } };
    size_t sentBefore = 0;
    for (const auto& [address, bytes] : pictures) {
        // Puts the exact encoded bytes into the disk cache under the picture's address, so the
        // small one can be compared byte for byte later.
        FileSystem::writeFileAtomically(cache->cachePathForKey(address), bytes.data(), bytes.size());
        auto video = item();
        video->title = "视频";
        video->picUrl = address;
        auto sheet = openSheet(video, ShareActinSheetView::Video);
        ASSERT_TRUE(tapPlatform(*sheet, ShareActinSheetView::QQFriend));
        // The requests add up over both passes: the first waits for more than 0, the second for
        // more than 1. Without the count the second pass would end at once on the first request.
        ASSERT_TRUE(runUntil([&] { return requestsTo("/share/share/24").size() > sentBefore; }));
        Bytes sent = partBytes(requestsTo("/share/share/24").back(), "image");
        if (bytes == large) {
            // A JPEG starts with its start-of-image mark.
            ASSERT_GE(sent.size(), 2u);
            EXPECT_EQ(sent[0], 0xFF);
            EXPECT_EQ(sent[1], 0xD8);
        } else {
            EXPECT_EQ(sent, small);
        }
        ++sentBefore;
        sheet->removeFromSuperview();
    }
}

TEST_F(ShareSheetTest, AFailedShareSaysSo)
{
    // The route sets a ret code in the body and no error status, so the failure has to be read
    // from the body.
    addRoute(R"({"name": "test.refused", "method": "POST", "path": "/share/share/23", "body": {"ret": 20019}})");
    ShareService::shared().setClientInstalled(ShareClient::WeChat, true);
    auto sheet = openSheet(item(), ShareActinSheetView::Video);
    ASSERT_TRUE(tapPlatform(*sheet, ShareActinSheetView::WXGroup));
    EXPECT_TRUE(runUntil([&] { return toast() == "分享失败了，待会再试下吧~"; }));
}
