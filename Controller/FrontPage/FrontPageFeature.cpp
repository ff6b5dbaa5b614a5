/*
 * Connects the front-page screens to the shell through callbacks, so that the tab bar, router and
 * settings code need not name their classes. Registering builds no screen: each maker creates a
 * new one when it is called. The ad card filler works the same way, turning an activity model into
 * the plain card content the shared cell asks for.
 */
#include "Controller/FrontPage/FrontPageFeature.h"

#include "Controller/Activity/ActivityListViewController.h"
#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/FrontPage/FirstHomeViewController.h"
#include "Controller/FrontPage/JYViewController.h"
#include "Controller/Search/SearchHistoryManager.h"
#include "Model/Activity/ActivityListModel.h"
#include "Protocol/Search/DavevuWordUpdater.h"
#include "shell/CodeTabbar.h"
#include "shell/Config.h"
#include "shell/FeatureHooks.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

namespace {

std::optional<AdCardContent> activityCard(const MultiAdvertisementTableViewCell::Item& item)
{
    // The cast doubles as the type test: a null item or one of another class gives nullopt instead
    // of a card.
    auto activity = std::dynamic_pointer_cast<ActivityListModel>(item);
    if (!activity)
        return std::nullopt;
    // The values are matched by position, so a change in the field order of AdCardContent has to
    // be repeated here.
    return AdCardContent { activity->name, activity->introduction, activity->imageUrl, "有奖活动", "ffb108", false, false };
}

} // namespace

void registerFrontPageFeature()
{
    TabScreenRegistry::registerMaker(CodeTabbar::homeKey, [] { return std::make_shared<FirstHomeViewController>(); });
    TabScreenRegistry::registerMaker(CodeTabbar::jiaoyiKey, [] { return std::make_shared<JYViewController>(); });
    RouteScreenRegistry::shared().registerFactory(RouteScreen::ActivityViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<ActivityViewController>();
        screen->setActivityURL(request.address);
        // With an empty title setTitle is skipped, and the screen keeps whatever title it has by
        // itself.
        if (!request.title.empty())
            screen->setTitle(request.title);
        return screen;
    });
    RouteScreenRegistry::shared().registerFactory(RouteScreen::JYViewController, [](const RouteScreenRequest& request) {
        auto screen = std::make_shared<JYViewController>();
        screen->setActivityURL(request.address);
        if (!request.title.empty())
            screen->setTitle(request.title);
        return screen;
    });
    RouteScreenRegistry::shared().registerFactory(RouteScreen::ActivityListViewController, [](const RouteScreenRequest&) {
        return std::make_shared<ActivityListViewController>();
    });
    // This only stores the call; the update starts when the hook is run.
    FeatureHooks::shared().updateSuggestionDatabase = [] { DavevuWordUpdater::update(); };
    Config::setSearchHistoryClearer([] { SearchHistoryManager::historyManager().clearHistory(); });
    MultiAdvertisementTableViewCell::registerCardFiller(activityCard);
}
