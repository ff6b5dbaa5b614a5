#include "Controller/Strategy/StrategyFeature.h"

#include "Controller/Strategy/StrategyHomeViewController.h"
#include "shell/RouteScreenRegistry.h"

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
}
