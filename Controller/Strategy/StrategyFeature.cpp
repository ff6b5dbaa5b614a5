/*
 * Registers makers for four zone screens with the router and one for the strategy tab, so that
 * they can be opened by key without their headers. Each factory builds a new screen per request
 * and copies the request's fields into it before returning it. The same contentId serves different
 * ends by screen: a strategy ID for the home page, a game code for the lives and the first
 * argument of makeColumn for the news and video lists.
 */
#include "Controller/Strategy/StrategyFeature.h"

#include "Controller/Strategy/PopGameNewsListViewController.h"
#include "Controller/Strategy/PopGameVideoListViewController.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/StrategyLiveViewController.h"
#include "Controller/Strategy/StrategySubscribeViewController.h"
#include "Controller/Video/LiveTableView.h"
#include "shell/CodeTabbar.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

void registerStrategyFeature()
{
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::StrategyHomeViewController, [](const RouteScreenRequest& request) {
        auto zone = std::make_shared<StrategyHomeViewController>();
        zone->setStrategyID(request.contentId);
        zone->setTitleString(request.title);
        return zone;
    });
    routes.registerScreenClass<StrategyHomeViewController>(RouteScreen::StrategyHomeViewController);
    routes.registerFactory(RouteScreen::StrategyLiveViewController, [](const RouteScreenRequest& request) {
        auto lives = std::make_shared<StrategyLiveViewController>();
        lives->setGameCode(request.contentId);
        lives->setIsShowHomepage(request.showHomepage);
        return lives;
    });
    routes.registerFactory(RouteScreen::PopGameNewsListViewController, [](const RouteScreenRequest& request) {
        auto news = std::make_shared<PopGameNewsListViewController>();
        news->setGame(LiveTableView::makeColumn(request.contentId, request.title));
        // The request carries two titles: title goes into the game's column, navTitle becomes the
        // page's own title.
        news->setTitleString(request.navTitle);
        // A source of 0 counts as not given and leaves the list's own default in place.
        if (request.sourceType != 0)
            news->setListRequestSoucre(static_cast<int32_t>(request.sourceType));
        return news;
    });
    routes.registerFactory(RouteScreen::PopGameVideoListViewController, [](const RouteScreenRequest& request) {
        auto videos = std::make_shared<PopGameVideoListViewController>();
        videos->setGame(LiveTableView::makeColumn(request.contentId, request.title));
        videos->setTitleString(request.navTitle);
        videos->setIsShowHomepage(request.showHomepage);
        return videos;
    });
    TabScreenRegistry::registerMaker(CodeTabbar::strategyKey, [] { return std::make_shared<StrategySubscribeViewController>(); });
}
