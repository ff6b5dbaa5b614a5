/*
 * Tests the local HTTP portal that the other network tests rely on: its routes, faults, static
 * files, control paths, request record and standalone program. Requests go through the real HTTP
 * client, and a RequestLog collects what the client was told while the portal's own record shows
 * what arrived. Faults can be set with a route, through the C++ interface or by a PUT to a control
 * path, and may be limited to a number of requests. A held reply stays open until it is released.
 */
#include "tests/net/NetTestSupport.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/ServiceSettings.h"
#include "tests/support/TestPrograms.h"

#include <glib.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using DevPortalTest = NetTest;

// JSON in its compact form, any other text as it is.
std::string normalized(const std::string& text)
{
    // Parsing and writing again evens out spacing, so {"a": 1} and {"a":1} compare equal. Text
    // that does not parse, or a value that cannot be written, comes back unchanged.
    auto parsed = JSON::parse(text);
    return parsed.ok() ? JSON::write(parsed.value).value_or(text) : text;
}

TEST_F(DevPortalTest, FixtureRoutesAnswerAndCheckTheContentHeaders)
{
    // The two parts are joined without a separator, so the configured address has to end in a
    // slash to give the URL checked here.
    auto activate = ServiceSettings::shared().serviceAddress("contentApi") + "rest/activate";
    EXPECT_EQ(activate, url("/content/cms/v3/rest/activate"));

    RequestLog complete;
    auto sent = HttpRequest::create(activate);
    complete.watch(*sent);
    sent->setMethod("POST");
    sent->setHeader("k", "key");
    sent->setHeader("c", "credential");
    sent->setHeader("v", "3.0");
    sent->setHeader("i", "orvik");
    sent->setHeader("User-Agent-ProXY", "iphone");
    run(sent, complete);
    EXPECT_EQ(complete.response.status, 200);
    EXPECT_EQ(JSON::parseOrNull(complete.response.text())["result"], Value("ok"));

    // The same POST without the headers gets a 400 whose body names the header k as the one
    // missing.
    RequestLog bare;
    auto missing = HttpRequest::create(activate);
    bare.watch(*missing);
    missing->setMethod("POST");
    run(missing, bare);
    EXPECT_EQ(bare.response.status, 400);
    EXPECT_EQ(JSON::parseOrNull(bare.response.text())["header"], Value("k"));

    // The refused request is recorded too, hence two entries for one accepted call.
    auto received = portal().requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].routeName, "content.activate");
    EXPECT_EQ(received[0].header("User-Agent-ProXY"), "iphone");
}

