/*
 * Connects the game screens to the shell by filling its registries with factories, so the shell
 * can open them without knowing their classes. Registration creates no screen: each factory runs
 * when a tab or a route asks for one, and reads its settings from the request. The same call
 * installs the App Store sheet, the hook that switches the segment of a schedule screen already on
 * top, and the function that turns a game into an advertisement card.
 */
#include "Controller/Game/GameFeature.h"

#include "Controller/Game/ApplyRecomViewController.h"
#include "Controller/Game/GTopViewController.h"
#include "Controller/Game/GameHomeViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/ServerTestViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "foundation/Utility.h"
#include "shell/CodeTabbar.h"
#include "shell/FeatureHooks.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

namespace {

// Fills the card for an item that is a game and returns nothing for any other kind of item.
std::optional<AdCardContent> gameCard(const MultiAdvertisementTableViewCell::Item& item)
{
    auto game = std::dynamic_pointer_cast<QGGameDetail>(item);
    if (!game)
        return std::nullopt;
    // The card starts in the "已订阅" state in grey; the branches below replace the button for the
    // other two states.
    AdCardContent card { game->gameName, game->introduce, game->logo, "已订阅", "dddddd", false, false };
    // A store link wins over a subscription: a game with both shows "免费下载". Only this branch
    // replaces the introduction, with the size and the download count joined by " | ".
    if (!game->storeURL.empty()) {
        card.introduction = MultiAdvertisementTableViewCell::sizeText(game->gameSize) + " | "
            + Utility::subscribeCountStringWithCount(game->downloadCount) + "次";
        card.buttonText = "免费下载";
        card.buttonColor = "52ca8d";
    } else if (game->isNeedSubscribe()) {
        card.buttonText = "订阅游戏";
        card.buttonColor = "f06239";
    }
    return card;
}

} // namespace

void registerGameFeature()
{
    TabScreenRegistry::registerMaker(CodeTabbar::gameKey, [] { return std::make_shared<GameHomeViewController>(); });
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::QGGameDetailViewController, [](const RouteScreenRequest& request) {
        return QGGameDetailViewController::make(request.contentId);
    });
    routes.registerFactory(RouteScreen::ServerTestViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<ServerTestViewController>();
        // A route without an index opens the server openings.
        screen->setType(request.index.value_or(ServerTestViewController::kServerOpenings));
        return screen;
    });
    routes.registerScreenClass<ServerTestViewController>(RouteScreen::ServerTestViewController);
    // Returns false when the top screen is no schedule screen, which tells the caller that nothing
    // was switched.
    FeatureHooks::shared().selectServerTestSegment = [](UIViewController& top, int64_t index) {
        auto* schedules = dynamic_cast<ServerTestViewController*>(&top);
        if (!schedules)
            return false;
        schedules->sengmentedControlSelectAtIndex(index);
        return true;
    };
    routes.registerFactory(RouteScreen::GTopViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<GTopViewController>();
        // Without an index the screen keeps the one it was constructed with.
        if (request.index)
            screen->setIndex(*request.index);
        return screen;
    });
    routes.registerFactory(RouteScreen::ApplyRecomViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<ApplyRecomViewController>();
        // The index is optional, and an absent one compares unequal to 1, so it counts as not
        // coming from there.
        screen->setIsFromMy(request.index == 1);
        return screen;
    });
    routes.registerAppStoreSheet([](const std::string& address) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(address);
    });
    MultiAdvertisementTableViewCell::registerCardFiller(gameCard);
}
