/*
 * Covers the way from a download link to a product sheet: recognising store links, finding the
 * item id, looking the product up and following short links. The shared manager takes a link in
 * showAppInApp, presents a sheet with a waiting overlay and, once an id is known, the sheet asks
 * the lookup service. Failures appear as toasts or in the detail label. Because the manager and
 * the URL launcher are shared by the process, the fixture closes the one and resets the other
 * after a test.
 */
#include "GameScreenTest.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/SKStoreViewController.h"
#include "UIHelper/LoadingView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIApplication.h"
#include "platform/web/UIWebView.h"
#include "tests/support/ScopedProgramPath.h"

namespace {

class AppStoreSheetTest : public GameScreenTest {
protected:
    // The sheet goes first, while the navigation that presents it exists. The launcher is reset
    // because a test's launcher refers to a local variable that is gone by now.
    void TearDown() override
    {
        if (auto sheet = manager()->sheet())
            sheet->done();
        driver.runUntilIdle();
        UIApplication::setURLLauncher(nullptr);
        GameScreenTest::TearDown();
    }

    static std::shared_ptr<SKStoreProductManger> manager() { return SKStoreProductManger::sharedSKStoreProductManger(); }

    std::shared_ptr<SKStoreViewController> presentedSheet()
    {
        return std::dynamic_pointer_cast<SKStoreViewController>(navigation().presentedViewController());
    }

    // True only while a sheet is presented and its overlay is still attached. It is false without
    // any sheet too, so tests make sure of the sheet before waiting for the overlay to go.
    bool overlayShown()
    {
        auto sheet = presentedSheet();
        return sheet && sheet->loading() && sheet->loading()->superview();
    }
};

} // namespace

