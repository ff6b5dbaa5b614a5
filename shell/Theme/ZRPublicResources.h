#pragma once

#include "foundation/ZRUtility.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIInterfaceOrientation.h"

#include <optional>
#include <string>

// The read side of the theme: each value of the shared ResourcesFile, with
// fall-backs for the ones that may be unset. Main thread.
class ZRPublicResources {
public:
    using Color = std::optional<UIColor>;

    static UIStatusBarStyle preferredStatusBarStyle();
    static Color backgroundAllInterfaceColor();
    static Color navigationTitleColor();
    static std::string backgroundNavigation();
    static std::string leftNavigation();
    static std::string highLightleftNavigation();
    static Color JiugonggeWireframeColor();
    static Color backgroundJiugonggeColor();
    static Color selectJiugonggeColor();
    static Color fontsJiugonggeColor();
    static Color searchBoxColor();
    static Color fontsearchBoxColor();
    static Color selectsearchBoxColor();
    static Color normalbottomButtonColor();
    static Color backgroundBottomButtonColor();
    static Color separatorColor();
    static Color jiugonggeOuterBackgroundColor();
    static Color normalSubMenuColor();
    static Color selectSubMenuColor();
    static Color subMenuSeparatorColor();
    static Color leftMenuBackgroundColor();
    static Color leftMenuFootViewBackgroundColor();
    static Color menuTitleColor();
    static Color ugcResportButtonNormalColor();
    static Color ugcResportButtonHilightColor();

    // On an iPad the pad colour when one is set; otherwise the phone's.
    static Color backgroundNavigationColor();
    // Each falls back to the phone's navigation colour.
    static Color highlightedbottomButtonColor();
    static Color disabledbottomButtonColor();
    static Color gameClassicSelectedItemColor();
    static Color bubbleBackgroundColor();
    static Color progressBarForegroundColor();
    // Falls back to the background colour of every screen.
    static Color cellBackgroundColor();
    // White unless set.
    static UIColor bubbleTextColor();
    // Grey of 151/255 unless set.
    static UIColor progressBarBackgroundColor();

    // This theme has none of these pictures.
    static std::string rightNavigation() { return ""; }
    static std::string highLightrightNavigation() { return ""; }
    static std::string bottomButtonImage() { return ""; }
    static std::string highLightbottomButtonImage() { return ""; }

    // What the foundation's themed bar builders use (ZRUtility::setTheme, at
    // start-up): the title colour (black while unset), the bars' tint and
    // the back-button pictures.
    static ZRUtility::Theme zrUtilityTheme();
};
