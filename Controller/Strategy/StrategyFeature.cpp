#include "Controller/Strategy/StrategyFeature.h"

#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/StrategySubscribeViewController.h"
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
    TabScreenRegistry::registerMaker(CodeTabbar::strategyKey, [] { return std::make_shared<StrategySubscribeViewController>(); });
}