TEST_F(DevPortalTest, RoutesMatchMethodPathPlaceholdersAndQuery)
{
    // A "*" in the query accepts any value but still requires the key: without size the answer is
    // 404, and so it is with orderts=1, because that value must be 0. The {code} taken from the
    // path is filled into the body, so /c/game/42/pic answers with "42".
    addRoute(R"({"name": "detail", "path": "/c/game/{code}/pic", "query": {"size": "*", "orderts": "0"}, "body": {"code": "{{code}}"}})");
    // A {rest*} placeholder runs across slashes, so /c/list/a/b/c yields "a/b/c". It needs
    // something to match: /c/list on its own is a 404, as is a GET on this POST route.
    addRoute(R"({"name": "list", "method": "POST", "path": "/c/list/{rest*}", "body": "{{rest}}"})");
    struct Case {
        std::string method;
        std::string path;
        int status;
        std::string body;
    };
    std::vector<Case> cases {
        { "GET", "/c/game/42/pic?orderts=0&size=20", 200, R"({"code":"42"})" },
        { "GET", "/c/game/42/pic?orderts=1&size=20", 404, "" },
        { "GET", "/c/game/42/pic?orderts=0", 404, "" },
        { "GET", "/c/game/42?orderts=0&size=1", 404, "" },
        { "POST", "/c/list/a/b/c", 200, "a/b/c" },
        { "GET", "/c/list/a", 404, "" },
        { "POST", "/c/list", 404, "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.method + " " + test.path);
        RequestLog log;
        auto sent = request(test.path, log);
        sent->setMethod(test.method);
        run(sent, log);
        EXPECT_EQ(log.response.status, test.status);
        if (test.status == 200) {
            EXPECT_EQ(normalized(log.response.text()), test.body);
        }
    }
    auto received = portal().requests();
    EXPECT_EQ(received[0].queryValue("size"), "20");
    EXPECT_EQ(received[0].routeName, "detail");
    // A request that matched no route is still recorded, with an empty route name.
    EXPECT_EQ(received[1].routeName, "");
}

TEST_F(DevPortalTest, EveryFaultKindReachesTheClientAsAFlakyServerWould)
{
    struct Case {
        std::string fault;
        long status;
        HttpError error;
        std::string body;
    };
    // A reply that breaks off gives status 0 and ConnectionLost, even when part of it had been
    // sent. Delayed and trickled replies arrive whole, and a 503 is a complete answer with no
    // transport error.
    std::vector<Case> cases {
        { R"({"kind": "delay", "seconds": 0.05})", 200, HttpError::None, R"({"a":1})" },
        { R"({"kind": "status", "status": 503})", 503, HttpError::None, R"({"a":1})" },
        { R"({"kind": "malformed"})", 200, HttpError::None, "" },
        { R"({"kind": "empty"})", 200, HttpError::None, "" },
        { R"({"kind": "truncate"})", 0, HttpError::ConnectionLost, "" },
        { R"({"kind": "drop"})", 0, HttpError::ConnectionLost, "" },
        { R"({"kind": "trickle", "chunkSize": 3, "seconds": 0.01})", 200, HttpError::None, R"({"a":1})" },
    };
    addRoute(R"({"name": "faulty", "path": "/t/faulty", "body": {"a": 1}})");
    for (const auto& [fault, status, error, body] : cases) {
        SCOPED_TRACE(fault);
        std::string problem;
        // Parsing a fault returns nothing on bad input and puts the reason in the string, which
        // the assertion prints.
        auto parsed = PortalFault::fromValue(JSON::parseOrNull(fault), problem);
        ASSERT_TRUE(parsed) << problem;
        // Limited to one request, the fault hits the first call below and is gone for the second.
        parsed->times = 1;
        ASSERT_TRUE(portal().setFault("faulty", *parsed));

        RequestLog log;
        auto faulty = request("/t/faulty", log);
        // libcurl sends a request again when a reused connection drops it.
        faulty->setPersistentConnection(false);
        run(faulty, log);
        EXPECT_EQ(log.response.status, status);
        EXPECT_EQ(log.response.error, error);
        // The damaged text itself is not fixed by the test; it is enough that it does not parse as
        // JSON.
        if (parsed->kind == PortalFault::Kind::Malformed) {
            EXPECT_FALSE(JSON::parse(log.response.text()).ok());
        } else if (status == 200) {
            EXPECT_EQ(normalized(log.response.text()), body);
        }

        // The second request to the same route has to get a normal answer, which shows that the
        // count given above is honoured.
        RequestLog healthy;
        run(request("/t/faulty", healthy), healthy);
        EXPECT_EQ(healthy.response.status, 200) << "a fault for one request wears off";
    }
}

TEST_F(DevPortalTest, AHeldReplyWaitsForItsRelease)
{
    // This fault has no "times", so it holds both rounds: a release lets the waiting reply go but
    // does not lift the fault.
    addRoute(R"({"name": "held", "path": "/t/held", "body": {"a": 1}, "fault": {"kind": "hold"}})");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        RequestLog log;
        auto held = request("/t/held", log);
        held->start();
        // The portal's record grows over the rounds, so the count to wait for equals the round
        // number. Waiting for arrival makes sure there is a reply to release.
        ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/t/held").size() == static_cast<size_t>(round); }));
        EXPECT_FALSE(log.ended()) << "the reply waits, however long the request has been there";
        portal().releaseHeldReply();
        ASSERT_TRUE(runUntil([&] { return log.ended(); }));
        EXPECT_EQ(log.response.status, 200);
        EXPECT_EQ(normalized(log.response.text()), R"({"a":1})");
    }
}

