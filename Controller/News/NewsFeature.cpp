#include "Controller/News/NewsFeature.h"

#include "Controller/Game/GamePictureViewer.h"
#include "Controller/Picture/PhotoViewController.h"
#include "shell/FeatureHooks.h"
#include "shell/Model/HyAd.h"
#include "shell/RouteScreenRegistry.h"

void registerNewsFeature()
{
    auto& registry = RouteScreenRegistry::shared();
    // The router leaves the picture viewer alone while it is on top.
    registry.registerScreenClass<PhotoViewController>(RouteScreen::PhotoViewController);
    // Game screenshots: a tap on the last one closes the viewer.
    GamePictureViewer::setMaker([](const Array& addresses, long selectedIndex) {
        std::vector<std::string> texts;
        for (const auto& address : addresses)
            texts.push_back(address.stringValue());
        return std::make_shared<PhotoViewController>(std::move(texts), selectedIndex, "", true);
    });
    FeatureHooks::shared().clickAd = [](HyAd& ad) { ad.click(); };
}
