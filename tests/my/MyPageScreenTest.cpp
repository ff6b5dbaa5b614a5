/*
 * Drives the personal page inside the launched app: the rows it shows under different flags, the
 * message badge, login and logout, scrolling, the tab bar and the recommended apps. Tests set the
 * flags and stored state first, because the page takes its contents from them, then open a page
 * and look at its entries, the texts on screen or the screen on top. Tests that open the page in a
 * loop pop it at the end of each round, so the next one starts with a new page. One test needs no
 * screen and checks how an app's address is split into an id and a type.
 */
#include "MyScreenTest.h"

#include "Controller/FrontPage/FirstDataManager.h"
#include "Controller/Gift/MyGiftListViewController.h"
#include "Controller/Personal/ApplyCell.h"
#include "Controller/Personal/FeedBack/FeedBackViewController.h"
#include "Controller/Personal/My/MyViewController.h"
#include "Controller/Personal/My/PassportloginView.h"
#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "Controller/Personal/PushCenter/PushCenterViewController.h"
#include "Controller/Video/DownLoadViewController.h"
#include "Protocol/Personal/ProtocolGetapp.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "shell/CodeTabbar.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <filesystem>

namespace {

class MyPageScreenTest : public MyScreenTest {
protected:
    // The page reloads its table when the recommended apps arrive, which
    // would drop a tap in progress: taps wait for them. Apps kept from an
    // earlier opening would show at once, before that reload, so each
    // opening starts without them.
    std::shared_ptr<MyViewController> openMyPage()
    {
        // Made only to learn the name of the cache file, which is then removed.
        ProtocolGetapp apps;
        std::filesystem::remove(ProtocolHelper::archivePath(apps.protocolCacheFileName(), ProtocolGetapp::kCacheKey));
        auto my = std::make_shared<MyViewController>();
        push(my);
        EXPECT_TRUE(waitFor([&] { return !my->apps().empty(); }));
        layOut();
        return my;
    }

    static std::vector<std::string> titles(const std::vector<MyViewController::Entry>& entries)
    {
        std::vector<std::string> shown;
        for (const auto& entry : entries)
            shown.push_back(entry.title);
        return shown;
    }

    // Brings the row into view and taps it 60 points from its left edge, halfway down: a row at y
    // 300 with height 50 is tapped at y 325. The frame must be converted to window coordinates
    // after the scroll, since the position in the window depends on the scroll offset.
    void tapRow(MyViewController& my, long section, long row)
    {
        auto* table = my.myTableView().get();
        table->scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(section, row), UITableViewScrollPosition::Middle, false);
        layOut();
        CGRect frame = table->convertRect_toView(table->rectForRowAtIndexPath(NSIndexPath(section, row)), nullptr);
        driver.tapAt({ frame.origin.x + 60, frame.origin.y + frame.size.height / 2 });
        layOut();
    }

    // Puts one game into the local subscriptions, for the logout test to keep or drop.
    static void subscribeOneGame()
    {
        DatabaseManager::sharedDatabaseManager()->insertGame(
            Dictionary { { "gamecode", 1201 }, { "gameName", "星际冒险" }, { "gameType", 1 }, { "icon", "" } });
    }
};

} // namespace