// A program outside the test process holds a download's part and lets it
// go through the control paths.
TEST_F(DevPortalTest, AStaticFileHeldByItsRouteGoesWhenReleasedByTheControlPath)
{
    auto folder = Sandbox::temporaryDirectory() + "/static";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/part.ts", "segment"));
    portal().addStaticDirectory("/media/", folder);
    RequestLog setFault;
    // A static directory can be given faults like a route. Its name here is "static /media/", with
    // the space written as %20 in the path.
    auto put = request("/_portal/faults/static%20/media/", setFault);
    put->setMethod("PUT");
    put->setBody(std::string_view(R"({"kind": "hold", "times": 1})"));
    run(put, setFault);
    ASSERT_EQ(setFault.response.status, 200);

    RequestLog log;
    auto held = request("/media/part.ts", log);
    held->start();
    ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/media/part.ts").size() == 1; }));
    EXPECT_FALSE(log.ended());
    // The release is sent while the first request is still open, so the portal has to answer
    // control paths alongside a held reply.
    RequestLog release;
    auto post = request("/_portal/release", release);
    post->setMethod("POST");
    run(post, release);
    EXPECT_EQ(release.response.status, 200);
    ASSERT_TRUE(runUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.response.status, 200);
    EXPECT_EQ(log.response.text(), "segment");

    // With "times" at 1 the hold is used up, and this request finishes without any release.
    RequestLog healthy;
    run(request("/media/part.ts", healthy), healthy);
    EXPECT_EQ(healthy.response.text(), "segment") << "the hold was for one request";
}

TEST_F(DevPortalTest, BadFaultsAndRoutesAreRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(PortalFault::fromValue(JSON::parseOrNull(R"({"kind": "explode"})"), error));
    // The reason has to quote the unknown kind, so that whoever wrote the fault can find it.
    EXPECT_NE(error.find("explode"), std::string::npos);
    EXPECT_FALSE(PortalFault::fromValue(JSON::parseOrNull(R"({"kind": "status", "status": 42})"), error));
    // A route without a path is refused, and so is the next one, whose body file does not exist.
    EXPECT_FALSE(portal().addRoute(JSON::parseOrNull(R"({"method": "GET"})"), error));
    EXPECT_FALSE(portal().addRoute(JSON::parseOrNull(R"({"path": "/x", "bodyFile": "bodies/none.json"})"), error));
    EXPECT_NE(error.find("none.json"), std::string::npos);

    auto fixtures = Sandbox::temporaryDirectory() + "/fixtures";
    ASSERT_TRUE(FileSystem::writeFileAtomically(fixtures + "/routes/good.json", R"({"routes": [{"path": "/ok"}]})"));
    ASSERT_TRUE(FileSystem::writeFileAtomically(fixtures + "/routes/bad.json", R"({"routes": [{"path": "/x", "status": 9000}]})"));
    ASSERT_TRUE(FileSystem::writeFileAtomically(fixtures + "/routes/broken.json", "{"));
    // A second portal reads the prepared folder, leaving the fixture's own portal and its errors
    // out of it. Of the three files, bad.json has a status out of range and broken.json is not
    // JSON: two errors, and one good file does not turn the result into success.
    DevPortal other(fixtures);
    EXPECT_FALSE(other.loadFixtures());
    EXPECT_EQ(other.errors().size(), 2u);
}

