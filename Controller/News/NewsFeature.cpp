/*
 * Connects router requests and two shell hooks to the news and picture screens. Each factory
 * builds a new screen for every request and copies across the request fields that screen takes,
 * while the two list screens take none. Nothing is built here: the lambdas are stored and run
 * later, and since they capture nothing, they depend on no object living until then.
 */
#include "Controller/News/NewsFeature.h"

#include "Controller/Game/GamePictureViewer.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsListViewController.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Picture/PhotosDetailViewController.h"
#include "Controller/Picture/PhotosViewController.h"
#include "Model/Picture/Photos.h"
#include "shell/FeatureHooks.h"
#include "shell/Model/HyAd.h"
#include "shell/RouteScreenRegistry.h"

void registerNewsFeature()
{
    auto& registry = RouteScreenRegistry::shared();
    // The router leaves the picture viewer alone while it is on top.
    registry.registerScreenClass<PhotoViewController>(RouteScreen::PhotoViewController);
    registry.registerFactory(RouteScreen::PhotoViewController, [](const RouteScreenRequest& request) {
        return std::make_shared<PhotoViewController>(static_cast<int32_t>(request.contentId), request.title);
    });
    registry.registerFactory(RouteScreen::NewsDetialViewController, [](const RouteScreenRequest& request) {
        auto article = std::make_shared<NewsDetialViewController>();
        article->setNewsId(request.contentId);
        // An empty source leaves the article's optional uri unset, so the screen can tell "no uri
        // given" from a given one.
        if (!request.source.empty())
            article->setUri(request.source);
        return article;
    });
    registry.registerFactory(RouteScreen::PhotosDetailViewController, [](const RouteScreenRequest& request) {
        // A placeholder group carrying just the ID and title from the route, the two things known
        // about it at this point.
        auto group = std::make_shared<Photos>();
        group->ID = static_cast<int32_t>(request.contentId);
        group->title = request.title;
        auto detail = std::make_shared<PhotosDetailViewController>();
        detail->setCurPhotos(group);
        detail->setNavTitle(request.navTitle);
        detail->setHeaderTitle(request.title);
        return detail;
    });
    // Game screenshots: a tap on the last one closes the viewer.
    GamePictureViewer::setMaker([](const Array& addresses, long selectedIndex) {
        // The viewer takes plain strings, so the addresses are converted one by one in order,
        // which keeps selectedIndex pointing at the same picture.
        std::vector<std::string> texts;
        for (const auto& address : addresses)
            texts.push_back(address.stringValue());
        return std::make_shared<PhotoViewController>(std::move(texts), selectedIndex, "", true);
    });
    registry.registerFactory(RouteScreen::NewsListViewController, [](const RouteScreenRequest&) { return std::make_shared<NewsListViewController>(); });
    registry.registerFactory(RouteScreen::PhotosViewController, [](const RouteScreenRequest&) { return std::make_shared<PhotosViewController>(); });
    FeatureHooks::shared().clickAd = [](HyAd& ad) { ad.click(); };
}
