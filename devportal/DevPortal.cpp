/*
 * Runs an HTTP server on the loopback address that answers from route descriptions, keeps a record
 * of what it was asked, and can spoil its replies on demand. A request passes from handle() to
 * takeRoute(), which picks and copies a route, then through record() and the route's checks to
 * reply(), and ends in playFault(). Added routes are tried before fixture routes, and the first
 * match wins. Worker threads and callers share the routes, requests and seen signatures under
 * m_mutex, while m_stopLock and m_stopSignal serve replies that wait. loadFixtures() fills the
 * fixture routes that addVariant() and addResponder() copy from, so it has to come before them.
 */
#include "devportal/DevPortal.h"

#include "devportal/PortalArtwork.h"
#include "platform/foundation/BuildLocations.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

// handle() looks for this prefix before it records or matches anything, so control requests do not
// appear in requests() and a route whose path begins like this is not reached.
constexpr std::string_view controlPrefix = "/_portal/";
// Connections are held by a thread while kept alive, so several clients and
// slow replies need more threads than cores.
constexpr size_t serverThreads = 16;

std::string jsonText(const Value& value)
{
    // A value that cannot be written becomes an empty object, so the client still gets a body that
    // parses.
    return JSON::write(value, true).value_or("{}");
}

void replyJSON(httplib::Response& response, int status, const Value& value)
{
    response.status = status;
    response.set_content(jsonText(value), "application/json; charset=utf-8");
}

// Turns "a=1; b=x=y; =z; flag" into a → "1" and b → "x=y". The cut is at the first equals sign, so
// a value may contain more of them, while a piece without a name or without an equals sign is
// dropped. Order and repeated names are kept.
RecordedRequest::Pairs parseCookies(std::string_view header)
{
    RecordedRequest::Pairs cookies;
    for (const auto& piece : TextUtil::componentsSeparatedByString(header, ";")) {
        auto trimmed = TextUtil::trimWhitespaceAndNewlines(piece);
        auto equals = trimmed.find('=');
        if (equals != std::string::npos && equals > 0)
            cookies.emplace_back(trimmed.substr(0, equals), trimmed.substr(equals + 1));
    }
    return cookies;
}

RecordedRequest recordOf(const httplib::Request& request, const std::string& body)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // The query is cut from the request target as it was sent, so the record has its text as well
    // as the parsed items. Only the first question mark separates: "/a?x=1?2" gives "x=1?2".
    // Without one the query stays empty.
    auto question = request.target.find('?');
    if (question != std::string::npos)
        recorded.query = request.target.substr(question + 1);
    recorded.queryItems = URLEncoding::parseQuery(recorded.query);
    for (const auto& [name, value] : request.headers) {
        // cpp-httplib adds the connection's addresses as headers of its own.
        if (name != "LOCAL_ADDR" && name != "LOCAL_PORT" && name != "REMOTE_ADDR" && name != "REMOTE_PORT")
            recorded.headers.emplace_back(name, value);
    }
    recorded.cookies = parseCookies(request.get_header_value("Cookie"));
    recorded.body.assign(body.begin(), body.end());
    return recorded;
}

// The port fields are in network byte order, hence ntohs. A socket of another family, such as a
// Unix one, gives 0, which cannot equal the port of a running server and so is passed over.
uint16_t portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

// cpp-httplib gives no access to its connections' sockets, so they are
// found by their ports among the process's descriptors and shut down: the
// connection of one request (its peer's port given), or every connection
// to the server (`peerPort` 0).
void shutDownConnections(int localPort, int peerPort)
{
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return;
    while (auto* entry = ::readdir(descriptors)) {
        // The entries "." and ".." become 0 here and are skipped along with the standard streams.
        // The descriptor of the directory being read is skipped too.
        int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == ::dirfd(descriptors))
            continue;
        sockaddr_storage local {};
        sockaddr_storage peer {};
        socklen_t localSize = sizeof(local);
        socklen_t peerSize = sizeof(peer);
        // A descriptor that is not a socket fails the first call, and a listening socket has no
        // peer and fails the second, so only connected sockets go on to the comparison.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0
            || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        // Only the server's end of a connection has localPort as its own port. A client in the
        // same process has it as its peer's port, so its socket is left alone. The descriptor is
        // shut down and not closed, because cpp-httplib still owns it and will close it itself.
        if (portOf(local) == localPort && (peerPort == 0 || portOf(peer) == peerPort))
            ::shutdown(fd, SHUT_RDWR);
    }
    ::closedir(descriptors);
}

