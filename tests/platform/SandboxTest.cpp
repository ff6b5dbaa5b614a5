#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

unsigned modeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Points the sandbox back at its default, with ORVIK_HOME and HOME as
// given (nullptr: unset), and restores everything afterwards.
class SandboxTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_home = Sandbox::homeDirectory();
        m_orvikHome = std::getenv("ORVIK_HOME");
        m_userHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    }

    void TearDown() override
    {
        setenv("ORVIK_HOME", m_orvikHome.c_str(), 1);
        setenv("HOME", m_userHome.c_str(), 1);
        Sandbox::setHomeDirectory(m_home);
    }

    static std::string defaultHomeWith(const char* orvikHome, const char* userHome)
    {
        orvikHome ? setenv("ORVIK_HOME", orvikHome, 1) : unsetenv("ORVIK_HOME");
        setenv("HOME", userHome, 1);
        Sandbox::setHomeDirectory("");
        return Sandbox::homeDirectory();
    }

    std::string m_home;
    std::string m_orvikHome;
    std::string m_userHome;
};

}

TEST_F(SandboxTest, HomeComesFromOrvikHomeElseTheUsersDataFolder)
{
    EXPECT_EQ(defaultHomeWith("/tmp/elsewhere", "/home/someone"), "/tmp/elsewhere");
    EXPECT_EQ(defaultHomeWith("", "/home/someone"), "/home/someone/.local/share/orvik");
    EXPECT_EQ(defaultHomeWith(nullptr, "/home/someone"), "/home/someone/.local/share/orvik");
}

TEST_F(SandboxTest, FoldersAreMadeWhenFirstAskedForAndTheKeychainsIsPrivate)
{
    std::string home = m_home + "/moved";
    Sandbox::setHomeDirectory(home);
    EXPECT_FALSE(std::filesystem::exists(home));

    EXPECT_EQ(Sandbox::documentsDirectory(), home + "/Documents");
    EXPECT_EQ(Sandbox::cachesDirectory(), home + "/Library/Caches");
    EXPECT_EQ(Sandbox::preferencesDirectory(), home + "/Library/Preferences");
    for (const auto& folder : { Sandbox::documentsDirectory(), Sandbox::cachesDirectory(), Sandbox::preferencesDirectory(), Sandbox::keychainDirectory() })
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(modeOf(Sandbox::keychainDirectory()), 0700u);
    EXPECT_EQ(modeOf(Sandbox::documentsDirectory()), 0755u);
}
