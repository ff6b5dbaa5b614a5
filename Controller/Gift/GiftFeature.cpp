#include "Controller/Gift/GiftFeature.h"

#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Model/Gift/Gift.h"
#include "Model/GiftUser/QGUser.h"
#include "foundation/Protocol/QGRequestBase.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"

void registerGiftFeature()
{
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
    FeatureHooks::shared().isShowingGiftDetail = [](UIViewController& top, int64_t giftId) {
        auto* detail = dynamic_cast<GiftDetailViewController*>(&top);
        return detail && detail->giftId() == giftId;
    };
}