// The extension is compared in lower case, so "CLIP.MP4" is video/mp4. A file with an unlisted
// extension, or with none, is sent as plain bytes.
std::string contentTypeForFile(const std::filesystem::path& path)
{
    static const std::vector<std::pair<std::string, std::string>> types {
        { ".jpg", "image/jpeg" },
        { ".jpeg", "image/jpeg" },
        { ".png", "image/png" },
        { ".gif", "image/gif" },
        { ".webp", "image/webp" },
        { ".mp4", "video/mp4" },
        { ".flv", "video/x-flv" },
        { ".m3u8", "application/vnd.apple.mpegurl" },
        { ".ts", "video/mp2t" },
        { ".mp3", "audio/mpeg" },
        { ".json", "application/json; charset=utf-8" },
        { ".html", "text/html; charset=utf-8" },
        { ".txt", "text/plain; charset=utf-8" },
    };
    auto extension = TextUtil::toLowerASCII(path.extension().string());
    for (const auto& [known, type] : types) {
        if (extension == known)
            return type;
    }
    return "application/octet-stream";
}

// A file below `directory`, or nothing for names that climb out of it.
std::optional<std::filesystem::path> fileBelow(const std::string& directory, const std::string& relative)
{
    std::error_code error;
    // Both paths are made canonical before they are compared, so ".." parts and symbolic links are
    // resolved first. The weak form accepts names that do not exist; the regular file test below
    // turns those away.
    auto root = std::filesystem::weakly_canonical(directory, error);
    if (error)
        return std::nullopt;
    auto candidate = std::filesystem::weakly_canonical(root / relative, error);
    if (error)
        return std::nullopt;
    // The closing slash keeps a sibling with a longer name out: for the root "/x/media", the file
    // "/x/media2/a.png" starts with the root's text but not with "/x/media/". An absolute
    // `relative` replaces the root when joined, and fails the same test unless it points below the
    // root.
    auto rootText = root.string() + "/";
    if (!candidate.string().starts_with(rootText) || !std::filesystem::is_regular_file(candidate, error))
        return std::nullopt;
    return candidate;
}

// "/media" and "/media/" both give the pattern "/media/{path*}". serveFile() reads the capture
// named "path", so the two names have to agree. The route's name, "static " and the prefix as
// given, is what setFault() takes to spoil these files.
PortalRoute staticRoute(const std::string& pathPrefix, const std::string& directory)
{
    PortalRoute route;
    route.name = "static " + pathPrefix;
    route.pathPattern = pathPrefix + (pathPrefix.ends_with('/') ? "" : "/") + "{path*}";
    route.directory = directory;
    return route;
}

} // namespace

DevPortal::DevPortal(std::string fixturesDirectory)
    : m_fixturesDirectory(std::move(fixturesDirectory))
{
}

// The server's handlers hold `this`, and a std::thread destroyed while joinable ends the process,
// so the server has to be stopped and its thread joined before the members go.
DevPortal::~DevPortal()
{
    stop();
}

std::string DevPortal::defaultFixturesDirectory()
{
    return Sandbox::sourceDirectory() + "/devportal/fixtures";
}

std::string DevPortal::mediaDirectory()
{
    // Made there by devportal/CMakeLists.txt.
    return BuildLocations::buildDirectory() + "/devportal-media";
}

// The address matches the one start() binds to, and the port is the one start() settled on, so the
// result is of use only after start() has succeeded.
std::string DevPortal::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

