#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

std::vector<std::string> itemFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Sandbox::keychainDirectory()))
        names.push_back(entry.path().filename().string());
    return names;
}

unsigned modeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

} // namespace

TEST(Keychain, StoresItemsInPrivateFilesNamedByHash)
{
    Dictionary slots {
        { Keychain::attrAccount, "device-uid" },
        { Keychain::valueData, "uuid-1234" },
        { Keychain::attrDescription, Bytes { 0, 1, 2 } },
    };
    ASSERT_TRUE(Keychain::setItem("group.app", "userSecret", slots));

    auto item = Keychain::item("group.app", "userSecret");
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, slots);
    EXPECT_EQ(Keychain::item("group.app", "other"), std::nullopt);
    EXPECT_EQ(Keychain::item("other", "userSecret"), std::nullopt);

    EXPECT_EQ(modeOf(Sandbox::keychainDirectory()), 0700u);
    auto files = itemFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].find("userSecret"), std::string::npos);
    EXPECT_EQ(files[0].find("group.app"), std::string::npos);
    EXPECT_EQ(modeOf(Sandbox::keychainDirectory() + "/" + files[0]), 0600u);
    EXPECT_FALSE(std::filesystem::exists(NSUserDefaults::standardFilePath()));
}

TEST(Keychain, AttributesChangeOneSlotAtATime)
{
    EXPECT_TRUE(Keychain::attribute("s", "a", Keychain::attrAccount).isNull());
    ASSERT_TRUE(Keychain::setAttribute("s", "a", Keychain::attrAccount, "uid-1"));
    ASSERT_TRUE(Keychain::setAttribute("s", "a", Keychain::valueData, Bytes { 9 }));
    ASSERT_TRUE(Keychain::setAttribute("s", "a", Keychain::attrAccount, "uid-2"));
    EXPECT_EQ(Keychain::attribute("s", "a", Keychain::attrAccount).asString(), "uid-2");
    EXPECT_EQ(Keychain::attribute("s", "a", Keychain::valueData).asBytes(), Bytes { 9 });

    ASSERT_TRUE(Keychain::setAttribute("s", "a", Keychain::valueData, Value()));
    EXPECT_EQ(Keychain::item("s", "a"), (Dictionary { { Keychain::attrAccount, "uid-2" } }));
}

TEST(Keychain, DeletesOneAServiceOrEverything)
{
    for (const char* service : { "one", "two" }) {
        for (const char* account : { "a", "b" })
            ASSERT_TRUE(Keychain::setAttribute(service, account, Keychain::attrLabel, account));
    }
    EXPECT_TRUE(Keychain::deleteItem("one", "a"));
    EXPECT_FALSE(Keychain::deleteItem("one", "a"));
    EXPECT_EQ(Keychain::item("one", "a"), std::nullopt);
    EXPECT_TRUE(Keychain::item("one", "b"));

    EXPECT_EQ(Keychain::deleteItems("two"), 2u);
    EXPECT_EQ(Keychain::item("two", "a"), std::nullopt);
    EXPECT_TRUE(Keychain::item("one", "b"));

    Keychain::reset();
    EXPECT_EQ(Keychain::item("one", "b"), std::nullopt);
    EXPECT_TRUE(itemFiles().empty());
}

TEST(Keychain, DamagedItemReadsAsMissingAndCanBeReplaced)
{
    ASSERT_TRUE(Keychain::setAttribute("s", "a", Keychain::valueData, "secret"));
    auto files = itemFiles();
    ASSERT_EQ(files.size(), 1u);
    std::string path = Sandbox::keychainDirectory() + "/" + files[0];
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, std::string_view("junk"), 0600));

    EXPECT_EQ(Keychain::item("s", "a"), std::nullopt);
    ASSERT_TRUE(Keychain::setAttribute("s", "a", Keychain::valueData, "again"));
    EXPECT_EQ(Keychain::attribute("s", "a", Keychain::valueData).asString(), "again");
}
