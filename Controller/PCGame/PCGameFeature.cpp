/*
 * Plugs PC games into the shell through two registries. One gets a filler that turns a PCGameModel
 * into the texts and button colour of an advertisement card, the other gets factories that build a
 * game's screen from the id in a route request, so callers need only a RouteScreen value.
 */
#include "Controller/PCGame/PCGameFeature.h"

#include "Controller/PCGame/PCGameDetailsViewController.h"
#include "Controller/PCGame/PopGameDetailViewController.h"
#include "Model/PCGame/PCGameModel.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/RouteScreenRegistry.h"

void registerPCGameFeature()
{
    MultiAdvertisementTableViewCell::registerCardFiller([](const MultiAdvertisementTableViewCell::Item& item) -> std::optional<AdCardContent> {
        auto game = std::dynamic_pointer_cast<PCGameModel>(item);
        if (!game)
            return std::nullopt;
        // The card starts out as the one for an online game. For a game not yet online, only the
        // button's text and colour change, depending on whether it still needs subscribing.
        AdCardContent card { game->gameName, game->gameIntro, game->logoPicUrl, "了解详情", "ffb108", false, false };
        if (game->isOnline())
            return card;
        if (game->isNeedSubscribe()) {
            card.buttonText = "订阅游戏";
            card.buttonColor = "f06239";
        } else {
            card.buttonText = "已订阅";
            card.buttonColor = "dddddd";
        }
        return card;
    });
    RouteScreenRegistry::shared().registerFactory(RouteScreen::PCGameDetailsViewController, [](const RouteScreenRequest& request) {
        return PCGameDetailsViewController::make(static_cast<int32_t>(request.contentId));
    });
    RouteScreenRegistry::shared().registerFactory(RouteScreen::PopGameDetailViewController, [](const RouteScreenRequest& request) {
        return PopGameDetailViewController::make(static_cast<int32_t>(request.contentId), request.title);
    });
}
