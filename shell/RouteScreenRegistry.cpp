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
    auto screen = found->second(request);
    if (!screen)
        Log::warn("RouteScreenRegistry: the factory of kind {} made no screen", request.screen);
    return screen;
}

bool RouteScreenRegistry::isScreen(const UIViewController& controller, RouteScreen screen) const
{
    auto found = m_classes.find(screen);
    return found != m_classes.end() && found->second.matches(controller);
}

void RouteScreenRegistry::refreshScreen(UIViewController& controller, RouteScreen screen) const
{
    auto found = m_classes.find(screen);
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
