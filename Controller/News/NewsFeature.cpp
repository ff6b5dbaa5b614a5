#include "Controller/News/NewsFeature.h"

#include "Controller/Picture/PhotoViewController.h"
#include "shell/FeatureHooks.h"
#include "shell/Model/HyAd.h"
#include "shell/RouteScreenRegistry.h"

void registerNewsFeature()
{
    auto& registry = RouteScreenRegistry::shared();
    // The router leaves the picture viewer alone while it is on top.
    registry.registerScreenClass<PhotoViewController>(RouteScreen::PhotoViewController);
    FeatureHooks::shared().clickAd = [](HyAd& ad) { ad.click(); };
}
