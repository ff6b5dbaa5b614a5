#include "devportal/DevPortal.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// How the program writes the paths of each service, and where the stand-in
// serves that service. The first shape that a literal has decides.
struct PathShape {
    RegularExpression literal;
    std::vector<std::string> prefixes;
};

const std::vector<PathShape>& pathShapes()
{
    static const std::vector<PathShape> shapes = {
        { *RegularExpression::compile(R"(\.action\b)"), { "/live/live/" } },
        { *RegularExpression::compile(R"(^rest/(push|collection)/)"), { "/content/push/" } },
        { *RegularExpression::compile(R"(^rest/)"), { "/content/cms/v3/" } },
        { *RegularExpression::compile(R"(^(game|rank|classify|index|newgame|download)/)"), { "/mgame/qg/v1/" } },
        { *RegularExpression::compile(R"(^(gift|user)/)"), { "/mgame/api/v1/" } },
        { *RegularExpression::compile(R"(^api/(photos|section)/)"), { "/content/" } },
        { *RegularExpression::compile(R"(^2/(topic|comment|user)/)"), { "/comment/api/" } },
        { *RegularExpression::compile(R"(^oauth2/)"), { "/comment/api/", "/share/" } },
        { *RegularExpression::compile(R"(^share/)"), { "/share/" } },
        { *RegularExpression::compile(R"(^cms/v2/)"), { "/player/" } },
        { *RegularExpression::compile(R"(^main/s\b)"), { "/ad/" } },
        { *RegularExpression::compile(R"(^/(appapi|sso|captcha|register)\b)"), { "/passport" } },
        { *RegularExpression::compile(R"(^/sdk/)"), { "/avatar" } },
        { *RegularExpression::compile(R"(^/(pp-service-impl|kelpay)/)"), { "/pay" } },
    };
    return shapes;
}

// The folders that hold the program's requests and the addresses it builds.
constexpr const char* kRequestFolders[] = { "Protocol", "Controller", "Model", "shell", "foundation", "ZRUserCenter", "player", "platform/services" };

// A path the program sends, as its source writes it, under each prefix its
// service may have: "*" for a part filled at run time; `open` when more
// segments follow.
struct SentPath {
    std::vector<std::string> paths;
    std::vector<std::vector<std::string>> segments;
    bool open = false;
    std::string source;
};

std::vector<std::string> splitSegments(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

std::optional<SentPath> sentPathOf(const std::string& literal, const std::vector<std::string>& prefixes, const std::string& source)
{
    std::string path = literal.substr(0, literal.find('?'));
    // A bare service base ("gift/", "api/") is no request of its own.
    if (path.empty() || (path.ends_with('/') && path.find('/') == path.size() - 1))
        return std::nullopt;
    static const auto filled = *RegularExpression::compile(R"(%@|<[^>]*>|\{[^}]*\})");
    SentPath sent;
    sent.open = path.ends_with('/');
    sent.source = source;
    for (const auto& prefix : prefixes) {
        sent.paths.push_back(prefix + path);
        std::vector<std::string> segments;
        for (auto& segment : splitSegments(prefix + path))
            segments.push_back(filled.isMatch(segment) ? "*" : segment);
        sent.segments.push_back(std::move(segments));
    }
    return sent;
}

// Every path of a known shape in the program's sources.
std::vector<SentPath> scanSentPaths()
{
    static const auto literal = *RegularExpression::compile(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<SentPath> paths;
    std::string root = Sandbox::sourceDirectory();
    for (const char* folder : kRequestFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/" + folder)) {
            auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            auto text = FileSystem::readTextFile(entry.path().string()).value_or("");
            std::string source = std::filesystem::relative(entry.path(), root).string();
            for (const auto& match : literal.matches(text)) {
                const std::string& value = match[1].text;
                auto shape = std::find_if(pathShapes().begin(), pathShapes().end(), [&](const PathShape& shape) { return shape.literal.isMatch(value); });
                if (shape == pathShapes().end())
                    continue;
                if (auto sent = sentPathOf(value, shape->prefixes, source))
                    paths.push_back(*sent);
            }
        }
    }
    return paths;
}

// The pages and files that settings name by their full address ("the
// default activity page", "the suggestion database").
std::vector<SentPath> settingsAddresses()
{
    std::vector<SentPath> paths;
    Value settings = JSON::parseOrNull(FileSystem::readTextFile(Sandbox::sourceDirectory() + "/resources/settings.json").value_or(""));
    static const auto fileAddress = *RegularExpression::compile(R"(^[a-z]+://\{(\w+)\}(/[^?]*\.[a-z]+)$)");
    for (const auto& [name, address] : settings["services"].asDictionary()) {
        auto parts = fileAddress.firstMatch(address.stringValue());
        if (!parts)
            continue;
        SentPath sent;
        sent.paths = { "/" + (*parts)[1].text + (*parts)[2].text };
        sent.segments = { splitSegments(sent.paths[0]) };
        sent.source = "settings: " + name;
        paths.push_back(sent);
    }
    return paths;
}

bool routeTakes(const PortalRoute& route, const std::vector<std::string>& segments, bool open)
{
    auto pattern = splitSegments(route.pathPattern);
    for (size_t index = 0; index < pattern.size(); ++index) {
        const std::string& part = pattern[index];
        bool placeholder = part.size() > 2 && part.front() == '{' && part.back() == '}';
        if (placeholder && part.ends_with("*}"))
            return index < segments.size() || open;
        if (index >= segments.size())
            return open;
        if (!placeholder && segments[index] != "*" && segments[index] != part)
            return false;
    }
    return pattern.size() == segments.size();
}

bool routed(const std::vector<PortalRoute>& routes, const SentPath& sent)
{
    return std::any_of(sent.segments.begin(), sent.segments.end(), [&](const auto& segments) {
        return std::any_of(routes.begin(), routes.end(), [&](const PortalRoute& route) { return routeTakes(route, segments, sent.open); });
    });
}

}

// Every path the program's requests and pages can send has a route, so that
// no request meets "no fixture route" in the tests or in scripts/run.
TEST(PortalRouteCoverageTest, EveryPathTheProgramSendsHasARoute)
{
    auto sent = scanSentPaths();
    auto pages = settingsAddresses();
    sent.insert(sent.end(), pages.begin(), pages.end());
    std::set<std::string> seen;
    for (const auto& path : sent)
        seen.insert(path.paths.begin(), path.paths.end());
    // The scan still reads the program's own request code.
    for (const char* known : { "/mgame/qg/v1/classify/newList", "/content/cms/v3/rest/cont/activity/list", "/content/cms/v3/rest/sr/8pj9Sx",
             "/live/live/l_jsonData.action", "/passport/sso/gettoken", "/web/tg/huodong/hd13001.html" })
        EXPECT_TRUE(seen.count(known)) << known << " is no longer found by the scan";
    ASSERT_GT(seen.size(), 100u);

    // The full content answers in place of these routes and keeps them all.
    DevPortal portal;
    ASSERT_TRUE(portal.loadFixtures()) << testing::PrintToString(portal.errors());
    auto routes = portal.fixtureRoutes();
    for (const auto& path : sent)
        EXPECT_TRUE(routed(routes, path)) << path.paths.front() << (path.open ? "..." : "") << " (" << path.source << ") has no route";
}
