#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

class LogTest : public testing::Test {
protected:
    // The log file appends, and a test program run by hand shares its sandbox.
    void SetUp() override { std::filesystem::remove(logPath()); }
    void TearDown() override { Log::detachAll(); }

    std::string logPath() const { return Sandbox::cachesDirectory() + "/logs/orvik.log"; }
    std::string logText() const { return FileSystem::readTextFile(logPath()).value_or(""); }
};

} // namespace

TEST(LogRedaction, ReplacesEverySecretValue)
{
    const std::pair<std::string, std::string> cases[] = {
        { "Cookie: ppinforvik=abc; pprdigorvik=def", "Cookie: ***" },
        { "GET /x HTTP/1.1\r\nset-cookie: ppmdigorvik=1; Path=/\r\nHost: h", "GET /x HTTP/1.1\r\nset-cookie: ***\r\nHost: h" },
        { "k: Zm9vYmFy==\nc: YWJj\nv: 3.0\nbook: kept", "k: ***\nc: ***\nv: 3.0\nbook: kept" },
        { "Authorization: Bearer x.y.z", "Authorization: ***" },
        { "GET /list?token=abc&page=2#top", "GET /list?token=***&page=2#top" },
        { "access_token=a1&refresh_token=b2&uid=7", "access_token=***&refresh_token=***&uid=7" },
        { "pwd=123 user=bob passwd = hunter2; PASSWORD='x y'", "pwd=*** user=bob passwd = ***; PASSWORD=***" },
        { "cookies ppinforvik=a1, pprdig=b2; ppmdig=c3", "cookies ppinforvik=***, pprdig=***; ppmdig=***" },
        { R"({"password":"se\"cr,et","name":"n"})", R"({"password":"***","name":"n"})" },
        { R"({"k": "abc", "c" :"def", "v":"3.0", "uid": 5})", R"({"k": "***", "c" :"***", "v":"3.0", "uid": 5})" },
        { R"({"access_token": 12345, "expires_in": 3600})", R"({"access_token": "***", "expires_in": 3600})" },
        { R"({"Cookie":"ppinforvik=x"})", R"({"Cookie":"***"})" },
        { R"(body {\"client_secret\":\"s3\",\"a\":1})", R"(body {\"client_secret\":\"***\",\"a\":1})" },
        { "token: abc def\nnext line", "token: ***\nnext line" },
        { "http://user:pa55@host.example/p", "http://user:***@host.example/p" },
        { "token=\"unterminated", "token=***" },
        { "the tokenizer splits words; sign=abc", "the tokenizer splits words; sign=abc" },
        { "游戏 token=令牌 完", "游戏 token=*** 完" },
        { "http://host:8080/a?b=c", "http://host:8080/a?b=c" },
        { "", "" },
    };
    for (const auto& [text, redacted] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Log::redact(text), redacted);
    }
}

TEST(LogRedaction, SafeURLKeepsSchemeHostAndPath)
{
    const std::pair<std::string, std::string> cases[] = {
        { "https://user:pw@api.example.com:8080/cms/v3/list?token=abc#frag", "https://api.example.com:8080/cms/v3/list" },
        { "http://host", "http://host" },
        { "http://host?x=1", "http://host" },
        { "http://host#x", "http://host" },
        { "app.orvik://news?id=1", "app.orvik://news" },
        { "/relative/path?q=1", "/relative/path" },
        { "", "" },
    };
    for (const auto& [url, safe] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Log::safeURL(url), safe);
    }
}

TEST_F(LogTest, NothingIsWrittenWhenNothingIsAttached)
{
    for (auto level : { Log::Level::Trace, Log::Level::Debug, Log::Level::Info, Log::Level::Warn, Log::Level::Error })
        EXPECT_FALSE(Log::isEnabled(level));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Log::error("request {} failed with {}", "http://host/a", 500);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, AFileGetsRedactedMessagesFromItsLevelOn)
{
    ASSERT_TRUE(Log::attachFile(logPath(), Log::Level::Info));
    EXPECT_FALSE(Log::isEnabled(Log::Level::Debug));
    EXPECT_TRUE(Log::isEnabled(Log::Level::Info));

    Log::debug("hidden {}", 1);
    Log::info("GET {} with token={}", Log::safeURL("http://h/p?sig=1"), "abc123");
    Log::warn("{} {} {} {} {}", 1.5, true, 'c', -7L, std::string("text"));
    Log::detachAll();
    Log::error("after detaching");

    std::string text = logText();
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("[info]"), std::string::npos);
    EXPECT_NE(text.find("LogTest.cpp:"), std::string::npos);
    EXPECT_NE(text.find("GET http://h/p with token=***\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("abc123"), std::string::npos);
    EXPECT_EQ(text.find("sig=1"), std::string::npos);
    EXPECT_NE(text.find("1.5 true c -7 text\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after detaching"), std::string::npos);
}

TEST_F(LogTest, ThreadsLogWholeLines)
{
    ASSERT_TRUE(Log::attachFile(logPath()));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([thread] {
            for (int line = 0; line < 100; ++line)
                Log::info("thread {} line {} password={}", thread, line, "x");
        });
    }
    for (auto& thread : threads)
        thread.join();
    Log::detachAll();

    std::string text = logText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 400);
    EXPECT_EQ(text.find("password=x"), std::string::npos);
    EXPECT_NE(text.find("thread 3 line 99 password=***\n"), std::string::npos);
}

TEST_F(LogTest, TheConsoleWritesToStandardError)
{
    Log::attachConsole(Log::Level::Warn);
    Log::attachConsole(Log::Level::Debug);
    testing::internal::CaptureStderr();
    Log::debug("Cookie: {}", "ppinforvik=secret");
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Cookie: ***"), std::string::npos) << written;
    EXPECT_EQ(written.find("secret"), std::string::npos);
    EXPECT_EQ(written.find("Cookie", written.find("Cookie") + 1), std::string::npos) << "attached once";
}

TEST_F(LogTest, AnUnopenableFileIsRefused)
{
    ASSERT_TRUE(FileSystem::writeFileAtomically(Sandbox::cachesDirectory() + "/plain", "x"));
    EXPECT_FALSE(Log::attachFile(Sandbox::cachesDirectory() + "/plain/orvik.log"));
    EXPECT_FALSE(Log::isEnabled(Log::Level::Error));
}
