#pragma once

#include "platform/ui/UIColor.h"
#include "platform/ui/UIInterfaceOrientation.h"

#include <optional>
#include <string>

// The look of the shared screen frame: colours and picture names for the
// navigation bar, back button, grids, search box, bottom buttons, bubbles,
// segmented controls, menus, progress bars and report buttons. Everything
// starts unset (no colour, no picture name) except the two back-button
// pictures and the status-bar style. ZRPublicResources reads it. Main thread.
class ResourcesFile {
public:
    static ResourcesFile& sharedResourcesFile();

    using Color = std::optional<UIColor>;

    Color backgroundAllInterfaceColor;
    Color navigationTitleColor;
    std::string backgroundNavigation;
    Color backgroundNavigationColor;
    Color backgroundNavigationColorForPad;
    std::string leftNavigation = "nav_back";
    std::string highLightleftNavigation = "nav_back_hl";
    Color JiugonggeWireframeColor;
    Color backgroundJiugonggeColor;
    Color selectJiugonggeColor;
    Color fontsJiugonggeColor;
    Color searchBoxColor;
    Color fontsearchBoxColor;
    Color selectsearchBoxColor;
    Color normalbottomButtonColor;
    Color highlightedbottomButtonColor;
    Color disabledbottomButtonColor;
    Color backgroundBottomButtonColor;
    Color bubbleBackgroundColor;
    Color bubbleTextColor;
    Color segmentedControlTintColor;
    Color segmentedControlBorderColor;
    Color segmentedControlTitleSelectColor;
    Color segmentedControlTitleNormalColor;
    Color separatorColor;
    Color jiugonggeOuterBackgroundColor;
    Color gameClassicSelectedItemColor;
    Color cellBackgroundColor;
    Color normalSubMenuColor;
    Color selectSubMenuColor;
    Color subMenuSeparatorColor;
    Color leftMenuBackgroundColor;
    Color leftMenuFootViewBackgroundColor;
    Color menuTitleColor;
    UIStatusBarStyle preferredStatusBarStyle = UIStatusBarStyle::Default;
    Color progressBarBackgroundColor;
    Color progressBarForegroundColor;
    Color ugcResportButtonNormalColor;
    Color ugcResportButtonHilightColor;
};