// Reads every .json file below "routes" and swaps the result in as a whole. A bad file or route is
// noted in m_errors and left out while the others still load, so false means that something was
// left out, not that nothing is served. Added routes stay, but faults set on the earlier fixture
// routes go with them.
bool DevPortal::loadFixtures()
{
    m_errors.clear();
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(m_fixturesDirectory + "/routes", error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    if (error)
        m_errors.push_back("cannot list " + m_fixturesDirectory + "/routes: " + error.message());
    // A directory is listed in no fixed order. Since takeRoute() takes the first match, sorting by
    // path makes the choice between overlapping routes the same on each machine.
    std::sort(files.begin(), files.end());

    std::vector<PortalRoute> routes;
    for (const auto& file : files) {
        auto text = FileSystem::readTextFile(file.string());
        // A file that cannot be read is parsed as empty text, has no "routes" array, and so is
        // reported like any other bad file.
        auto parsed = JSON::parse(text.value_or(""));
        if (!parsed.ok() || !parsed.value["routes"].isArray()) {
            m_errors.push_back(file.string() + ": not a fixture file (" + parsed.message + ")");
            continue;
        }
        for (const auto& entry : parsed.value["routes"].asArray()) {
            std::string routeError;
            if (auto route = PortalRoute::fromValue(entry, parsed.value, m_fixturesDirectory, routeError))
                routes.push_back(std::move(*route));
            else
                m_errors.push_back(file.string() + ": " + routeError);
        }
    }
    // The media made at build time come after every fixture route, so that
    // a route file (or a test's own folder) can stand in for any of them.
    routes.push_back(staticRoute("/media/", mediaDirectory()));
    // The lock is taken only for the swap, so requests that arrive while the files are parsed are
    // still answered from the earlier routes.
    std::lock_guard lock(m_mutex);
    m_fixtureRoutes = std::move(routes);
    return m_errors.empty();
}

// Returns the port in use, or 0 if the port could not be bound. Port 0 lets the system choose a
// free one. When the server already runs, its present port is returned and the argument is
// ignored.
int DevPortal::start(int port)
{
    if (m_server)
        return m_port;
    m_stopping = false;
    m_server = std::make_unique<httplib::Server>();
    auto& server = *m_server;
    // cpp-httplib takes ownership of the queue made here and deletes it when listening ends.
    server.new_task_queue = [] { return new httplib::ThreadPool(serverThreads); };
    // cpp-httplib closes a kept-alive connection after a set number of requests; a high limit
    // keeps clients from having to reconnect in the middle of a run.
    server.set_keep_alive_max_count(100000);
    server.set_tcp_nodelay(true);

    auto plain = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response, request.body);
    };
    auto reading = [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
        // cpp-httplib parses multipart bodies itself and gives only their parts.
        std::vector<RecordedRequest::Part> parts;
        std::string body;
        if (request.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData& part) {
                    // The part's header arrives before its data, so the part is added empty here
                    // and the second callback appends to the last one. A part's data may come in
                    // several pieces. For multipart requests `body` stays empty and handle() gets
                    // the content through `parts`.
                    parts.push_back({ part.name, part.filename, part.content_type, {} });
                    return true;
                },
                [&](const char* data, size_t size) {
                    parts.back().data.insert(parts.back().data.end(), data, data + size);
                    return true;
                });
        } else {
            reader([&](const char* data, size_t size) {
                body.append(data, size);
                return true;
            });
        }
        handle(request, response, body, std::move(parts));
    };
    // Methods that carry a body use the handler with a content reader, since only that one sees
    // multipart parts as they arrive; the others take the body cpp-httplib has already stored.
    server.Get(".*", plain);
    server.Options(".*", plain);
    server.Post(".*", reading);
    server.Put(".*", reading);
    server.Patch(".*", reading);
    server.Delete(".*", reading);

    if (port == 0)
        m_port = server.bind_to_any_port("127.0.0.1");
    else
        m_port = server.bind_to_port("127.0.0.1", port) ? port : 0;
    // bind_to_any_port gives -1 on failure and the other branch gives 0, so both are caught here.
    // Dropping the server lets a later start() try again.
    if (m_port <= 0) {
        m_server.reset();
        m_port = 0;
        return 0;
    }
    // listen_after_bind blocks until the server is stopped, so it needs a thread of its own. The
    // reference stays good because stop() joins this thread before it releases m_server.
    m_thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() only ends a server that is already listening.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

