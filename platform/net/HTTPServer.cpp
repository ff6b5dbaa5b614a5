/*
 * Serves the files below a document root over HTTP to clients on the same machine. start resolves
 * the root, sets up the handlers and binds the port before a thread runs the library's loop. A GET
 * request is mapped to a file by fileForPath and streamed by serveFile. A set m_server means the
 * server is running; stop ends the loop and joins the thread before it frees the server.
 */
#include "platform/net/HTTPServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr size_t chunkSize = 64 * 1024;

const char* contentTypeFor(const fs::path& file)
{
    std::string extension = file.extension().string();
    // Lets ".MP4" match as well. The unsigned char matters because tolower is undefined for
    // negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == ".m3u8")
        return "application/vnd.apple.mpegurl";
    if (extension == ".ts")
        return "video/mp2t";
    if (extension == ".mp4")
        return "video/mp4";
    if (extension == ".flv")
        return "video/x-flv";
    return "application/octet-stream";
}

bool isLoopback(const std::string& address)
{
    return address.starts_with("127.") || address == "::1" || address == "::ffff:127.0.0.1";
}

// Compares whole path components: with the root /srv/media, /srv/media/a is inside and
// /srv/media2/a is not, though its text begins the same way.
bool isInside(const fs::path& path, const fs::path& root)
{
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// The file a decoded request path names below the root; nothing when the
// path climbs out of it or names no regular file.
std::optional<fs::path> fileForPath(const std::string& requestPath, const fs::path& root)
{
    // System calls end a name at a NUL, so a path with one could open a different file than the
    // one checked.
    if (requestPath.empty() || requestPath.front() != '/' || requestPath.find('\0') != std::string::npos)
        return std::nullopt;
    // Without its leading slash the path is appended to the root; joined as an absolute path it
    // would replace the root.
    fs::path relative = fs::path(requestPath).relative_path();
    for (const auto& part : relative) {
        if (part == "..")
            return std::nullopt;
    }
    std::error_code error;
    // Resolves symbolic links, so a link leading out of the root fails the isInside check. The
    // root must be resolved too, or the comparison would not match.
    fs::path file = fs::canonical(root / relative, error);
    if (error || !isInside(file, root) || !fs::is_regular_file(file, error))
        return std::nullopt;
    return file;
}

void serveFile(const fs::path& file, httplib::Response& response)
{
    std::error_code error;
    uintmax_t size = fs::file_size(file, error);
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (error || !*stream) {
        response.status = 404;
        return;
    }
    // The library calls the provider after the handler has returned, so the stream is shared with
    // it. A file of 150000 bytes goes out as 65536, 65536 and 18928.
    response.set_content_provider(static_cast<size_t>(size), contentTypeFor(file),
        [stream](size_t offset, size_t length, httplib::DataSink& sink) {
            char buffer[chunkSize];
            stream->clear();
            // Sought on each call, since a range request need not begin at the file's start.
            stream->seekg(static_cast<std::streamoff>(offset));
            size_t count = std::min(length, chunkSize);
            // A file that has become shorter since its size was taken ends the response here.
            if (!stream->read(buffer, static_cast<std::streamsize>(count)))
                return false;
            return sink.write(buffer, count);
        });
}

}

HTTPServer::HTTPServer() = default;

std::optional<std::string> HTTPServer::fileForRequestPath(const std::string& requestPath, const std::string& canonicalRoot)
{
    std::optional<fs::path> file = fileForPath(requestPath, canonicalRoot);
    if (!file)
        return std::nullopt;
    return file->string();
}

HTTPServer::~HTTPServer()
{
    stop();
}

bool HTTPServer::start(std::string& error)
{
    if (m_server)
        return true;
    std::error_code fileError;
    // Resolved once per start and copied into the handler; a changed document root counts from the
    // next start.
    fs::path root = fs::canonical(m_documentRoot, fileError);
    if (fileError || !fs::is_directory(root, fileError)) {
        error = "the document root " + m_documentRoot + " is no folder";
        return false;
    }

    auto server = std::make_unique<httplib::Server>();
    // The port is this server's alone. The library's default also sets
    // SO_REUSEPORT, with which every process that binds the same port gets
    // a share of its connections: another copy of the program would answer
    // some of this one's requests from its own folder.
    server->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Runs before the GET handler; Unhandled passes the request on to it.
    server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (isLoopback(request.remote_addr))
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 403;
        return httplib::Server::HandlerResponse::Handled;
    });
    server->Get(".*", [root](const httplib::Request& request, httplib::Response& response) {
        auto file = fileForPath(request.path, root);
        if (!file) {
            response.status = 404;
            return;
        }
        serveFile(*file, response);
    });

    // Port 0 lets the system choose a free port, which becomes the listening port; otherwise the
    // result is m_port itself, or -1 when binding fails.
    int bound = m_port == 0 ? server->bind_to_any_port(loopbackAddress) : (server->bind_to_port(loopbackAddress, m_port) ? m_port : -1);
    if (bound <= 0) {
        error = "cannot listen on " + std::string(loopbackAddress) + ":" + std::to_string(m_port);
        // The local server is destroyed on this return and m_server stays empty, so start can be
        // tried again.
        return false;
    }
    m_listeningPort = static_cast<uint16_t>(bound);
    m_server = std::move(server);
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // The server takes a stop only once its loop runs, which is the first
    // thing the thread does.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HTTPServer::stop()
{
    if (!m_server)
        return;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    // The thread uses the server through a plain pointer, so it is freed only after the join.
    m_server.reset();
    m_listeningPort = 0;
}
