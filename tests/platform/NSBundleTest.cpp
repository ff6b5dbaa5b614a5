#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

TEST(NSBundle, MainBundleIsTheResourcesFolder)
{
    auto bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->resourcePath(), Sandbox::resourcesDirectory());
    EXPECT_EQ(bundle->bundleIdentifier(), "app.orvik");
    EXPECT_EQ(bundle->shortVersionString(), "3.1.0");
    EXPECT_EQ(bundle->bundleVersion(), "3.1.0");
    EXPECT_EQ(bundle->displayName(), "orvik");
    EXPECT_EQ(bundle->pathForResource_ofType("Info", "json"), Sandbox::resourcesDirectory() + "/Info.json");
    EXPECT_EQ(NSBundle::mainBundle(), bundle);
}

TEST(NSBundle, FindsResourcesAtTheTopOrInANamedFolder)
{
    std::string folder = Sandbox::temporaryDirectory() + "/bundle";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/Info.json",
        R"({"CFBundleIdentifier":"test.bundle","CFBundleVersion":"7","Extra":[1,2]})"));
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/channel.txt", "12345678901xyz"));
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/README", "plain"));
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/images/pic.png", "png"));
    NSBundle bundle(folder);

    EXPECT_EQ(bundle.pathForResource_ofType("channel", "txt"), folder + "/channel.txt");
    EXPECT_EQ(bundle.pathForResource_ofType("channel.txt", ""), folder + "/channel.txt");
    EXPECT_EQ(bundle.pathForResource_ofType("README", ""), folder + "/README");
    EXPECT_EQ(bundle.pathForResource_ofType_inDirectory("pic", "png", "images"), folder + "/images/pic.png");
    EXPECT_FALSE(bundle.pathForResource_ofType("pic", "png").has_value());
    EXPECT_FALSE(bundle.pathForResource_ofType("channel", "json").has_value());
    EXPECT_FALSE(bundle.pathForResource_ofType("", "txt").has_value());

    EXPECT_EQ(bundle.bundleIdentifier(), "test.bundle");
    EXPECT_EQ(bundle.bundleVersion(), "7");
    EXPECT_EQ(bundle.shortVersionString(), "");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("Extra").size(), 2u);
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("Missing").isNull());
}

TEST(NSBundle, BrokenOrMissingInfoGivesAnEmptyDictionary)
{
    std::string folder = Sandbox::temporaryDirectory() + "/broken";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/Info.json", "{\"CFBundleIdentifier\": "));
    EXPECT_TRUE(NSBundle(folder).infoDictionary().isDictionary());
    EXPECT_TRUE(NSBundle(folder).infoDictionary().empty());
    EXPECT_EQ(NSBundle(folder).bundleIdentifier(), "");

    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/Info.json", "[1, 2]"));
    EXPECT_TRUE(NSBundle(folder).infoDictionary().empty());
    EXPECT_TRUE(NSBundle(folder + "/missing").infoDictionary().empty());
}

TEST(NSBundle, MainBundleFollowsTheResourcesFolder)
{
    std::string original = Sandbox::resourcesDirectory();
    std::string folder = Sandbox::temporaryDirectory() + "/other";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/Info.json", R"({"CFBundleIdentifier":"other"})"));
    Sandbox::setResourcesDirectory(folder);
    EXPECT_EQ(NSBundle::mainBundle()->bundleIdentifier(), "other");
    Sandbox::setResourcesDirectory(original);
    EXPECT_EQ(NSBundle::mainBundle()->bundleIdentifier(), "app.orvik");
}
