#include "tests/player/MediaServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>

MediaServer::MediaServer(const std::string& folder)
    : m_server(std::make_unique<httplib::Server>())
{
    m_server->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++m_requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // A short keep-alive, so that stopping does not wait for idle connections.
    m_server->set_keep_alive_timeout(1);
    m_server->set_mount_point("/", folder);
    m_server->Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1].str());
        response.set_content("", "text/plain");
    });
    m_server->Get(R"(/redirect/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect("/status/" + request.matches[1].str());
    });
    m_server->Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        ++m_stalled;
        while (!m_stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.status = 500;
    });
    m_server->Get(R"(/once/([a-z.]+))", [this, folder](const httplib::Request& request, httplib::Response& response) {
        std::ifstream file(folder + "/" + request.matches[1].str(), std::ios::binary);
        if (m_onceServed.exchange(true) || !file) {
            response.status = 404;
            return;
        }
        std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        response.set_content(body, "video/x-flv");
    });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MediaServer::~MediaServer()
{
    m_stopping = true;
    m_server->stop();
    m_thread.join();
}

std::string MediaServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}
