/*
 * Maps each screen kind to the factory that makes it and, separately, to the class test and
 * refresh that recognise it in a live controller. The two maps are independent, so a kind may be
 * in either, both or neither, and lookups tolerate a missing entry. Features fill the shared
 * registry first; the router then asks it to make, recognise or refresh screens. The name table
 * also serves as the list of kinds when looking for those without a factory.
 */
#include "shell/RouteScreenRegistry.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UIViewController.h"

RouteScreenRegistry& RouteScreenRegistry::shared()
{
    static auto* registry = new RouteScreenRegistry;
    return *registry;
}

void RouteScreenRegistry::registerFactory(RouteScreen screen, Factory factory)
{
    // An empty factory is erased rather than stored, because makeScreen calls whatever it finds
    // and calling an empty std::function throws.
    if (factory)
        m_factories[screen] = std::move(factory);
    else
        m_factories.erase(screen);
}

std::shared_ptr<UIViewController> RouteScreenRegistry::makeScreen(const RouteScreenRequest& request) const
{
    auto found = m_factories.find(request.screen);
    if (found == m_factories.end()) {
        Log::warn("RouteScreenRegistry: no screen registered for kind {}", request.screen);
        return nullptr;
    }
    // The factory runs in place inside the map, so it must not replace or remove its own
    // registration while it runs.
    auto screen = found->second(request);
    if (!screen)
        Log::warn("RouteScreenRegistry: the factory of kind {} made no screen", request.screen);
    return screen;
}

bool RouteScreenRegistry::isScreen(const UIViewController& controller, RouteScreen screen) const
{
    auto found = m_classes.find(screen);
    // A kind with no registered class matches no controller, so a screen goes unrecognised until
    // its class is registered, even if it has a factory.
    return found != m_classes.end() && found->second.matches(controller);
}

void RouteScreenRegistry::refreshScreen(UIViewController& controller, RouteScreen screen) const
{
    auto found = m_classes.find(screen);
    // The class test must pass before the refresh runs: the stored refresh casts to a reference,
    // which throws for a controller of another class. The refresh itself is optional, hence the
    // check that it is set.
    if (found != m_classes.end() && found->second.refresh && found->second.matches(controller))
        found->second.refresh(controller);
}

void RouteScreenRegistry::showAppInApp(const std::string& address) const
{
    if (!m_appStoreSheet) {
        Log::warn("RouteScreenRegistry: no App Store sheet registered");
        return;
    }
    m_appStoreSheet(address);
}

void RouteScreenRegistry::clear()
{
    m_factories.clear();
    m_classes.clear();
    m_appStoreSheet = nullptr;
}

std::string_view RouteScreenRegistry::nameOf(RouteScreen screen)
{
    switch (screen) {
    case RouteScreen::ActivityViewController: return "ActivityViewController";
    case RouteScreen::JYViewController: return "JYViewController";
    case RouteScreen::VideoPlayerViewController: return "VideoPlayerViewController";
    case RouteScreen::PhotosDetailViewController: return "PhotosDetailViewController";
    case RouteScreen::NewsDetialViewController: return "NewsDetialViewController";
    case RouteScreen::LivePlayingViewController: return "LivePlayingViewController";
    case RouteScreen::StrategyHomeViewController: return "StrategyHomeViewController";
    case RouteScreen::GiftDetailViewController: return "GiftDetailViewController";
    case RouteScreen::FeedBackViewController: return "FeedBackViewController";
    case RouteScreen::PopGameGiftListViewController: return "PopGameGiftListViewController";
    case RouteScreen::QGGameDetailViewController: return "QGGameDetailViewController";
    case RouteScreen::PCGameDetailsViewController: return "PCGameDetailsViewController";
    case RouteScreen::NewsListViewController: return "NewsListViewController";
    case RouteScreen::LiveAndHotViewController: return "LiveAndHotViewController";
    case RouteScreen::GTopViewController: return "GTopViewController";
    case RouteScreen::ServerTestViewController: return "ServerTestViewController";
    case RouteScreen::GiftListViewController: return "GiftListViewController";
    case RouteScreen::PhotosViewController: return "PhotosViewController";
    case RouteScreen::ActivityListViewController: return "ActivityListViewController";
    case RouteScreen::StrategyLiveViewController: return "StrategyLiveViewController";
    case RouteScreen::PopGameVideoListViewController: return "PopGameVideoListViewController";
    case RouteScreen::PopGameNewsListViewController: return "PopGameNewsListViewController";
    case RouteScreen::PhotoViewController: return "PhotoViewController";
    case RouteScreen::NewsVideoViewController: return "NewsVideoViewController";
    case RouteScreen::ZRUCUserCenterViewController: return "ZRUCUserCenterViewController";
    case RouteScreen::DownLoadViewController: return "DownLoadViewController";
    case RouteScreen::ApplyRecomViewController: return "ApplyRecomViewController";
    case RouteScreen::PopGameDetailViewController: return "PopGameDetailViewController";
    }
    // Reached only by a value outside the enumerators; the empty name is what stops the loop in
    // screensWithoutRegistration.
    return {};
}

std::vector<std::string> RouteScreenRegistry::screensWithoutRegistration() const
{
    std::vector<std::string> missing;
    // Every kind has a name (the switch above is complete), so the first
    // nameless value ends the kinds.
    for (int value = 0;; ++value) {
        // Relies on the enumerators counting up from 0 without gaps. ActivityViewController is 0
        // and PopGameDetailViewController 27, so 28 has no name and ends the loop; a new kind
        // lacking its case in nameOf would end it early and hide the kinds after it.
        auto screen = static_cast<RouteScreen>(value);
        std::string_view name = nameOf(screen);
        if (name.empty())
            break;
        if (!m_factories.contains(screen))
            missing.emplace_back(name);
    }
    return missing;
}
