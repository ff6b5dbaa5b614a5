#include "AppLaunchTest.h"

#include "platform/net/HTTPServer.h"
#include "shell/Config.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The local addresses on which something listens on `port` (IPv4, as the
// kernel lists them: "0100007F" is 127.0.0.1).
std::vector<std::string> listeningAddresses(uint16_t port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::vector<std::string> addresses;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        size_t colon = local.find(':');
        if (state == "0A" && colon != std::string::npos && std::stoul(local.substr(colon + 1), nullptr, 16) == port)
            addresses.push_back(local.substr(0, colon));
    }
    return addresses;
}

} // namespace

class LoopbackServerTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        videos = Config::videoCacheDir();
        std::filesystem::create_directories(videos + "/12");
        FileSystem::writeFileAtomically(videos + "/12/12.m3u8", std::string("#EXTM3U\n#EXTINF:10,\nhttp://127.0.0.1/12/0.ts\n"));
        FileSystem::writeFileAtomically(videos + "/12/0.ts", std::string("0123456789"));
        FileSystem::writeFileAtomically(Sandbox::cachesDirectory() + "/secret.txt", std::string("not for the player"));
        launchToTabBar();
        ASSERT_TRUE(app->httpServer());
        client = std::make_unique<httplib::Client>(HTTPServer::loopbackAddress, app->httpServer()->listeningPort());
    }

    std::string videos;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(LoopbackServerTest, ServesTheDownloadedVideosToThisMachineOnly)
{
    auto playlist = client->Get("/12/12.m3u8");
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->status, 200);
    EXPECT_EQ(playlist->body, "#EXTM3U\n#EXTINF:10,\nhttp://127.0.0.1/12/0.ts\n");
    EXPECT_EQ(playlist->get_header_value("Content-Type"), "application/vnd.apple.mpegurl");

    auto part = client->Get("/12/0.ts", { { "Range", "bytes=2-5" } });
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "2345");

    EXPECT_EQ(listeningAddresses(app->httpServer()->listeningPort()), std::vector<std::string> { "0100007F" });
}

TEST_F(LoopbackServerTest, RefusesEverythingOutsideTheVideosFolder)
{
    std::filesystem::create_symlink(Sandbox::cachesDirectory() + "/secret.txt", videos + "/12/link.ts");
    for (const char* path : { "/../secret.txt", "/%2e%2e/secret.txt", "/12/../../secret.txt", "/12/%2E%2E/%2E%2E/secret.txt", "/12/link.ts",
             "/12", "/12/missing.ts", "/12/0.ts%00.m3u8" }) {
        auto answer = client->Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_EQ(answer->body.find("not for the player"), std::string::npos) << path;
    }
}

// Another program that asks for the same port is refused: it would answer
// some of this player's requests from its own folder.
TEST_F(LoopbackServerTest, KeepsItsPortFromAnotherServer)
{
    HTTPServer other;
    other.setPort(app->httpServer()->listeningPort());
    other.setDocumentRoot(Sandbox::cachesDirectory());
    std::string error;
    EXPECT_FALSE(other.start(error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
    for (int request = 0; request < 20; ++request) {
        auto playlist = client->Get("/12/12.m3u8");
        ASSERT_TRUE(playlist);
        EXPECT_EQ(playlist->status, 200);
    }
}

// The server's own port is held by another server as the app starts: a
// copy of the program killed a moment before still holds it while it ends.
class LoopbackServerPortTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        holder.setPort(0);
        holder.setDocumentRoot(Sandbox::cachesDirectory());
        std::string error;
        ASSERT_TRUE(holder.start(error)) << error;
        port = holder.listeningPort();
        FileSystem::writeFileAtomically(Sandbox::homeDirectory() + "/settings.json", R"({"loopbackPort": )" + std::to_string(port) + "}");
        ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
    }

    HTTPServer holder;
    uint16_t port = 0;
};

// Once the port is free the server starts on it, without waiting for a
// trip to the background: downloaded videos play again in the same run.
TEST_F(LoopbackServerPortTest, StartsOnItsPortOnceThePortIsFree)
{
    launchToTabBar();
    EXPECT_FALSE(app->httpServer() && app->httpServer()->isRunning());
    holder.stop();
    ASSERT_TRUE(runUntil([&] {
        advance(AppDelegate::loopbackRetrySeconds);
        return app->httpServer() && app->httpServer()->isRunning();
    }));
    EXPECT_EQ(app->httpServer()->listeningPort(), port);
    // In the background nothing is tried; the foreground starts it again.
    UIApplication::sharedApplication().enterBackground();
    EXPECT_FALSE(app->httpServer());
    UIApplication::sharedApplication().enterForeground();
    ASSERT_TRUE(app->httpServer());
    EXPECT_TRUE(app->httpServer()->isRunning());
}
