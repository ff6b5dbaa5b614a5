/*
 * Covers a download button from the pure rules for its title to the effects of a tap on a placed
 * one. The game set on it decides which way it goes: a record with a package address opens the
 * store sheet and reports a hit, and one without is stored as a subscription. Tests set the report
 * position and title colour first, then the model, then tap, and read the outcome from the shared
 * store manager, the database, the toasts and the recorded events.
 */
#include "GameScreenTest.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/SKStoreViewController.h"
#include "Model/Game/Game.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UIAlertView.h"

namespace {

std::shared_ptr<Game> gameFrom(std::string_view json)
{
    return ModelBase::createWithDictionary<Game>(JSON::parseOrNull(json));
}

class DownloadButtonTest : public GameScreenTest {
protected:
    void TearDown() override
    {
        // The store manager is shared by the whole process, so a sheet left open would carry over
        // into the next test. It is closed and the pending work run while the fixture's app still
        // stands.
        if (auto sheet = SKStoreProductManger::sharedSKStoreProductManger()->sheet())
            sheet->done();
        driver.runUntilIdle();
        GameScreenTest::TearDown();
    }

    // A button in the top screen's view, as a row would hold it.
    std::shared_ptr<QGDownloadButton> placedButton()
    {
        auto button = std::make_shared<QGDownloadButton>(CGRectMake(100, 200, 60, 24));
        // The button needs a place in the view tree of the visible screen, as the driver's taps go
        // to what is on screen.
        topScreen()->view()->addSubview(button);
        return button;
    }
};

} // namespace

TEST(DownloadTitles, FollowTheChargeFields)
{
    struct Case {
        int64_t mode;
        const char* kind;
        const char* price;
        const char* name;
        const char* title;
    };
    // In mode 5 the price is the part after the comma: "1,6" costs 6, while "6,abc" is free
    // although 6 stands in front. In modes 0 and 3 the kind comes first and the price steps in
    // when the kind is empty or "0". Mode 4 is free for a limited time only if there is a price to
    // waive, and mode 7 is free whatever the other fields say.
    const Case cases[] = {
        { 5, "1,6", "", "", "￥6.00" },
        { 5, "6,abc", "", "", "免费下载" },
        { 5, "6,", "", "", "免费下载" },
        { 5, "", "", "", "免费下载" },
        { 3, "12", "", "", "￥12.00" },
        { 3, "", "", "", "免费下载" },
        { 3, "", "8", "", "￥8.00" },
        { 0, "0", "2.5", "收费", "￥2.50" },
        { 4, "", "3", "", "限时免费" },
        { 4, "0", "0", "", "免费下载" },
        { 0, "", "", "免费", "免费下载" },
        { 0, "3", "", "收费", "￥3.00" },
        { 0, "3", "", "", "￥3.00" },
        { 7, "30", "30", "收费", "免费下载" },
    };
    for (const auto& expected : cases) {
        // The mode and kind are printed on failure, since the loop gives the same source position
        // for all rows.
        EXPECT_EQ(QGDownloadButton::titleForCharge(expected.mode, expected.kind, expected.price, expected.name), expected.title)
            << expected.mode << " " << expected.kind;
    }
    // The model's route to the title has to agree with the table's row of mode 3 and kind "12",
    // even with price and name left out of the record.
    auto game = gameFrom(R"({"chargeMode": 3, "chargeKind": "12"})");
    EXPECT_EQ(QGDownloadButton::titleDownloadButtonModel(*game), "￥12.00");
}

