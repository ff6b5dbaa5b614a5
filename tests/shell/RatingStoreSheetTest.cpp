/*
 * Checks what the confirm button of the rating prompt does in a launched app. The manager raises
 * the alert, a tap on its button makes it look the product up, and then either the store sheet is
 * presented over the navigation or, when the lookup finds nothing, the review address is handed to
 * the URL launcher. The launcher is replaced by a recorder before the tap, so each test can tell
 * which way was taken.
 */
#include "AppLaunchTest.h"

#include "UIHelper/AlertView.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/SKStoreProductViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/DataProtocolManager.h"

namespace {

// Searches depth first and returns the first alert, or null if the view holds none. It does not
// look at visibility, so callers check that themselves.
std::shared_ptr<AlertView> alertIn(const UIView& view)
{
    for (const auto& subview : view.subviews()) {
        if (auto alert = std::dynamic_pointer_cast<AlertView>(subview))
            return alert;
        if (auto found = alertIn(*subview))
            return found;
    }
    return nullptr;
}

// The rating prompt of a launched app: its confirm button opens the app's
// product in the store sheet over the navigation.
class RatingStoreSheetTest : public AppLaunchTest {
protected:
    void TearDown() override
    {
        manager = nullptr;
        // The recorder captures the fixture, so it is removed before the fixture goes away.
        UIApplication::setURLLauncher(nullptr);
        AppLaunchTest::TearDown();
    }

    // Needs a launched app. The count is stored before handleReView is called, and the loop is run
    // until idle so that the alert is in a window when the search starts. Null means that no
    // visible alert was found.
    std::shared_ptr<AlertView> promptRating()
    {
        manager = DataProtocolManager::create();
        NSUserDefaults::standardUserDefaults()->setInteger_forKey(5, "kReViewForLanuchKey-dasdfas");
        manager->handleReView();
        driver.runUntilIdle();
        for (const auto& window : UIWindow::windows()) {
            if (auto alert = alertIn(*window); alert && alert->isVisible())
                return alert;
        }
        return nullptr;
    }

    // A title that matches no button taps nothing and reports nothing; the test then fails at its
    // next wait.
    void tapButton(const std::shared_ptr<AlertView>& alert, const std::string& title)
    {
        for (long index = 0; index < alert->numberOfButtons(); ++index) {
            if (alert->buttonTitleAtIndex(index) == title)
                alert->buttonAtIndex(index)->sendActionsForControlEvents(UIControlEventTouchUpInside);
        }
        driver.runUntilIdle();
    }

    // Null both when nothing is presented and when the presented controller is of another type.
    std::shared_ptr<SKStoreProductViewController> presentedSheet() const
    {
        return std::dynamic_pointer_cast<SKStoreProductViewController>(app->navigationConroller()->presentedViewController());
    }

    void recordOpenedAddresses()
    {
        // Only the last argument is kept, as that is the address. Returning true tells the caller
        // that the launch succeeded.
        UIApplication::setURLLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    std::shared_ptr<DataProtocolManager> manager;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(RatingStoreSheetTest, TheConfirmOpensTheAppInTheStoreSheetAndDoneClosesIt)
{
    launchToTabBar();
    recordOpenedAddresses();
    auto alert = promptRating();
    ASSERT_TRUE(alert);
    tapButton(alert, "马上去评论");
    ASSERT_TRUE(runUntil([&] { return presentedSheet() != nullptr; }));
    auto sheet = presentedSheet();
    // The manager holds the very sheet that is on screen, which is why closing it is checked in
    // both places further down.
    EXPECT_EQ(sheet, manager->storeSheet());
    EXPECT_EQ(sheet->nameLabel()->text(), "orvik 游戏");
    auto lookups = requestsTo("/appstore/lookup");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].queryValue("id"), ServiceSettings::shared().string("appStoreId"));

    ASSERT_TRUE(driver.tap(sheet->doneButton()));
    // Done has to end the presentation and also make the manager let go of its sheet.
    ASSERT_TRUE(runUntil([&] { return !presentedSheet() && !manager->storeSheet(); }));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatingStoreSheetTest, AProductTheStoreCannotFindFallsBackToTheReviewPage)
{
    // An empty result list is a successful reply without a product, so this covers a missing
    // product and not a failed request.
    addRoute(R"({"name": "test.lookupMissing", "method": "GET", "path": "/appstore/lookup", "body": {"resultCount": 0, "results": []}})");
    launchToTabBar();
    recordOpenedAddresses();
    auto alert = promptRating();
    ASSERT_TRUE(alert);
    tapButton(alert, "马上去评论");
    ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string> { ServiceSettings::shared().string("appStoreReviewAddress") });
    EXPECT_FALSE(presentedSheet());
    EXPECT_FALSE(manager->storeSheet());
}