TEST_F(MyPageScreenTest, TheRowsFollowTheServerFlags)
{
    struct Case {
        bool game;
        bool libao;
        // Works the other way round from the two flags above: true removes the video cache row,
        // 视频缓存.
        bool localAdHidden;
        std::vector<std::string> games;
        std::vector<std::string> infos;
    };
    // The game flag controls 订阅游戏 and the libao flag 我的号箱, while 消息中心 stays in each case. The
    // second case loses only 订阅游戏; the third loses both, and the video cache row as well.
    const Case cases[] = {
        { true, true, false, { "消息中心", "订阅游戏", "我的号箱" }, { "视频缓存", "资讯收藏", "播放记录" } },
        { false, true, false, { "消息中心", "我的号箱" }, { "视频缓存", "资讯收藏", "播放记录" } },
        { false, false, true, { "消息中心" }, { "资讯收藏", "播放记录" } },
    };
    for (const Case& each : cases) {
        Config::setEnableGame(each.game);
        Config::setEnableLibao(each.libao);
        Config::setLocalAd(each.localAdHidden);
        auto my = openMyPage();
        EXPECT_EQ(titles(my->gameEntries()), each.games);
        EXPECT_EQ(titles(my->infoEntries()), each.infos);
        // Section 0 of the table holds the game entries, so its row count must match them.
        EXPECT_EQ(my->myTableView()->numberOfRowsInSection(0), static_cast<long>(each.games.size()));
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(MyPageScreenTest, TheMessageCentreBadgeShowsTheNewMessageCount)
{
    // Zero and negative counts give no text at all, rather than "0" or "-2".
    EXPECT_EQ(MyViewController::badgeText(0), std::nullopt);
    EXPECT_EQ(MyViewController::badgeText(-2), std::nullopt);
    EXPECT_EQ(MyViewController::badgeText(7), "7");

    struct Case {
        long count;
        bool wide;
    };
    for (Case each : { Case { 7, false }, Case { 1234, true } }) {
        // The first use of the store in a run sets the count to 0. It has to happen before the
        // count is written, or a later first use would wipe the value under test.
        DBUtil::shareDBUtil();
        NSUserDefaults::standardUserDefaults()->setInteger_forKey(each.count, DBUtil::kNewsNumKey);
        auto my = openMyPage();
        auto badge = std::dynamic_pointer_cast<UILabel>(driver.findByText(std::to_string(each.count)));
        ASSERT_TRUE(badge) << each.count;
        EXPECT_EQ(badge->frame().size.height, 20);
        // The badge is 20 points high and at least as wide: "7" fits in the 20 by 20 square,
        // "1234" stretches it sideways.
        if (each.wide)
            EXPECT_GT(badge->frame().size.width, 20);
        else
            EXPECT_EQ(badge->frame().size.width, 20);
        navigation().popViewControllerAnimated(false);
        layOut();
    }

    // Opening the message centre clears it.
    answerEveryList("[]", 1);
    auto my = openMyPage();
    // Row 0 of section 0 is the message centre, which heads the game entries whatever the flags
    // are.
    tapRow(*my, 0, 0);
    EXPECT_TRUE(dynamic_cast<PushCenterViewController*>(topScreen()));
    settle();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(DBUtil::kNewsNumKey), 0);
}

TEST_F(MyPageScreenTest, MessagesTheFrontPageFetchesRaiseTheBadge)
{
    Config::setEnableQita(true);
    // Uses the store before the front page fetches, so that the reset on first use cannot discard
    // the two messages counted below.
    DBUtil::shareDBUtil();
    auto frontPage = FirstDataManager::create();
    ASSERT_TRUE(waitFor([] { return NSUserDefaults::standardUserDefaults()->integerForKey(DBUtil::kNewsNumKey) == 2; }));
    auto sent = requestsTo("/content/push/rest/push/listPush");
    ASSERT_EQ(sent.size(), 1u);
    // The paging values travel as strings, "1" and "10", not as numbers.
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), Value::dictionary({ { "curPage", "1" }, { "pageSize", "10" }, { "userScope", "ALL" }, { "appId", "21" } }));
    openMyPage();
    EXPECT_TRUE(driver.findByText("2"));
}

TEST_F(MyPageScreenTest, LoggedOutTheHeaderOffersTheLoginAndTheFooterHasNoLogout)
{
    auto my = openMyPage();
    auto header = driver.find<PassportloginView>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->variant(), PassportloginView::Variant::LoggedOut);
    long last = my->myTableView()->numberOfSections() - 1;
    // The footer of the last section keeps a height of 111 even when it has no logout button to
    // hold.
    EXPECT_EQ(my->tableView_heightForFooterInSection(*my->myTableView(), last), 111);
    EXPECT_FALSE(driver.findByText("退出登录"));
    // The header actions that need a login do nothing.
    my->userIconPressed();
    EXPECT_EQ(topScreen(), my.get());
}

TEST_F(MyPageScreenTest, LogoutAsksWhetherToKeepTheLocalSubscriptions)
{
    struct Case {
        const char* answer;
        long subscriptionsLeft;
    };
    // A logout ends each round, so each one logs in again before opening the page. The first
    // answer leaves game 1201 stored, and the second round inserts the same game before 否 brings
    // the number of subscriptions to 0.
    for (Case each : { Case { "是", 1 }, Case { "否", 0 } }) {
        SCOPED_TRACE(each.answer);
        subscribeOneGame();
        PassportUser::setUserInfoWithPassportUid("100200");
        auto my = openMyPage();
        ASSERT_EQ(driver.find<PassportloginView>()->variant(), PassportloginView::Variant::LoggedIn);
        ASSERT_TRUE(driver.tap(driver.findByText("退出登录")));
        layOut();
        ASSERT_TRUE(driver.findByText("是否保留本地游戏订阅数据"));
        ASSERT_TRUE(driver.tap(driver.findByText(each.answer)));
        layOut();
        // Either answer completes the logout; they differ only in what happens to the
        // subscriptions.
        EXPECT_FALSE(PassportUser::checkUserIsLogin());
        EXPECT_EQ(DatabaseManager::sharedDatabaseManager()->getAllSubscribedGameCount(), each.subscriptionsLeft);
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), "账号注销成功"), toasts.end());
        EXPECT_FALSE(driver.findByText("退出登录"));
        EXPECT_EQ(driver.find<PassportloginView>()->variant(), PassportloginView::Variant::LoggedOut);
        navigation().popViewControllerAnimated(false);
        layOut();
        // Without this the second round could find the first round's success message and pass on
        // it.
        toasts.clear();
    }
}

