#include "Controller/Game/GameFeature.h"

#include "Controller/Game/ApplyRecomViewController.h"
#include "Controller/Game/GTopViewController.h"
#include "Controller/Game/GameHomeViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/ServerTestViewController.h"
#include "shell/CodeTabbar.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

void registerGameFeature()
{
    TabScreenRegistry::registerMaker(CodeTabbar::gameKey, [] { return std::make_shared<GameHomeViewController>(); });
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::QGGameDetailViewController, [](const RouteScreenRequest& request) {
        return QGGameDetailViewController::make(request.contentId);
    });
    routes.registerFactory(RouteScreen::ServerTestViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<ServerTestViewController>();
        screen->setType(request.index.value_or(ServerTestViewController::kServerOpenings));
        return screen;
    });
    routes.registerScreenClass<ServerTestViewController>(RouteScreen::ServerTestViewController);
    FeatureHooks::shared().selectServerTestSegment = [](UIViewController& top, int64_t index) {
        auto* schedules = dynamic_cast<ServerTestViewController*>(&top);
        if (!schedules)
            return false;
        schedules->sengmentedControlSelectAtIndex(index);
        return true;
    };
    routes.registerFactory(RouteScreen::GTopViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<GTopViewController>();
        if (request.index)
            screen->setIndex(*request.index);
        return screen;
    });
    routes.registerFactory(RouteScreen::ApplyRecomViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<ApplyRecomViewController>();
        screen->setIsFromMy(request.index == 1);
        return screen;
    });
    routes.registerAppStoreSheet([](const std::string& address) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(address);
    });
}
