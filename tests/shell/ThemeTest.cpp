/*
 * Checks which colours and image names ZRPublicResources hands out, given what the shared
 * ResourcesFile holds and the current device model. Tests write fields through theme() and then
 * call the readers, which take no arguments: the resources and the model are global state that the
 * fixture puts back. The last test reads values gathered into a ZRUtility::Theme.
 */
#include "platform/ui/UIDevice.h"
#include "shell/Theme/ResourcesFile.h"
#include "shell/Theme/ZRPublicResources.h"

#include <gtest/gtest.h>

#include <functional>

class ThemeTest : public testing::Test {
protected:
    // Assigning a fresh ResourcesFile replaces the shared contents in place, so colours left by an
    // earlier test can't satisfy a reader.
    void SetUp() override { ResourcesFile::sharedResourcesFile() = ResourcesFile(); }

    void TearDown() override
    {
        ResourcesFile::sharedResourcesFile() = ResourcesFile();
        // The test that loops over models ends on iPad; without this, later tests could read the
        // pad colour.
        UIDevice::currentDevice().setModel("iPhone");
    }

    static ResourcesFile& theme() { return ResourcesFile::sharedResourcesFile(); }

    // Three different colours, so a failed comparison tells which theme field a reader used.
    const UIColor phone = UIColor::redColor();
    const UIColor pad = UIColor::blueColor();
    const UIColor screen = UIColor::greenColor();
};

using ColorReader = std::function<ZRPublicResources::Color()>;

TEST_F(ThemeTest, AnUnsetThemeGivesNoColoursButItsFixedValues)
{
    const ColorReader unset[] = { ZRPublicResources::backgroundAllInterfaceColor, ZRPublicResources::navigationTitleColor,
        ZRPublicResources::backgroundNavigationColor, ZRPublicResources::highlightedbottomButtonColor, ZRPublicResources::cellBackgroundColor,
        ZRPublicResources::bubbleBackgroundColor, ZRPublicResources::progressBarForegroundColor, ZRPublicResources::separatorColor };
    for (size_t index = 0; index < std::size(unset); ++index)
        EXPECT_FALSE(unset[index]()) << index;
    // From here on the readers give a built-in default or an empty name instead of no colour.
    EXPECT_EQ(ZRPublicResources::bubbleTextColor(), UIColor::whiteColor());
    EXPECT_EQ(ZRPublicResources::progressBarBackgroundColor(), UIColor(151 / 255.0, 151 / 255.0, 151 / 255.0, 1));
    EXPECT_EQ(ZRPublicResources::leftNavigation(), "nav_back");
    EXPECT_EQ(ZRPublicResources::highLightleftNavigation(), "nav_back_hl");
    EXPECT_EQ(ZRPublicResources::backgroundNavigation(), "");
    EXPECT_EQ(ZRPublicResources::rightNavigation(), "");
    EXPECT_EQ(ZRPublicResources::bottomButtonImage(), "");
    EXPECT_EQ(ZRPublicResources::preferredStatusBarStyle(), UIStatusBarStyle::Default);
}

TEST_F(ThemeTest, UnsetColoursFallBackToTheNavigationColour)
{
    // The button, selected-item and progress colours stay unset, so their readers must come back
    // with the navigation colour. The bubble colour is set and must be returned as it is.
    theme().backgroundNavigationColor = phone;
    theme().backgroundNavigationColorForPad = pad;
    theme().backgroundAllInterfaceColor = screen;
    theme().bubbleBackgroundColor = UIColor::yellowColor();
    struct Case {
        const char* name;
        ColorReader read;
        UIColor expected;
    };
    const Case cases[] = {
        { "navigation", ZRPublicResources::backgroundNavigationColor, phone },
        { "highlighted button", ZRPublicResources::highlightedbottomButtonColor, phone },
        { "disabled button", ZRPublicResources::disabledbottomButtonColor, phone },
        { "selected game item", ZRPublicResources::gameClassicSelectedItemColor, phone },
        { "progress bar", ZRPublicResources::progressBarForegroundColor, phone },
        { "bubble, set", ZRPublicResources::bubbleBackgroundColor, UIColor::yellowColor() },
        { "cell", ZRPublicResources::cellBackgroundColor, screen },
    };
    for (const auto& model : { "iPhone", "iPad" }) {
        UIDevice::currentDevice().setModel(model);
        for (const auto& [name, read, expected] : cases) {
            // Just the navigation reader follows the model. On iPad it gives blue, while the
            // progress bar still gives red, the phone's navigation colour.
            bool padColour = std::string(model) == "iPad" && std::string(name) == "navigation";
            EXPECT_EQ(read(), padColour ? pad : expected) << model << ", " << name;
        }
    }
    // The model is still iPad from the loop's last pass, so this reads an iPad without a colour of
    // its own.
    theme().backgroundNavigationColorForPad.reset();
    EXPECT_EQ(ZRPublicResources::backgroundNavigationColor(), phone);
}

TEST_F(ThemeTest, TheBarBuildersGetTheThemeValues)
{
    ZRUtility::Theme unset = ZRPublicResources::zrUtilityTheme();
    // Read directly, an unset title colour is empty; the gathered struct fills in black. The
    // background gets no such default.
    EXPECT_EQ(unset.navigationTitleColor, UIColor::blackColor());
    EXPECT_FALSE(unset.backgroundNavigationColor);
    EXPECT_EQ(unset.leftNavigation, "nav_back");
    EXPECT_EQ(unset.highLightleftNavigation, "nav_back_hl");

    theme().navigationTitleColor = screen;
    theme().backgroundNavigationColor = phone;
    ZRUtility::Theme set = ZRPublicResources::zrUtilityTheme();
    EXPECT_EQ(set.navigationTitleColor, screen);
    EXPECT_EQ(set.backgroundNavigationColor, phone);
}
