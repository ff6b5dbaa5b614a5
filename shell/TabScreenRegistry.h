#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UIViewController;

// Where the tab bar controller gets the screens of its tabs. Each feature
// registers the maker of its top-level screen under the tab item's key (see
// CodeTabbar) before the tab bar is built, usually at start-up:
//
//     TabScreenRegistry::registerMaker(CodeTabbar::homeKey, [] { return std::make_shared<FirstHomeViewController>(); });
//
// "home" the front page, "game" the game zone, "strategy" the strategy zone
// (which implements StrategyTabScreen), "jiaoyi" the trade web page (which
// implements TradeTabScreen), "my" the my page and "show" the show page
// (made and kept, never placed in a tab). A maker sets what the screen needs
// to know about running as a tab. A key without a maker gets a plain screen
// titled with the tab's title. Main thread.
class TabScreenRegistry {
public:
    using Maker = std::function<std::shared_ptr<UIViewController>()>;

    static void registerMaker(std::string_view key, Maker maker);
    // Forgets every maker (tests).
    static void removeAllMakers();
    static bool hasMaker(std::string_view key);
    // The tab keys (CodeTabbar's) that have no maker.
    static std::vector<std::string> keysWithoutMaker();

    // A new screen from the key's maker, else the placeholder.
    static std::shared_ptr<UIViewController> makeScreen(std::string_view key, const std::string& title);
};