TEST_F(DownloadButtonTest, TheGameDecidesTitleLookAndState)
{
    auto button = placedButton();
    button->setSmallStyle();
    button->setModel(gameFrom(R"({"gameId": 11, "gameName": "甲", "pic": "p", "packageUrl": "https://apps.apple.example/app/id11"})"));
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "免费下载");
    EXPECT_TRUE(button->isEnabled());

    button->setModel(gameFrom(R"({"gameId": 12, "gameName": "乙", "pic": "p"})"));
    // Without a package address the game can only be subscribed to, and that title appears only
    // when disableTitleColor is set. The title is worked out in setModel, so the record is set
    // again after the colour changes.
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "");
    EXPECT_TRUE(button->isEnabled());
    button->disableTitleColor = UIColor::grayColor();
    button->setModel(gameFrom(R"({"gameId": 12, "gameName": "乙", "pic": "p"})"));
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "订阅");

    // The database, not the record, says whether a game is subscribed. It is read when the model
    // is set, so the insert has to come first.
    DatabaseManager::sharedDatabaseManager()->insertGamecode(13);
    button->setModel(gameFrom(R"({"gameId": 13, "gameName": "丙", "pic": "p"})"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "已订阅");
    button->disableTitleColor.reset();
    button->setModel(gameFrom(R"({"gameId": 13, "gameName": "丙", "pic": "p"})"));
    // Taking the colour away clears the title but not the state: the button stays disabled because
    // the subscription is still stored.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "");
}

TEST_F(DownloadButtonTest, ADownloadCountsReportsAndOpensTheStore)
{
    addGameRoute("hit", "download/hit", R"({"errno": 0})");
    auto button = placedButton();
    button->reportPositon = "游戏/必玩游戏/1";
    button->setModel(gameFrom(R"({"gameId": 21, "gameName": "剑侠", "pic": "p", "isGame": 1,
        "packageUrl": "https://apps.apple.example/app/id21"})"));
    ASSERT_TRUE(driver.tap(button));
    driver.runUntilIdle();
    EXPECT_TRUE(SKStoreProductManger::sharedSKStoreProductManger()->sheet());
    // The sheet opens without waiting for the hit to be answered, so the request is awaited
    // separately.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/mgame/qg/v1/download/hit").empty(); }));
    EXPECT_EQ(requestsTo("/mgame/qg/v1/download/hit")[0].queryValue("id"), "21");
    // The event's distpos is the button's reportPositon, which therefore has to be set before the
    // tap.
    EXPECT_TRUE(hasModuleEvent("distribute", R"({"action":"dist","distid":"21","distname":"剑侠","disttype":"game","distpos":"游戏/必玩游戏/1","distact":"click"})"));
}

TEST_F(DownloadButtonTest, ASubscriptionIsStoredReportedAndConfirmed)
{
    auto button = placedButton();
    button->reportPositon = "游戏/必玩游戏/2";
    button->disableTitleColor = UIColor::grayColor();
    button->setModel(gameFrom(R"({"gameId": 31, "gameName": "山海", "pic": "http://img/31.png"})"));
    ASSERT_TRUE(driver.tap(button));
    driver.runUntilIdle();
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(31));
    // No second setModel is needed: the tap itself turns the button into its subscribed state.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "已订阅");
    EXPECT_TRUE(driver.findByText("订阅成功"));
    EXPECT_TRUE(hasModuleEvent("distribute", R"({"action":"sub","subid":"31","subname":"山海","subpos":"游戏/必玩游戏/2","subact":"submit"})"));
}

TEST_F(DownloadButtonTest, BadRecordsAndNoNetworkChangeNothing)
{
    auto button = placedButton();
    button->setModel(gameFrom(R"({"gameId": 41, "gameName": "", "pic": "p", "packageUrl": "https://apps.apple.example/app/id41"})"));
    ASSERT_TRUE(driver.tap(button));
    // Comparing the whole list shows that one toast came and no other. An empty name stops the
    // download even though the package address is fine.
    EXPECT_EQ(toasts, std::vector<std::string> { "数据异常" });
    EXPECT_FALSE(SKStoreProductManger::sharedSKStoreProductManger()->sheet());

    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    // Toasts gather over the whole test, so the earlier one is cleared before the next comparison.
    toasts.clear();
    button->setModel(gameFrom(R"({"gameId": 42, "gameName": "无网", "pic": "p"})"));
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(toasts, std::vector<std::string> { "当前网络不可用，请检查网络设置" });
    // The network is checked before anything is stored, so the button stays enabled and the user
    // can try again.
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(42));
    EXPECT_TRUE(button->isEnabled());
}
