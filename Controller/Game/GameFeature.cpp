#include "Controller/Game/GameFeature.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "shell/RouteScreenRegistry.h"

void registerGameFeature()
{
    RouteScreenRegistry::shared().registerAppStoreSheet([](const std::string& address) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(address);
    });
}
