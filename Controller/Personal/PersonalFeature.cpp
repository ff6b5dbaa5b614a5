#include "Controller/Personal/PersonalFeature.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Model/GiftUser/QGUser.h"
#include "foundation/PassportLoginState.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"

void registerPersonalFeature()
{
    FeatureHooks::shared().initPassportSDK = [] { PassprotUserInfoManager::sharedPassprotUserInfoManager().initPassportSDK(); };
    PassportLoginState::setProvider([]() -> std::optional<std::string> {
        auto& manager = PassprotUserInfoManager::sharedPassprotUserInfoManager();
        if (!manager.checkUserIsLogin())
            return std::nullopt;
        return manager.currentUid();
    });
    QGUser::setPassportAccess({
        .tokenDictionary = [] { return PassprotUserInfoManager::sharedPassprotUserInfoManager().currentTokenDictionary(); },
        .clearCurrentUser = [] { PassprotUserInfoManager::sharedPassprotUserInfoManager().clearCurrentUser(); },
        .goToLogin = [](std::function<void(bool)> completion) {
            PassprotUserInfoManager::sharedPassprotUserInfoManager().goToLoginViewControllerWihtcomcompletionHandler(std::move(completion));
        },
    });
    RouteScreenRegistry::shared().registerFactory(RouteScreen::ZRUCUserCenterViewController,
        [](const RouteScreenRequest&) -> std::shared_ptr<UIViewController> { return ZRUCUserCenterViewController::initWithPresentType(0); });
}
