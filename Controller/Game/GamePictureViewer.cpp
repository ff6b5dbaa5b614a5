/*
 * Holds one installed maker in a function-local static and lets show() push what it makes,
 * animated; without a maker, an app, a navigation controller or a made viewer, the call does
 * nothing.
 */
#include "Controller/Game/GamePictureViewer.h"

#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

namespace {

GamePictureViewer::Maker& maker()
{
    static GamePictureViewer::Maker installed;
    return installed;
}

} // namespace

void GamePictureViewer::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

void GamePictureViewer::show(const Array& addresses, long selectedIndex)
{
    auto app = AppDelegate::getAppDelegate();
    if (!maker() || !app || !app->navigationConroller())
        return;
    if (auto viewer = maker()(addresses, selectedIndex))
        app->navigationConroller()->pushViewController_animated(viewer, true);
}
