#include "Controller/Game/GameSearchScreen.h"

#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"

namespace {

GameSearchScreen::Maker& maker()
{
    static GameSearchScreen::Maker installed;
    return installed;
}

} // namespace

void GameSearchScreen::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

void GameSearchScreen::open(UIViewController& opener, const std::string& pageName)
{
    open(opener, pageName, kGameHotType);
}

void GameSearchScreen::open(UIViewController& opener, const std::string& pageName, long hotType)
{
    DataReporter::trackEventTapGoToSearchWithPageName(pageName);
    if (!maker())
        return;
    auto* navigation = opener.navigationController();
    if (auto screen = maker()(hotType); screen && navigation)
        navigation->pushViewController_animated(screen, true);
}