// The order matters: waiting replies are woken first, then the server stops accepting, then open
// connections are shut down, and only then is the thread joined. The join waits for the workers,
// so a reply still held would block it for good. Without a running server the call does nothing.
void DevPortal::stop()
{
    if (!m_server)
        return;
    {
        std::lock_guard lock(m_stopLock);
        // The flag is set under the lock the waiters use. Otherwise a waiter could test it, find
        // it false, and go to sleep just after the notification had passed.
        m_stopping = true;
    }
    m_stopSignal.notify_all();
    m_server->stop();
    // Threads that keep idle connections alive would wait out their time-out.
    shutDownConnections(m_port, 0);
    m_thread.join();
    m_server.reset();
}

// Waits the given time and returns true, or returns false as soon as stop() is called. The
// predicate also sends the thread back to waiting when releaseHeldReply() signals the same
// condition variable.
bool DevPortal::pause(double seconds)
{
    std::unique_lock lock(m_stopLock);
    return !m_stopSignal.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_stopping; });
}

// Each release lets one reply through. Releases are counted, so one given before the reply reaches
// this point is not lost: with m_releases at 1 the wait ends at once and the count returns to 0.
// False means that the server is stopping and no reply should be made.
bool DevPortal::holdUntilReleased()
{
    std::unique_lock lock(m_stopLock);
    m_stopSignal.wait(lock, [this] { return m_stopping || m_releases > 0; });
    if (m_stopping)
        return false;
    --m_releases;
    return true;
}

void DevPortal::releaseHeldReply()
{
    {
        std::lock_guard lock(m_stopLock);
        ++m_releases;
    }
    // All waiters are woken because pause() sleeps on the same signal; waking just one could pick
    // a delayed reply and leave the held one asleep. Those that find no release left go back to
    // waiting.
    m_stopSignal.notify_all();
}

std::vector<PortalRoute> DevPortal::fixtureRoutes() const
{
    std::lock_guard lock(m_mutex);
    return m_fixtureRoutes;
}

void DevPortal::addRoute(PortalRoute route)
{
    std::lock_guard lock(m_mutex);
    // Added at the front, so the newest added route is tried first and hides older ones that match
    // the same request.
    m_addedRoutes.insert(m_addedRoutes.begin(), std::move(route));
}

bool DevPortal::addRoute(const Value& route, std::string& error)
{
    // The route stands alone here, so an empty value takes the place of the fixture file it would
    // otherwise belong to. On failure the reason is left in `error` and no route is added.
    auto parsed = PortalRoute::fromValue(route, Value(), m_fixturesDirectory, error);
    if (!parsed)
        return false;
    addRoute(std::move(*parsed));
    return true;
}

// Copies the first fixture route of that name and narrows the copy; added routes are not searched.
// With the placeholder id = 7, "/video/{id}" becomes "/video/7". The result is empty if the name
// is unknown or if a placeholder is not in the pattern, so a misspelt one does not quietly make a
// route that answers too much.
std::optional<PortalRoute> DevPortal::variantOf(std::string_view routeName, const PortalRoute::Captures& placeholders, const PortalRoute::QueryItems& query) const
{
    std::optional<PortalRoute> variant;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_fixtureRoutes.begin(), m_fixtureRoutes.end(), [&](const PortalRoute& route) { return route.name == routeName; });
        if (found == m_fixtureRoutes.end())
            return std::nullopt;
        variant = *found;
    }
    for (const auto& [name, value] : placeholders) {
        auto& pattern = variant->pathPattern;
        auto at = pattern.find("{" + name + "}");
        // The length covers the braces: "{id}" is 2 + 2 characters, and the form that ends in a
        // star, "{id*}", is 2 + 3.
        auto length = name.size() + 2;
        if (at == std::string::npos) {
            at = pattern.find("{" + name + "*}");
            length = name.size() + 3;
        }
        if (at == std::string::npos)
            return std::nullopt;
        pattern.replace(at, length, value);
    }
    for (const auto& [name, value] : query) {
        // A query item the fixture already asks for gets the new value instead of a second entry;
        // others are added as further conditions.
        auto existing = std::find_if(variant->query.begin(), variant->query.end(), [&](const auto& item) { return item.first == name; });
        if (existing != variant->query.end())
            existing->second = value;
        else
            variant->query.emplace_back(name, value);
    }
    // The variant answers for the ids it was made for, or for all.
    variant->knownIdName.clear();
    variant->knownIds.clear();
    return variant;
}

