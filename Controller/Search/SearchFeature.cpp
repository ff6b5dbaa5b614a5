/*
 * Gives GameSearchScreen a factory that builds a new SearchViewController per call and casts the
 * plain long back to SearchType.
 */
#include "Controller/Search/SearchFeature.h"

#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Search/SearchViewController.h"

void registerSearchFeature()
{
    GameSearchScreen::setMaker([](long hotType) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<SearchViewController>();
        screen->setHotType(static_cast<SearchType>(hotType));
        return screen;
    });
}
