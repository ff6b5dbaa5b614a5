#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// The embedded static-file HTTP server: answers GET and HEAD of a path with
// the file at that path below its document root (byte ranges included), to
// this machine only: it listens on 127.0.0.1, and a request from any other
// address is refused. Paths that climb out of the root ("..", or a link
// that leads outside) and anything but a regular file answer 404. Requests
// are answered on the server's own threads, which only read the root.
// start() and stop() belong to one thread (the main thread in the app).
class HTTPServer {
public:
    static constexpr const char* loopbackAddress = "127.0.0.1";

    HTTPServer();
    ~HTTPServer();
    HTTPServer(const HTTPServer&) = delete;
    HTTPServer& operator=(const HTTPServer&) = delete;

    // 0 asks for any free port (tests); set before start().
    void setPort(uint16_t port) { m_port = port; }
    uint16_t port() const { return m_port; }
    void setDocumentRoot(std::string root) { m_documentRoot = std::move(root); }
    const std::string& documentRoot() const { return m_documentRoot; }

    // Listens and serves; false with the reason when the port cannot be
    // bound or the root is no folder. Starting a running server does nothing.
    bool start(std::string& error);
    // Waits for the requests being answered. Nothing when not running.
    void stop();
    bool isRunning() const { return m_server != nullptr; }
    // The port actually bound while running (the chosen one for port 0).
    uint16_t listeningPort() const { return m_listeningPort; }

    // The regular file a decoded request path names below `canonicalRoot`;
    // nothing for a path that climbs out of it.
    static std::optional<std::string> fileForRequestPath(const std::string& requestPath, const std::string& canonicalRoot);

private:
    uint16_t m_port { 0 };
    uint16_t m_listeningPort { 0 };
    std::string m_documentRoot;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};
