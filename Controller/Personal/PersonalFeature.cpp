/*
 * Plugs the personal area into the registries and hooks that other parts of the app call through,
 * so that they can use it without including its classes. Nothing is opened or queried during
 * registration: each entry stores a lambda that fetches the singleton or builds the screen when it
 * is called. Login questions all end at the one PassprotUserInfoManager, so the route, game-user
 * and web-activity callers see the same session. registerPersonalFeature is the single entry point
 * and has to run before any of these hooks is used.
 */
#include "Controller/Personal/PersonalFeature.h"

#include "Controller/FrontPage/ActivityLoginState.h"
#include "Controller/Personal/FeedBack/FeedBackViewController.h"
#include "Controller/Personal/My/MyViewController.h"
#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Model/GiftUser/QGUser.h"
#include "Protocol/Personal/FeedBackReply.h"
#include "ZRUserCenter/Interface/ViewController/ZRUCUserCenterViewController.h"
#include "foundation/PassportLoginState.h"
#include "shell/CodeTabbar.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

namespace {

void registerFeedBack()
{
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    routes.registerFactory(RouteScreen::FeedBackViewController, [](const RouteScreenRequest&) { return std::make_shared<FeedBackViewController>(); });
    // Ties the route to the concrete class, so that an existing feedback screen can be asked to
    // fetch its replies through a typed reference.
    routes.registerScreenClass<FeedBackViewController>(RouteScreen::FeedBackViewController,
        [](FeedBackViewController& screen) { screen.getReplyFromSever(); });
    FeatureHooks& hooks = FeatureHooks::shared();
    hooks.lastFeedbackReplyId = [] { return FeedBackViewController::lastpreId(FeedBackViewController::kLastIdKey); };
    hooks.makeFeedBackReply = [] { return std::make_shared<FeedBackReply>(); };
    // The hook receives the general request type, so the cast picks out a FeedBackReply; any other
    // request is left alone and nothing is sent.
    hooks.getFeedBackReply = [](RequestHelper& request, int64_t lastId) {
        if (auto* reply = dynamic_cast<FeedBackReply*>(&request))
            reply->getFeedBackReply(lastId);
    };
}

// The web activity and trade pages ask the passport session who is logged in.
void registerActivityLoginState()
{
    ActivityLoginState& login = ActivityLoginState::shared();
    login.checkUserIsLogin = [] { return PassprotUserInfoManager::sharedPassprotUserInfoManager().checkUserIsLogin(); };
    login.currentTokenDictionary = [] { return PassprotUserInfoManager::sharedPassprotUserInfoManager().currentTokenDictionary(); };
    // Both the profile and its nick may be absent, and either case gives an empty string, so
    // callers never have to handle a missing value.
    login.masterNick = [] {
        auto user = PassprotUserInfoManager::sharedPassprotUserInfoManager().currentShowUserInfo();
        return user && user->masterNick ? *user->masterNick : std::string();
    };
    login.money = [] {
        auto user = PassprotUserInfoManager::sharedPassprotUserInfoManager().currentShowUserInfo();
        return user ? static_cast<int>(user->money) : 0;
    };
    // An empty callback is passed rather than a null one: null would leave the previous completion
    // in the manager's single slot, and it would run again after this login.
    login.goToLoginViewController = [] {
        PassprotUserInfoManager::sharedPassprotUserInfoManager().goToLoginViewControllerWihtcomcompletionHandler([](bool) { });
    };
}

} // namespace

void registerPersonalFeature()
{
    FeatureHooks::shared().initPassportSDK = [] { PassprotUserInfoManager::sharedPassprotUserInfoManager().initPassportSDK(); };
    // The login check comes first, so a uid is handed out only while the session counts as logged
    // in; otherwise the answer is nullopt.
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

    // The flag is set before the controller is returned, so the screen knows it sits in the tab
    // bar before anything loads its view.
    TabScreenRegistry::registerMaker(CodeTabbar::myKey, [] {
        auto my = std::make_shared<MyViewController>();
        my->setIsTabBarIn(true);
        return my;
    });
    registerFeedBack();
    registerActivityLoginState();
}
