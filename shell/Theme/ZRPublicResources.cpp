/*
 * Answers theme questions by reading the shared ResourcesFile at the moment of the call. Nothing
 * is cached here, so a changed field shows in the next answer, while a colour already handed out
 * stays as it was. Most getters pass a field through and may return an empty optional. Others fall
 * back to a second field, which may be unset too, and two end in a fixed colour and so return a
 * plain UIColor.
 */
#include "shell/Theme/ZRPublicResources.h"

#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIDevice.h"
#include "shell/Theme/ResourcesFile.h"

namespace {

const ResourcesFile& theme()
{
    return ResourcesFile::sharedResourcesFile();
}

// A prefix test, so a longer model name that starts with "iPad" counts as well.
bool isPad()
{
    return TextUtil::hasPrefix(UIDevice::currentDevice().model(), "iPad");
}

// Reads the phone's field directly and not through backgroundNavigationColor(), so the pad colour
// plays no part even on an iPad. With a blue phone colour and a red pad colour, an iPad's bar is
// red while an unset bubble comes out blue. If the phone's field is unset too, the result is still
// empty.
ZRPublicResources::Color orNavigationColor(const ZRPublicResources::Color& color)
{
    return color ? color : theme().backgroundNavigationColor;
}

} // namespace

UIStatusBarStyle ZRPublicResources::preferredStatusBarStyle()
{
    return theme().preferredStatusBarStyle;
}

ZRPublicResources::Color ZRPublicResources::backgroundAllInterfaceColor()
{
    return theme().backgroundAllInterfaceColor;
}

ZRPublicResources::Color ZRPublicResources::navigationTitleColor()
{
    return theme().navigationTitleColor;
}

// A plain string, so an unset picture name comes back empty; there is no nullopt to test for.
std::string ZRPublicResources::backgroundNavigation()
{
    return theme().backgroundNavigation;
}

std::string ZRPublicResources::leftNavigation()
{
    return theme().leftNavigation;
}

std::string ZRPublicResources::highLightleftNavigation()
{
    return theme().highLightleftNavigation;
}

ZRPublicResources::Color ZRPublicResources::JiugonggeWireframeColor()
{
    return theme().JiugonggeWireframeColor;
}

ZRPublicResources::Color ZRPublicResources::backgroundJiugonggeColor()
{
    return theme().backgroundJiugonggeColor;
}

ZRPublicResources::Color ZRPublicResources::selectJiugonggeColor()
{
    return theme().selectJiugonggeColor;
}

ZRPublicResources::Color ZRPublicResources::fontsJiugonggeColor()
{
    return theme().fontsJiugonggeColor;
}

ZRPublicResources::Color ZRPublicResources::searchBoxColor()
{
    return theme().searchBoxColor;
}

ZRPublicResources::Color ZRPublicResources::fontsearchBoxColor()
{
    return theme().fontsearchBoxColor;
}

ZRPublicResources::Color ZRPublicResources::selectsearchBoxColor()
{
    return theme().selectsearchBoxColor;
}

ZRPublicResources::Color ZRPublicResources::normalbottomButtonColor()
{
    return theme().normalbottomButtonColor;
}

ZRPublicResources::Color ZRPublicResources::backgroundBottomButtonColor()
{
    return theme().backgroundBottomButtonColor;
}

ZRPublicResources::Color ZRPublicResources::separatorColor()
{
    return theme().separatorColor;
}

ZRPublicResources::Color ZRPublicResources::jiugonggeOuterBackgroundColor()
{
    return theme().jiugonggeOuterBackgroundColor;
}

ZRPublicResources::Color ZRPublicResources::normalSubMenuColor()
{
    return theme().normalSubMenuColor;
}

ZRPublicResources::Color ZRPublicResources::selectSubMenuColor()
{
    return theme().selectSubMenuColor;
}

ZRPublicResources::Color ZRPublicResources::subMenuSeparatorColor()
{
    return theme().subMenuSeparatorColor;
}

ZRPublicResources::Color ZRPublicResources::leftMenuBackgroundColor()
{
    return theme().leftMenuBackgroundColor;
}

ZRPublicResources::Color ZRPublicResources::leftMenuFootViewBackgroundColor()
{
    return theme().leftMenuFootViewBackgroundColor;
}

ZRPublicResources::Color ZRPublicResources::menuTitleColor()
{
    return theme().menuTitleColor;
}

ZRPublicResources::Color ZRPublicResources::ugcResportButtonNormalColor()
{
    return theme().ugcResportButtonNormalColor;
}

ZRPublicResources::Color ZRPublicResources::ugcResportButtonHilightColor()
{
    return theme().ugcResportButtonHilightColor;
}

ZRPublicResources::Color ZRPublicResources::backgroundNavigationColor()
{
    // Both conditions must hold: an iPad without a pad colour drops through to the phone's field,
    // which may be unset itself.
    if (isPad() && theme().backgroundNavigationColorForPad)
        return theme().backgroundNavigationColorForPad;
    return theme().backgroundNavigationColor;
}

ZRPublicResources::Color ZRPublicResources::highlightedbottomButtonColor()
{
    return orNavigationColor(theme().highlightedbottomButtonColor);
}

ZRPublicResources::Color ZRPublicResources::disabledbottomButtonColor()
{
    return orNavigationColor(theme().disabledbottomButtonColor);
}

ZRPublicResources::Color ZRPublicResources::gameClassicSelectedItemColor()
{
    return orNavigationColor(theme().gameClassicSelectedItemColor);
}

ZRPublicResources::Color ZRPublicResources::bubbleBackgroundColor()
{
    return orNavigationColor(theme().bubbleBackgroundColor);
}

ZRPublicResources::Color ZRPublicResources::progressBarForegroundColor()
{
    return orNavigationColor(theme().progressBarForegroundColor);
}

ZRPublicResources::Color ZRPublicResources::cellBackgroundColor()
{
    // The fall-back here is the screen background and not the navigation colour, and the result is
    // empty when both fields are unset.
    return theme().cellBackgroundColor ? theme().cellBackgroundColor : theme().backgroundAllInterfaceColor;
}

UIColor ZRPublicResources::bubbleTextColor()
{
    // The fixed default lets the return type be a plain UIColor, so callers have no empty case to
    // handle.
    return theme().bubbleTextColor.value_or(UIColor::whiteColor());
}

UIColor ZRPublicResources::progressBarBackgroundColor()
{
    // Colour components run from 0 to 1, so 151 of 255 becomes about 0.592 for red, green and blue
    // alike.
    constexpr double grey = 151.0 / 255.0;
    return theme().progressBarBackgroundColor.value_or(UIColor(grey, grey, grey, 1));
}

// Builds a separate copy of the values. A theme field changed afterwards does not reach a Theme
// made earlier, so it has to be made and handed over again.
ZRUtility::Theme ZRPublicResources::zrUtilityTheme()
{
    ZRUtility::Theme made;
    // Assigned only when set, so that the default title colour in ZRUtility::Theme survives an
    // unset field.
    if (auto title = navigationTitleColor())
        made.navigationTitleColor = *title;
    // Goes through the getter and not the field, so the iPad choice is already made in the copy.
    // Unlike the title, an unset tint is passed on as unset.
    made.backgroundNavigationColor = backgroundNavigationColor();
    made.leftNavigation = leftNavigation();
    made.highLightleftNavigation = highLightleftNavigation();
    return made;
}