// Logged in, the header shows the user's avatar in a circle; the header,
// the section titles and the logout button below the apps scroll with the
// rows, never standing over one, however far the page is dragged.
TEST_F(MyPageScreenTest, LoggedInTheAvatarIsRoundAndNothingStandsOverTheRows)
{
    Config::setEnableAppDownLoad(true);
    PassportUser::setUserInfoWithPassportUid("100200");
    auto avatar = UIImage::imageNamed("feedBtn");
    ZRUCManager::sharedInstance().setUserAvatar(avatar);
    auto my = openMyPage();
    // The page opens as soon as there is at least one app; the scrolling below needs all five, so
    // that the page has its full height.
    ASSERT_TRUE(waitFor([&] { return my->apps().size() == 5; }));
    layOut();

    auto header = driver.find<PassportloginView>();
    ASSERT_TRUE(header);
    const auto& icon = header->userIcon();
    EXPECT_EQ(icon->image(), avatar);
    EXPECT_TRUE(icon->clipsToBounds());
    // Half the width as corner radius makes a square icon a circle, for example 30 for a width of
    // 60.
    EXPECT_EQ(icon->cornerRadius(), icon->bounds().size.width / 2);

    // Cells, titles and header sit in different parent views, so their frames can be compared only
    // once they are in window coordinates.
    auto inWindow = [](const std::shared_ptr<UIView>& view) { return view->convertRect_toView(view->bounds(), nullptr); };
    auto* table = my->myTableView().get();
    CGRect screen = inWindow(my->myTableView());
    CGPoint middle = { CGRectGetMidX(screen), CGRectGetMidY(screen) };
    // The first pass checks the page at rest. The later drags add up, each starting from where the
    // one before left the page.
    for (CGFloat drag : { 0.0, 120.0, 200.0, 200.0 }) {
        SCOPED_TRACE(table->contentOffset().y);
        if (drag > 0) {
            driver.drag(middle, { middle.x, middle.y - drag });
            // A second of frames lets the table finish moving before positions are compared.
            playFrames(1);
        }
        for (const char* text : { "退出登录", "游戏", "资讯", "应用推荐" }) {
            auto view = driver.findByText(text);
            // A text that is not found at this scroll position has nothing to overlap and is
            // passed over.
            if (!view)
                continue;
            for (const auto& cell : table->visibleCells())
                EXPECT_FALSE(CGRectIntersectsRect(inWindow(cell), inWindow(view))) << text << " over the row at " << inWindow(cell).origin.y;
        }
    }
    // Proves that the page really moved; otherwise the passes above would have compared the same
    // layout again and again. The logout button must also be found at the end, so its overlap
    // check was not simply skipped there.
    EXPECT_GT(table->contentOffset().y, 100);
    ASSERT_TRUE(driver.findByText("退出登录"));
}

TEST_F(MyPageScreenTest, TheGiftBoxAsksForALoginAndOpensOnceItSucceeds)
{
    Config::setEnableGame(true);
    Config::setEnableLibao(true);
    auto my = openMyPage();
    // With both flags on, the rows are message centre 0, subscribed games 1 and gift box 2. Logged
    // out, the tap must lead to some other screen that is not the gift list.
    tapRow(*my, 0, 2);
    ASSERT_NE(topScreen(), my.get());
    EXPECT_FALSE(dynamic_cast<MyGiftListViewController*>(topScreen()));

    // The user info is stored before the notification that announces the login, so it is already
    // there for whoever reacts to it.
    ZRUCManager::sharedInstance().setUserInfo(Value::dictionary({ { "uid", "100200" }, { "nickname", "橙子" } }));
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_info", nullptr, Value::dictionary({ { "status", 1 } }));
    layOut();
    ASSERT_TRUE(PassportUser::checkUserIsLogin());
    // Going back to the page is enough: the gift list opens without a second tap on the row.
    navigation().popToViewController_animated(my.get(), false);
    layOut();
    EXPECT_TRUE(dynamic_cast<MyGiftListViewController*>(topScreen()));
}

