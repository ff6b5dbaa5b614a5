/*
 * Keeps one process-wide table from tab key to screen maker and makes a screen on request, falling
 * back to a titled placeholder.
 */
#include "shell/TabScreenRegistry.h"

#include "shell/CodeTabbar.h"
#include "shell/TabPlaceholderViewController.h"

#include <map>

namespace {

std::map<std::string, TabScreenRegistry::Maker, std::less<>>& makers()
{
    // Created on first use and never destroyed, so makers can be registered during static
    // initialisation and used until exit.
    static auto* registered = new std::map<std::string, TabScreenRegistry::Maker, std::less<>>;
    return *registered;
}

}

void TabScreenRegistry::registerMaker(std::string_view key, Maker maker)
{
    // A later maker replaces the earlier one for its key; an empty maker removes it.
    if (maker)
        makers().insert_or_assign(std::string(key), std::move(maker));
    else
        makers().erase(std::string(key));
}

void TabScreenRegistry::removeAllMakers()
{
    makers().clear();
}

bool TabScreenRegistry::hasMaker(std::string_view key)
{
    return makers().find(key) != makers().end();
}

std::shared_ptr<UIViewController> TabScreenRegistry::makeScreen(std::string_view key, const std::string& title)
{
    auto found = makers().find(key);
    if (found != makers().end()) {
        // A maker that returns null also leads to the placeholder, so callers get a screen either
        // way.
        if (auto screen = found->second())
            return screen;
    }
    return std::make_shared<TabPlaceholderViewController>(title);
}

std::vector<std::string> TabScreenRegistry::keysWithoutMaker()
{
    std::vector<std::string> missing;
    for (const char* key : { CodeTabbar::homeKey, CodeTabbar::gameKey, CodeTabbar::strategyKey, CodeTabbar::jiaoyiKey, CodeTabbar::showKey, CodeTabbar::myKey }) {
        if (!hasMaker(key))
            missing.emplace_back(key);
    }
    return missing;
}