// The variant keeps the fixture's name, so setFault() with that name reaches both. It goes in
// front of the fixture, which still answers the requests the variant does not match.
bool DevPortal::addVariant(std::string_view routeName, std::string body, const PortalRoute::Captures& placeholders, const PortalRoute::QueryItems& query)
{
    auto variant = variantOf(routeName, placeholders, query);
    if (!variant)
        return false;
    variant->body = std::move(body);
    addRoute(std::move(*variant));
    return true;
}

// No placeholders are filled in, so the responder takes over the fixture's whole path pattern. It
// is called on a server thread without m_mutex held, so it may call back into the portal, but
// anything it shares with the test needs its own protection.
bool DevPortal::addResponder(std::string_view routeName, PortalRoute::Responder responder, int status)
{
    auto variant = variantOf(routeName, {}, {});
    if (!variant)
        return false;
    variant->responder = std::move(responder);
    variant->status = status;
    addRoute(std::move(*variant));
    return true;
}

void DevPortal::addStaticDirectory(const std::string& pathPrefix, const std::string& directory)
{
    addRoute(staticRoute(pathPrefix, directory));
}

// The fault goes to every route of that name, since added variants share the name of their
// fixture. False means that no route has it. A reply already under way plays the fault it was
// copied with.
bool DevPortal::setFault(std::string_view routeName, const PortalFault& fault)
{
    std::lock_guard lock(m_mutex);
    bool found = false;
    for (auto* routes : { &m_addedRoutes, &m_fixtureRoutes }) {
        for (auto& route : *routes) {
            if (route.name == routeName) {
                route.fault = fault;
                found = true;
            }
        }
    }
    return found;
}

void DevPortal::clearFaults()
{
    std::lock_guard lock(m_mutex);
    for (auto* routes : { &m_addedRoutes, &m_fixtureRoutes }) {
        for (auto& route : *routes)
            route.fault = PortalFault {};
    }
}

std::vector<RecordedRequest> DevPortal::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Compares the path alone, without the query. Requests that no route matched are included, with an
// empty routeName.
std::vector<RecordedRequest> DevPortal::requestsTo(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> found;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(found), [&](const auto& request) { return request.path == path; });
    return found;
}

