/*
 * Plugs the gift screens into the shell by filling its shared registries once. Requests get a
 * source of user cookies, the route registry gets a factory and a screen class for each gift
 * screen, the hooks get a test for a gift already on top, and the advertisement cell gets giftCard
 * as a filler. The registered functions run later, when the shell calls them; they capture nothing
 * and work from their arguments or the current user.
 */
#include "Controller/Gift/GiftFeature.h"

#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/GiftUser/QGUser.h"
#include "foundation/Protocol/QGRequestBase.h"
#include "shell/FeatureHooks.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/RouteScreenRegistry.h"

namespace {

// Items that are not a GiftList give nullopt. An empty list still gives a card, with title,
// introduction and icon left blank.
std::optional<AdCardContent> giftCard(const MultiAdvertisementTableViewCell::Item& item)
{
    auto gifts = std::dynamic_pointer_cast<GiftList>(item);
    if (!gifts)
        return std::nullopt;
    AdCardContent card { {}, {}, {}, "领取礼包", "f06239", false, false };
    if (auto first = gifts->count() > 0 ? gifts->objectAtIndex<Gift>(0) : nullptr) {
        card.title = first->gameName;
        card.introduction = first->gameIntro;
        card.iconUrl = first->gameLogo;
    }
    return card;
}

} // namespace

void registerGiftFeature()
{
    // Cookies are read at each call, so a change of user needs no second registration; without a
    // value the list is empty.
    QGRequestBase::setCurrentUserCookieProvider([] { return QGUser::currentUserCookie().value_or(std::vector<HttpCookie>()); });

    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::GiftDetailViewController, [](const RouteScreenRequest& request) {
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGiftId(request.contentId);
        return detail;
    });
    routes.registerScreenClass<GiftDetailViewController>(RouteScreen::GiftDetailViewController);
    routes.registerFactory(RouteScreen::PopGameGiftListViewController, [](const RouteScreenRequest& request) {
        auto gifts = std::make_shared<PopGameGiftListViewController>();
        gifts->setGameCode(request.contentId);
        return gifts;
    });
    routes.registerScreenClass<PopGameGiftListViewController>(RouteScreen::PopGameGiftListViewController);
    routes.registerFactory(RouteScreen::GiftListViewController, [](const RouteScreenRequest&) {
        return std::make_shared<GiftListViewController>();
    });
    routes.registerScreenClass<GiftListViewController>(RouteScreen::GiftListViewController);
    // The cast gives null for another kind of screen, so only a detail screen with the same gift
    // id counts.
    FeatureHooks::shared().isShowingGiftDetail = [](UIViewController& top, int64_t giftId) {
        auto* detail = dynamic_cast<GiftDetailViewController*>(&top);
        return detail && detail->giftId() == giftId;
    };
    MultiAdvertisementTableViewCell::registerCardFiller(giftCard);
}