TEST(AppStoreLinks, FindTheItemIdOfStoreLinks)
{
    std::string error;
    // There is no fixture here, so the service settings are loaded by hand before any link is
    // judged.
    ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
    struct Case {
        const char* link;
        std::optional<std::string> id;
    };
    // The id is either a path part made of "id" and digits or the query value id. It may be
    // followed by ? or by &: "id789&ref=x" gives 789. Letters among the digits, full-width digits
    // or no digits give nothing, and so does a part like "idle-farm" standing before the real id.
    // A link to another host gives nothing even with a well-formed id.
    const Case cases[] = {
        { "https://itunes.apple.example/cn/app/xian-jian/id123?mt=8&ls=1", "123" },
        { "https://apps.apple.example/app?id=456&ref=x", "456" },
        { "https://apps.apple.example/cn/app/id789&ref=x", "789" },
        { "http://appsto.example/id42", "42" },
        { "https://apps.apple.example/app/idle-farm/id123", std::nullopt },
        { "https://apps.apple.example/app/id12a4", std::nullopt },
        { "https://apps.apple.example/app/id１２", std::nullopt },
        { "https://apps.apple.example/app/id", std::nullopt },
        { "https://apps.apple.example/app/game", std::nullopt },
        { "http://dl.example.com/game/id123", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& expected : cases)
        EXPECT_EQ(SKStoreProductManger::haveIDInAPPStore(expected.link), expected.id) << expected.link;
    // This check looks at the host and needs no id, so a store page without one still passes.
    EXPECT_TRUE(SKStoreViewController::ifItunesURL("https://apps.apple.example/app/game"));
    EXPECT_FALSE(SKStoreViewController::ifItunesURL("http://dl.example.com/game/id123"));
}

TEST(AppStoreLinks, CountByTheirOwnHost)
{
    std::string error;
    ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
    // Upper and lower case are equal, surrounding spaces are ignored and a subdomain counts if a
    // dot separates it. The store's name in the query, in the path, at the front of a longer host
    // or glued to other letters does not count, and neither does a link without a scheme.
    const std::pair<const char*, bool> cases[] = {
        { "https://apps.apple.example/app/id1", true },
        { "https://APPS.Apple.Example/app/id1", true },
        { "https://cn.itunes.apple.example/app/id1", true },
        { " http://appsto.example/id42 ", true },
        { "https://dl.example.com/go?to=apps.apple.example/app/id1", false },
        { "https://apps.apple.example.evil.example/app/id1", false },
        { "https://evilapps.apple.example/app/id1", false },
        { "https://dl.example.com/apps.apple.example/id1", false },
        { "apps.apple.example/app/id1", false },
        { "", false },
    };
    for (const auto& [link, store] : cases)
        EXPECT_EQ(SKStoreProductManger::isAppStoreLink(link), store) << link;
}

TEST_F(AppStoreSheetTest, AnEmptyLinkOnlyToasts)
{
    manager()->showAppInApp("");
    driver.runUntilIdle();
    EXPECT_EQ(toasts, std::vector<std::string> { "下载地址为空~~跳不动~~~" });
    // The toast is all that happens; a sheet would have nothing to show.
    EXPECT_FALSE(navigation().presentedViewController());
}

TEST_F(AppStoreSheetTest, AStoreLinkWithAnIdShowsItsProductUntilTheUserIsDone)
{
    std::vector<std::vector<std::string>> launched;
    // Records the command instead of starting a browser. Returning true tells the caller that the
    // launch worked.
    UIApplication::setURLLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    manager()->showAppInApp("https://itunes.apple.example/cn/app/xian-jian/id1201?mt=8");
    driver.runUntilIdle();
    auto sheet = presentedSheet();
    ASSERT_TRUE(sheet);
    // The manager and the navigation must hold the same sheet, since closing goes through the
    // manager.
    EXPECT_EQ(manager()->sheet(), sheet);
    // The name is filled in by the lookup's answer, so it also marks the end of the wait.
    ASSERT_TRUE(waitFor([&] { return sheet->nameLabel()->text() == "仙剑奇缘"; }));
    EXPECT_FALSE(overlayShown());
    auto lookups = requestsTo("/appstore/lookup");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].queryValue("id"), "1201");
    EXPECT_NE(sheet->detailLabel()->text().find("幻想工作室"), std::string::npos);
    // The description follows the name and the store button follows it.
    EXPECT_LT(CGRectGetMaxY(sheet->nameLabel()->frame()), CGRectGetMinY(sheet->detailLabel()->frame()));
    EXPECT_LT(CGRectGetMaxY(sheet->detailLabel()->frame()), CGRectGetMinY(sheet->storeButton()->frame()));
    // The button has to come close below the text, with less than 60 between them, and not at the
    // bottom of the screen.
    EXPECT_LT(CGRectGetMinY(sheet->storeButton()->frame()), CGRectGetMaxY(sheet->detailLabel()->frame()) + 60);
    EXPECT_FALSE(sheet->storeButton()->isHidden());
    // Its store page opens outside the app.
    ASSERT_TRUE(driver.tap(sheet->storeButton()));
    ASSERT_EQ(launched.size(), 1u);
    // The address opened differs from the link passed in: another host, and no mt pair. It is the
    // last argument of the command.
    EXPECT_EQ(launched[0].back(), "https://apps.apple.example/cn/app/id1201");

    ASSERT_TRUE(driver.tap(sheet->doneButton()));
    driver.runUntilIdle();
    EXPECT_FALSE(navigation().presentedViewController());
    // Closing must also make the manager let go of the sheet.
    EXPECT_FALSE(manager()->sheet());
}

// Where nothing can open a web page the product shows without a store
// button that could do nothing.
TEST_F(AppStoreSheetTest, WithoutABrowserTheProductHasNoStoreButton)
{
    // Set up before the sheet is made and in force to the end of the test, so that no program is
    // found for opening the page.
    ScopedProgramPath noBrowser({});
    manager()->showAppInApp("https://itunes.apple.example/cn/app/xian-jian/id1201?mt=8");
    driver.runUntilIdle();
    auto sheet = presentedSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([&] { return sheet->nameLabel()->text() == "仙剑奇缘"; }));
    EXPECT_TRUE(sheet->storeButton()->isHidden());
}