size_t DevPortal::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void DevPortal::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void DevPortal::record(RecordedRequest request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

// The route is returned as a copy because the reply may be delayed or held long after the lock is
// released, while other threads change or replace the routes.
std::optional<PortalRoute> DevPortal::takeRoute(const RecordedRequest& request, PortalRoute::Captures& captures)
{
    std::lock_guard lock(m_mutex);
    for (auto* routes : { &m_addedRoutes, &m_fixtureRoutes }) {
        for (auto& route : *routes) {
            if (!route.matches(request.method, request.path, request.queryItems, captures) || !route.bodyMatches(request.bodyText())
                || !route.knowsIdOf(request, captures))
                continue;
            // The copy is made before the count goes down, so this reply keeps the fault. With
            // times = 2, the first request leaves 1, the second leaves 0 and clears the stored
            // fault, and the third is answered normally. A count of 0 from the start does not wear
            // off and lasts until the fault is replaced or cleared.
            auto answering = route;
            // A counted fault wears off; the reply in hand still plays it.
            if (route.fault.times > 0 && --route.fault.times == 0)
                route.fault = PortalFault {};
            return answering;
        }
    }
    return std::nullopt;
}

void DevPortal::handle(const httplib::Request& request, httplib::Response& response, const std::string& body, std::vector<RecordedRequest::Part> parts)
{
    if (request.path.starts_with(controlPrefix)) {
        if (!handleControl(request, response, body))
            replyJSON(response, 404, Value::dictionary({ { "error", "unknown control path" } }));
        return;
    }
    auto recorded = recordOf(request, body);
    recorded.parts = std::move(parts);
    PortalRoute::Captures captures;
    auto route = takeRoute(recorded, captures);
    // The port may be known only at run time, so the portal's own address is offered to reply
    // bodies as a capture. A capture of that name taken from the path is kept, as emplace does not
    // overwrite.
    captures.emplace("portal", baseURL());
    recorded.routeName = route ? route->name : std::string();
    // Recorded before the checks and before any fault is played, so a test can already see a
    // request that is refused, dropped or still held.
    record(recorded);

    if (!route) {
        replyJSON(response, 404, Value::dictionary({ { "error", "no fixture route" }, { "method", request.method }, { "path", request.path } }));
        return;
    }
    // From here the checks run in a fixed order and the first that fails decides the answer.
    // Faults are played in reply(), so a request refused here does not show one.
    for (const auto& name : route->requiredHeaders) {
        if (!recorded.hasHeader(name)) {
            replyJSON(response, 400, Value::dictionary({ { "error", "missing header" }, { "header", name } }));
            return;
        }
    }
    for (const auto& check : route->requiredForm) {
        if (auto problem = check.problemWith(body)) {
            // A check that has its own refusal answers as the real service would, with HTTP 200
            // and that body. Without one, the 400 names the field and the problem for whoever
            // reads the test's output.
            if (!check.refusal.isNull()) {
                replyJSON(response, 200, check.refusal);
                return;
            }
            replyJSON(response, 400, Value::dictionary({ { "error", "bad form field" }, { "field", check.field }, { "problem", *problem } }));
            return;
        }
    }
    if (route->requiredScrambledBody) {
        if (auto problem = route->requiredScrambledBody->problemWith(body)) {
            replyJSON(response, 400, Value::dictionary({ { "error", "bad scrambled body" }, { "problem", *problem } }));
            return;
        }
    }
    if (route->requiredOrderSign) {
        // The pay service refuses a badly signed order as any refusal.
        if (auto problem = route->requiredOrderSign->problemWith(recorded)) {
            replyJSON(response, 200, Value::dictionary({ { "result", "fail" }, { "message", *problem } }));
            return;
        }
    }
    if (route->requiredSignature) {
        // The service answers a refused signature as any refusal of its
        // own: HTTP 200 with its error code.
        if (auto problem = signatureProblem(*route->requiredSignature, recorded)) {
            replyJSON(response, 200, problem->reply());
            return;
        }
    }
    reply(*route, captures, recorded, request, response);
}

// Adds to the check what it cannot know by itself: whether the same nonce and signature came
// before. A request the check refuses returns first and is not remembered, and an empty
// nonceAndSign means there is nothing to remember.
std::optional<PortalSignatureCheck::Problem> DevPortal::signatureProblem(const PortalSignatureCheck& check, const RecordedRequest& request)
{
    std::string nonceAndSign;
    if (auto problem = check.problemWith(request, nonceAndSign))
        return problem;
    if (nonceAndSign.empty())
        return std::nullopt;
    constexpr auto replayWindow = std::chrono::seconds(60);
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    // Old entries are removed before the new one is tried, which also keeps the map small. A
    // repeat after 59 seconds is refused; after 61 seconds the entry is gone and the repeat
    // passes. Both steps share one lock, so of two equal requests at the same moment only one gets
    // through.
    std::erase_if(m_seenSignatures, [&](const auto& entry) { return now - entry.second > replayWindow; });
    if (!m_seenSignatures.emplace(nonceAndSign, now).second)
        return PortalSignatureCheck::Problem { PortalSignatureCheck::replayedNonce, "nonce already used" };
    return std::nullopt;
}

// Returns whether the command was answered, not whether it succeeded: a malformed fault or an
// unknown route name is answered here with 400 or 404 and still gives true. On false, handle()
// sends its own 404.
bool DevPortal::handleControl(const httplib::Request& request, httplib::Response& response, const std::string& body)
{
    auto command = request.path.substr(controlPrefix.size());
    if (command == "requests" && request.method == "GET") {
        Value list = Value::array();
        for (const auto& recorded : requests())
            list.append(recorded.toValue());
        replyJSON(response, 200, list);
        return true;
    }
    if (command == "requests" && request.method == "DELETE") {
        clearRequests();
        replyJSON(response, 200, Value::dictionary({ { "ok", true } }));
        return true;
    }
    if (command == "faults" && request.method == "DELETE") {
        clearFaults();
        replyJSON(response, 200, Value::dictionary({ { "ok", true } }));
        return true;
    }
    if (command == "release" && request.method == "POST") {
        releaseHeldReply();
        replyJSON(response, 200, Value::dictionary({ { "ok", true } }));
        return true;
    }
    if (command.starts_with("faults/") && request.method == "PUT") {
        std::string error;
        auto fault = PortalFault::fromValue(JSON::parseOrNull(body), error);
        if (!fault) {
            replyJSON(response, 400, Value::dictionary({ { "error", error } }));
            return true;
        }
        // The rest of the path is the route's name: PUT on "/_portal/faults/login" sets the fault
        // of the route "login".
        bool found = setFault(command.substr(std::string_view("faults/").size()), *fault);
        replyJSON(response, found ? 200 : 404, Value::dictionary({ { "ok", found } }));
        return true;
    }
    return false;
}

namespace {

// A live stream runs on the real clock, whatever clock the app's tests set.
double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The route's headers with those the responder's reply names in place of
// the route's of the same names.
PortalRoute::Headers headersOf(const PortalRoute& route, const PortalRoute::Reply& reply)
{
    PortalRoute::Headers headers;
    for (const auto& header : route.headers) {
        // Header names do not depend on case, so a reply's "content-type" replaces the route's
        // "Content-Type". cpp-httplib adds headers without replacing earlier ones, and both would
        // be sent if the route's stayed.
        bool replaced = std::any_of(reply.headers.begin(), reply.headers.end(),
            [&](const auto& own) { return TextUtil::toLowerASCII(own.first) == TextUtil::toLowerASCII(header.first); });
        if (!replaced)
            headers.push_back(header);
    }
    headers.insert(headers.end(), reply.headers.begin(), reply.headers.end());
    return headers;
}

} // namespace

// A directory comes first, then artwork, and only then a composed body. For that body a live
// playlist goes before a responder's text, and the route's own body comes last, though a
// responder's headers are used in either case. Narrowing by ids or by a body field works on the
// finished text.
void DevPortal::reply(const PortalRoute& route, const PortalRoute::Captures& captures, const RecordedRequest& recorded, const httplib::Request& request, httplib::Response& response)
{
    if (!route.directory.empty()) {
        serveFile(route, captures, request, response);
        return;
    }
    if (route.artwork) {
        drawArtwork(route, captures, request, response);
        return;
    }
    // Only static files honour Range, as on the portal, where the API servers
    // ignore it. cpp-httplib would cut any reply to the range it parsed; the
    // request object is its own, non-const one, handed over as const.
    const_cast<httplib::Request&>(request).ranges.clear();
    std::optional<PortalRoute::Reply> made;
    if (route.responder)
        made = route.responder(recorded, captures);
    for (const auto& [name, value] : made ? headersOf(route, *made) : route.headers)
        response.set_header(name, value);
    // Set before playFault(), which may put another status in its place.
    response.status = route.status;
    std::string body = route.livePlaylist ? route.livePlaylist->playlistAt(wallSeconds())
        : made                            ? PortalRoute::withCaptures(made->body, captures)
                                          : route.bodyWithCaptures(captures);
    if (!route.answerByIds.empty())
        body = route.narrowedToIds(body, request.get_param_value(route.answerByIds));
    if (!route.answerByBodyField.empty())
        body = route.narrowedToBodyField(body, recorded.bodyText());
    playFault(route.fault, std::move(body), route.contentType, request, response);
}

void DevPortal::serveFile(const PortalRoute& route, const PortalRoute::Captures& captures, const httplib::Request& request, httplib::Response& response)
{
    auto relative = captures.count("path") ? captures.at("path") : std::string();
    // A name that leads out of the directory and a file that does not exist get the same 404. That
    // answer is given before any fault is played.
    auto file = fileBelow(route.directory, relative);
    auto bytes = file ? FileSystem::readFile(file->string()) : std::nullopt;
    if (!bytes) {
        replyJSON(response, 404, Value::dictionary({ { "error", "no such file" } }));
        return;
    }
    // The status stays unset so that cpp-httplib answers a Range request
    // with 206 and the slice asked for. A file plays its route's fault as
    // any reply does: a test holds the parts of a download to look at its
    // progress.
    playFault(route.fault, std::string(bytes->begin(), bytes->end()), contentTypeForFile(*file), request, response);
}

void DevPortal::drawArtwork(const PortalRoute& route, const PortalRoute::Captures& captures, const httplib::Request& request, httplib::Response& response)
{
    // A capture the pattern lacks is passed on as empty text instead of making at() throw.
    auto capture = [&captures](const char* name) { return captures.count(name) ? captures.at(name) : std::string(); };
    std::string contentType;
    auto bytes = PortalArtwork::fromPath(capture("kind"), capture("size"), capture("file"), contentType);
    if (!bytes) {
        replyJSON(response, 404, Value::dictionary({ { "error", "no such picture" } }));
        return;
    }
    response.status = route.status;
    playFault(route.fault, std::string(bytes->begin(), bytes->end()), contentType, request, response);
}

// The last step of each reply that passed the checks. Cases that break go on to set the body at
// the end, with whatever they changed; cases that return have set up their own sending or leave
// the response without a body, as when the server stops during a wait.
void DevPortal::playFault(const PortalFault& fault, std::string body, const std::string& contentType, const httplib::Request& request, httplib::Response& response)
{
    switch (fault.kind) {
    case PortalFault::Kind::None:
        break;
    case PortalFault::Kind::Delay:
        if (!pause(fault.seconds))
            return;
        break;
    case PortalFault::Kind::Hold:
        if (!holdUntilReleased())
            return;
        break;
    case PortalFault::Kind::Status:
        // Only the status changes; the route's usual body is still sent with it.
        response.status = fault.status;
        break;
    case PortalFault::Kind::Malformed:
        response.status = 200;
        // The JSON breaks off in the middle of an object, so the client gets a successful status
        // and a complete transfer, but its parser fails.
        body = "{\"result\": [1, 2, {\"id\": ";
        break;
    case PortalFault::Kind::Empty:
        body.clear();
        break;
    case PortalFault::Kind::Drop:
        // The client sees the connection close without a byte of answer.
        shutDownConnections(request.local_port, request.remote_port);
        return;
    case PortalFault::Kind::Truncate: {
        // Half of a body of 0 or 1 bytes is nothing, so a short text is used to make sure that
        // some bytes arrive before the break.
        if (body.size() < 2)
            body = "{\"result\": \"truncated\"}";
        auto shared = std::make_shared<std::string>(std::move(body));
        // The full length is announced but half is sent: for 1000 bytes the client is promised
        // 1000 and gets 500. Returning false makes cpp-httplib give up the transfer, so the client
        // sees it end early.
        response.set_content_provider(shared->size(), contentType, [shared](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0)
                sink.write(shared->data(), shared->size() / 2);
            return false;
        });
        return;
    }
    case PortalFault::Kind::Trickle: {
        // cpp-httplib calls the provider after this method has returned, so the body has to live
        // in shared ownership and the fault's values are copied.
        auto shared = std::make_shared<std::string>(std::move(body));
        auto chunkSize = fault.chunkSize;
        auto interval = fault.seconds;
        response.set_content_provider(shared->size(), contentType, [this, shared, chunkSize, interval](size_t offset, size_t length, httplib::DataSink& sink) {
            // The first piece goes out at once and the wait comes before each later one. 2500
            // bytes with a chunkSize of 1000 go out as 1000, 1000 and 500 with two waits; `length`
            // is what remains, which limits the last piece. If the server stops during a wait, the
            // transfer is broken off.
            if (offset > 0 && !pause(interval))
                return false;
            sink.write(shared->data() + offset, std::min(chunkSize, length));
            return true;
        });
        return;
    }
    }
    response.set_content(body, contentType);
}
