#include "Controller/Game/GameFeature.h"

#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "shell/RouteScreenRegistry.h"

void registerGameFeature()
{
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::QGGameDetailViewController, [](const RouteScreenRequest& request) {
        return QGGameDetailViewController::make(request.contentId);
    });
    routes.registerAppStoreSheet([](const std::string& address) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(address);
    });
}
