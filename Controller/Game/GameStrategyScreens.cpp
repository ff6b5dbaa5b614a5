/*
 * Turns a game code, and for two of the screens a game name, into a RouteScreenRequest, lets the
 * registry make the screen and pushes it, animated, on the app's navigation controller.
 */
#include "Controller/Game/GameStrategyScreens.h"

#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"

namespace {

void open(const RouteScreenRequest& request)
{
    auto screen = RouteScreenRegistry::shared().makeScreen(request);
    auto app = AppDelegate::getAppDelegate();
    // A missing screen, app delegate or navigation controller ends the call silently, so callers
    // get no sign that nothing opened.
    if (screen && app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, true);
}

} // namespace

void GameStrategyScreens::openLives(int64_t gameCode)
{
    open({ .screen = RouteScreen::StrategyLiveViewController, .contentId = gameCode });
}

void GameStrategyScreens::openVideos(int64_t gameCode, const std::string& gameName)
{
    open({ .screen = RouteScreen::PopGameVideoListViewController, .contentId = gameCode, .title = gameName, .navTitle = "游戏视频",
        .showHomepage = true });
}

void GameStrategyScreens::openReviews(int64_t gameCode, const std::string& gameName)
{
    open({ .screen = RouteScreen::PopGameNewsListViewController, .contentId = gameCode, .title = gameName, .navTitle = "评测",
        .sourceType = 2 });
}
