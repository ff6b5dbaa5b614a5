#pragma once

#include "platform/ui/CGGeometry.h"

#include <functional>
#include <memory>
#include <string>

class UIView;
class UIViewController;

// The search screen as the game screens open it: on the game hot words
// (hot type 2), after the search-tap report of the opening page. The
// search feature installs the maker of its screen at start-up; until then
// only the report goes out. Main thread.
class GameSearchScreen {
public:
    static constexpr long kGameHotType = 2;

    using Maker = std::function<std::shared_ptr<UIViewController>(long hotType)>;
    static void setMaker(Maker maker);

    // The search box of the game tabs' bars: a `width` x 29 button with the
    // box picture that runs `action`, the hot word in grey (14 points, as
    // wide as its text plus 10, centred on `labelCenter`) and the magnifier
    // where `iconOrigin` puts it for the text's width and the label's frame.
    using IconOrigin = std::function<CGPoint(CGFloat textWidth, const CGRect& labelFrame)>;
    static std::shared_ptr<UIView> searchBox(CGFloat width, CGPoint labelCenter, const IconOrigin& iconOrigin, std::function<void()> action);

    // Reports the tap for `pageName` (none for an empty name) and pushes the
    // search screen on the opener's navigation controller.
    static void open(UIViewController& opener, const std::string& pageName);
    // The same on the hot words of another type (4: video).
    static void open(UIViewController& opener, const std::string& pageName, long hotType);
};
