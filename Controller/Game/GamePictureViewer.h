#pragma once

#include "platform/foundation/Value.h"

#include <functional>
#include <memory>

class UIViewController;

// The full-screen picture viewer as the game screens open it: a list of
// picture addresses from a tapped index, a tap on the last picture closing
// it. The pictures feature installs the maker of its viewer at start-up;
// until then nothing opens. Main thread.
class GamePictureViewer {
public:
    using Maker = std::function<std::shared_ptr<UIViewController>(const Array& addresses, long selectedIndex)>;
    static void setMaker(Maker maker);

    // Pushes the viewer on the app's navigation controller.
    static void show(const Array& addresses, long selectedIndex);
};
