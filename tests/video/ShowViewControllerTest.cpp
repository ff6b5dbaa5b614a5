/*
 * Takes the show page from the tab registry, as the tab bar would, pushes it in a window and taps
 * its button. The store page is not opened: the route registry is given a function that writes
 * down the address instead. The video feature has to be registered before the page is made, and
 * both registries are emptied at the end because they are shared between tests.
 */
#include "tests/shell/ShellRequestTest.h"

#include "Controller/Video/ShowViewController.h"
#include "Controller/Video/VideoFeature.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ServiceSettings.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/CodeTabbar.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

// The show page as the tab bar makes it, shown on a navigation stack.
class ShowViewControllerTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        UIScreen::mainScreen().reset();
        registerVideoFeature();
        // The stored function holds a pointer to this fixture, so teardown must clear the registry
        // before the fixture is gone.
        RouteScreenRegistry::shared().registerAppStoreSheet([this](const std::string& address) { storePages.push_back(address); });
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        // A plain root controller lies at the bottom of the stack, so that the page is pushed over
        // something as in use.
        navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
        window->setRootViewController(navigation);
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        navigation.reset();
        window.reset();
        RouteScreenRegistry::shared().clear();
        TabScreenRegistry::removeAllMakers();
        RunLoop::main().runUntilIdle();
        ShellRequestTest::TearDown();
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
    std::vector<std::string> storePages;
    UITestDriver driver;
};

TEST_F(ShowViewControllerTest, WithoutTheShowAppItsButtonShowsTheStorePage)
{
    auto show = std::dynamic_pointer_cast<ShowViewController>(TabScreenRegistry::makeScreen(CodeTabbar::showKey, "秀场"));
    ASSERT_TRUE(show);
    EXPECT_EQ(show->nibName(), "ShowViewController");
    // The download button depends on the show app being absent, so this is checked before the page
    // appears.
    EXPECT_FALSE(ShowViewController::checkIfAppInstalled(ShowViewController::showAppScheme));
    navigation->pushViewController_animated(show, false);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(show->actionButton());
    EXPECT_EQ(show->actionButton()->frame().size.width, 164);

    ASSERT_TRUE(driver.tap(driver.findByText("下载")));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(storePages, std::vector<std::string> { ServiceSettings::shared().string("showAppStorePage") });
    // Two empty texts would be equal as well, so the configured address is also checked for having
    // content.
    EXPECT_FALSE(storePages.front().empty());
}