TEST_F(AppStoreSheetTest, AnUnknownProductStillEndsTheWait)
{
    manager()->showAppInApp("https://apps.apple.example/app/id404");
    driver.runUntilIdle();
    // Needed before the wait, which would end at once if there were no sheet.
    ASSERT_TRUE(presentedSheet());
    ASSERT_TRUE(waitFor([&] { return !overlayShown(); }));
    auto sheet = presentedSheet();
    // The name stays empty and the message takes the place of the description.
    EXPECT_EQ(sheet->nameLabel()->text(), "");
    EXPECT_EQ(sheet->detailLabel()->text(), "没有这个应用");
    EXPECT_TRUE(sheet->storeButton()->isHidden());
    ASSERT_TRUE(driver.tap(sheet->doneButton()));
    driver.runUntilIdle();
    EXPECT_FALSE(navigation().presentedViewController());
}

TEST_F(AppStoreSheetTest, AStoreLinkWithoutIdKeepsWaiting)
{
    manager()->showAppInApp("https://apps.apple.example/app/game");
    driver.runUntilIdle();
    EXPECT_EQ(toasts, std::vector<std::string> { "下载地址出错了~~" });
    // The toast does not close the sheet or its overlay. It remains until the user, or here the
    // teardown, ends it.
    EXPECT_TRUE(overlayShown());
    // Without an id there is nothing to look up.
    EXPECT_TRUE(requestsTo("/appstore/lookup").empty());
}

TEST_F(AppStoreSheetTest, AShortLinkIsFollowedToTheStoreAddress)
{
    // Two hops of different kinds: a 301 with a relative address that must be resolved against the
    // current one, then a 302 to the store.
    addRoute(R"({"name": "hop", "path": "/web/s/hop", "status": 301, "headers": {"Location": "/web/s/xj"}})");
    addRoute(R"({"name": "short", "path": "/web/s/xj", "status": 302, "headers": {"Location": "https://apps.apple.example/cn/app/id777?mt=8"},
        "contentType": "text/html; charset=utf-8", "body": "<html></html>"})");
    manager()->showAppInApp(" " + url("/web/s/hop") + " ");
    driver.runUntilIdle();
    auto sheet = presentedSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/appstore/lookup").empty(); }));
    // 777 appears only in the last redirect, so the id must come from the address at the end of
    // the chain.
    EXPECT_EQ(requestsTo("/appstore/lookup")[0].queryValue("id"), "777");
    EXPECT_EQ(sheet->downloadUrl(), "https://apps.apple.example/cn/app/id777?mt=8");
    EXPECT_TRUE(waitFor([&] { return !overlayShown(); }));
    // The hop is asked once for its redirect and not loaded a second time as a page.
    EXPECT_EQ(requestsTo("/web/s/xj").size(), 1u);
}

TEST_F(AppStoreSheetTest, AShortLinkGoesOnlyToWebAddressesAndNoFurtherThanFiveHops)
{
    // The address redirects to itself, so only a limit can end the chain.
    addRoute(R"({"name": "loop", "path": "/web/s/loop", "status": 302, "headers": {"Location": "/web/s/loop"}})");
    manager()->showAppInApp(url("/web/s/loop"));
    driver.runUntilIdle();
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back(), "跳转地址出错了~~");
    // Five requests are made; the redirect of the fifth is not followed.
    EXPECT_EQ(requestsTo("/web/s/loop").size(), 5u);
    EXPECT_FALSE(overlayShown());
    // Close the first sheet so that the second link starts with none.
    manager()->sheet()->done();
    driver.runUntilIdle();

    // Without clearing, the wait below would be satisfied by the toast of the loop.
    toasts.clear();
    // A redirect to a file address ends like a failed one: the same toast and no lookup.
    addRoute(R"({"name": "file", "path": "/web/s/file", "status": 302, "headers": {"Location": "file:///etc/passwd"}})");
    manager()->showAppInApp(url("/web/s/file"));
    driver.runUntilIdle();
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back(), "跳转地址出错了~~");
    EXPECT_TRUE(requestsTo("/appstore/lookup").empty());
}
