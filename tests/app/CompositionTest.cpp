#include "Controller/Features.h"
#include "Controller/FrontPage/ActivityLoginState.h"
#include "platform/foundation/Sandbox.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What the program does not install yet: each entry is a screen or hook of
// a part still being built, and matches a line of the README's "What it
// does not do yet". Strike an entry when its part lands.
struct Unbuilt {
    const char* registry;
    const char* entry;
    // Words of its README line.
    const char* readmeLine;
};

const std::vector<Unbuilt> kUnbuilt {};

bool isUnbuilt(const std::string& registry, const std::string& entry)
{
    return std::any_of(std::begin(kUnbuilt), std::end(kUnbuilt),
        [&](const Unbuilt& unbuilt) { return registry == unbuilt.registry && entry == unbuilt.entry; });
}

// The empty entries of one registry that are not known to be unbuilt.
std::vector<std::string> unexpectedlyEmpty(const std::string& registry, const std::vector<std::string>& empty)
{
    std::vector<std::string> unexpected;
    std::copy_if(empty.begin(), empty.end(), std::back_inserter(unexpected), [&](const std::string& entry) { return !isUnbuilt(registry, entry); });
    return unexpected;
}

class CompositionTest : public testing::Test {
protected:
    void SetUp() override
    {
        FeatureHooks::reset();
        TabScreenRegistry::removeAllMakers();
        RouteScreenRegistry::shared().clear();
        ActivityLoginState::shared() = ActivityLoginState {};
        registerFeatures();
    }

    std::vector<std::string> emptyEntries(const std::string& registry) const
    {
        if (registry == "hook")
            return FeatureHooks::shared().emptyEntries();
        if (registry == "tab")
            return TabScreenRegistry::keysWithoutMaker();
        if (registry == "screen")
            return RouteScreenRegistry::shared().screensWithoutRegistration();
        if (registry == "login")
            return ActivityLoginState::shared().missingProviders();
        ADD_FAILURE() << "no registry " << registry;
        return {};
    }
};

} // namespace

TEST_F(CompositionTest, TheProgramInstallsEveryHookMakerAndProvider)
{
    for (const char* registry : { "hook", "tab", "screen", "login" }) {
        EXPECT_EQ(unexpectedlyEmpty(registry, emptyEntries(registry)), std::vector<std::string> {}) << registry;
    }
}

// Each screen's factory makes a screen, so a route registered by its class
// alone, which the router cannot open, fails here.
TEST_F(CompositionTest, EveryScreenFactoryMakesAScreen)
{
    for (int value = 0; !RouteScreenRegistry::nameOf(static_cast<RouteScreen>(value)).empty(); ++value) {
        auto screen = static_cast<RouteScreen>(value);
        auto made = RouteScreenRegistry::shared().makeScreen({ .screen = screen, .contentId = 1, .title = "t", .address = "http://127.0.0.1:9/v.m3u8" });
        EXPECT_TRUE(made) << RouteScreenRegistry::nameOf(screen);
    }
}

TEST_F(CompositionTest, AnInstalledEntryLeavesTheUnbuiltList)
{
    for (const Unbuilt& unbuilt : kUnbuilt) {
        auto empty = emptyEntries(unbuilt.registry);
        EXPECT_NE(std::find(empty.begin(), empty.end(), unbuilt.entry), empty.end())
            << unbuilt.registry << " " << unbuilt.entry << " is installed now: strike it from the unbuilt list";
    }
}

TEST_F(CompositionTest, EveryUnbuiltEntryIsOneTheReadmeLists)
{
    std::string readme;
    {
        std::ifstream file(Sandbox::sourceDirectory() + "/README.md");
        readme.assign(std::istreambuf_iterator<char>(file), {});
    }
    size_t section = readme.find("## What it does not do yet");
    ASSERT_NE(section, std::string::npos);
    std::string notYet = readme.substr(section);
    for (const Unbuilt& unbuilt : kUnbuilt)
        EXPECT_NE(notYet.find(unbuilt.readmeLine), std::string::npos) << unbuilt.entry;
}