TEST_F(MyPageScreenTest, TheTabShowsThePersonalCentreWithoutABackButton)
{
    auto tabs = app->tabBarViewController();
    ASSERT_TRUE(tabs);
    // This page is the one the tab bar owns, not a pushed one, which is why it must show no back
    // button.
    auto my = std::dynamic_pointer_cast<MyViewController>(tabs->screenForKey(CodeTabbar::myKey));
    ASSERT_TRUE(my);
    EXPECT_TRUE(my->isTabBarIn());
    auto& keys = tabs->tabKeys();
    // Turns the key into its position, as the tab bar is switched by index.
    auto index = std::find(keys.begin(), keys.end(), std::string(CodeTabbar::myKey)) - keys.begin();
    tabs->setSelectedIndex(static_cast<unsigned long>(index));
    layOut();
    ASSERT_TRUE(my->navigationView());
    // A button showing only an image has no text to search for, so the whole view tree is searched
    // for the back image.
    EXPECT_FALSE(driver.findWhere([](UIView& view) {
        auto* button = dynamic_cast<UIButton*>(&view);
        return button && button->imageForState(UIControlStateNormal) == UIImage::imageNamed("icon_back_normal.png");
    }));
    EXPECT_TRUE(driver.findByText("个人中心"));

    // The feedback button opens the conversation, in its red form while a
    // reply is unread.
    Config::setHasNewFeedback(true);
    // The page was already showing when the flag changed. Covering it with an empty screen and
    // returning makes it appear again and update the button.
    navigation().pushViewController_animated(std::make_shared<UIViewController>(), false);
    navigation().popViewControllerAnimated(false);
    layOut();
    auto feedback = std::dynamic_pointer_cast<UIButton>(driver.findByTag(MyViewController::kFeedbackButtonTag));
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->imageForState(UIControlStateNormal), UIImage::imageNamed("feedBtn_red"));
    ASSERT_TRUE(driver.tap(feedback));
    layOut();
    EXPECT_TRUE(dynamic_cast<FeedBackViewController*>(topScreen()));
}

TEST_F(MyPageScreenTest, RecommendedAppsShowInOneRowAndStayForTheNextLaunch)
{
    Config::setEnableAppDownLoad(true);
    auto my = openMyPage();
    ASSERT_TRUE(waitFor([&] { return my->apps().size() == 5; }));
    layOut();
    EXPECT_EQ(my->sectionTitles().back(), "应用推荐");
    EXPECT_TRUE(driver.findByText("星际冒险"));
    EXPECT_TRUE(driver.findByText("消除达人"));
    EXPECT_FALSE(driver.findByText("天气预报"));

    // A new request object reads what the page's own request saved, as the next launch would. All
    // five apps must be in the cache.
    ProtocolGetapp cache;
    auto cached = cache.getCacheData();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), 5u);
}

TEST(ApplyCellTest, TheAddressQueryDecidesTheDownloadReport)
{
    struct Case {
        const char* address;
        const char* id;
        long type;
    };
    // Space and line breaks around the address are ignored, and the order of the fields does not
    // matter. A field with two equals signs is dropped, so "id=1=2" leaves the id empty while type
    // 3 is still read. Of two ids the last wins, giving "6", and a missing type is 0.
    const Case cases[] = {
        { "https://apps.example/app?id=12&type=2", "12", 2 },
        { " https://apps.example/app?type=1&id=7\n", "7", 1 },
        { "https://apps.example/app?id=1=2&type=3", "", 3 },
        { "https://apps.example/app?id=5&id=6", "6", 0 },
        { "https://apps.example/app", "", 0 },
    };
    for (const Case& each : cases) {
        auto link = ApplyCell::linkOfAddress(each.address);
        EXPECT_EQ(link.id, each.id) << each.address;
        EXPECT_EQ(link.type, each.type) << each.address;
    }
}

TEST_F(MyPageScreenTest, TheVideoCacheRowOpensTheDownloads)
{
    // Keeps the video cache row, the first of section 1; with the flag on, row 0 would be 资讯收藏
    // instead.
    Config::setLocalAd(false);
    auto my = openMyPage();
    tapRow(*my, 1, 0);
    EXPECT_TRUE(dynamic_cast<DownLoadViewController*>(topScreen()));
}