TEST_F(DevPortalTest, StaticFilesServeRangesAndRefuseToClimbOut)
{
    auto folder = Sandbox::temporaryDirectory() + "/static";
    ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/hls/index.m3u8", "#EXTM3U\n"));
    // This file lies one level above the served folder, exactly where the climbing paths below
    // would lead if they were followed.
    ASSERT_TRUE(FileSystem::writeFileAtomically(Sandbox::temporaryDirectory() + "/secret.txt", "classified"));
    portal().addStaticDirectory("/media/", folder);

    RequestLog playlist;
    run(request("/media/hls/index.m3u8", playlist), playlist);
    EXPECT_EQ(playlist.response.text(), "#EXTM3U\n");
    EXPECT_EQ(playlist.response.headers.value("Content-Type"), "application/vnd.apple.mpegurl");

    RequestLog part;
    auto ranged = request("/media/hls/index.m3u8", part);
    // Both ends of a byte range are included and counting starts at 0, so bytes 1 to 3 of
    // "#EXTM3U" are "EXT".
    ranged->setHeader("Range", "bytes=1-3");
    run(ranged, part);
    EXPECT_EQ(part.response.status, 206);
    EXPECT_EQ(part.response.text(), "EXT");

    // The climbs are tried plainly, percent-encoded and from inside a subfolder. They get the same
    // 404 as a file that is simply missing.
    for (const auto* path : { "/media/../secret.txt", "/media/%2e%2e/secret.txt", "/media/hls/../../secret.txt", "/media/missing" }) {
        SCOPED_TRACE(path);
        RequestLog refused;
        run(request(path, refused), refused);
        EXPECT_EQ(refused.response.status, 404);
        EXPECT_EQ(refused.response.text().find("classified"), std::string::npos);
    }
}

TEST_F(DevPortalTest, ControlPathsReadTheRecordAndSetFaults)
{
    addRoute(R"({"name": "target", "path": "/t/target"})");
    RequestLog setFault;
    auto put = request("/_portal/faults/target", setFault);
    // The last part of the control path is the route's name, not its URL path.
    put->setMethod("PUT");
    put->setBody(std::string_view(R"({"kind": "status", "status": 502, "times": 1})"));
    run(put, setFault);
    EXPECT_EQ(setFault.response.status, 200);

    RequestLog faulted;
    run(request("/t/target", faulted), faulted);
    EXPECT_EQ(faulted.response.status, 502);

    RequestLog record;
    run(request("/_portal/requests", record), record);
    auto list = JSON::parseOrNull(record.response.text());
    // By now a PUT, a GET of the target and this GET of the record have been sent, yet one entry
    // is listed: control requests stay out of the record.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["path"], Value("/t/target"));
    EXPECT_EQ(list[0]["route"], Value("target"));

    // The fault itself is valid, but no route has this name, so the answer is 404.
    RequestLog unknown;
    auto missing = request("/_portal/faults/nothing", unknown);
    missing->setMethod("PUT");
    missing->setBody(std::string_view(R"({"kind": "drop"})"));
    run(missing, unknown);
    EXPECT_EQ(unknown.response.status, 404);
}

// The program scripts/run starts: it prints its port first, answers the
// fixture routes there and ends cleanly when told to stop.
TEST_F(DevPortalTest, TheProgramPrintsItsPortAnswersAndStopsOnATerm)
{
    std::string program = TestPrograms::devportal();
    // Port 0 lets the system pick a free port, which is why the real one must be read from the
    // output. The list ends with a null pointer, as GLib requires.
    char* argv[] = { program.data(), const_cast<char*>("--port"), const_cast<char*>("0"), nullptr };
    GPid pid = 0;
    int output = -1;
    GError* error = nullptr;
    // G_SPAWN_DO_NOT_REAP_CHILD leaves the child to this test, so that waitpid below can collect
    // its exit status. Only standard output is piped. The error message is read just when spawning
    // failed, since error is null otherwise.
    ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr, &output, nullptr, &error))
        << error->message;
    std::string firstLine;
    char c = 0;
    // Reads byte by byte and stops at the first newline, or at end of file if the program dies
    // early. The text is then not a port, atoi gives 0 and the check on the port fails.
    while (::read(output, &c, 1) == 1 && c != '\n')
        firstLine += c;
    ::close(output);
    int port = std::atoi(firstLine.c_str());

    RequestLog answer;
    auto asked = HttpRequest::create("http://127.0.0.1:" + std::to_string(port) + "/ad/");
    answer.watch(*asked);
    run(asked, answer);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);

    EXPECT_GT(port, 0) << firstLine;
    EXPECT_EQ(answer.response.status, 200);
    EXPECT_TRUE(JSON::parse(answer.response.text()).ok()) << answer.response.text();
    // The program has to handle SIGTERM and exit with 0. Being killed by the signal would make
    // WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}
