#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// A one-shot HTTP listener on 127.0.0.1 that keeps the request exactly as it
// came (the stand-in's HTTP library refuses methods it does not know, such
// as a lower-case "get") and answers 200 with an empty JSON object.
class RawHttpListener {
public:
    RawHttpListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serveOne(); });
    }

    ~RawHttpListener()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    bool received() const { return m_done.load(); }
    // Valid once received() holds.
    const std::string& request() const { return m_request; }

private:
    void serveOne()
    {
        int connection = ::accept(m_socket, nullptr, nullptr);
        if (connection < 0)
            return;
        char buffer[4096];
        while (!complete()) {
            ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            m_request.append(buffer, static_cast<size_t>(got));
        }
        // Marked before the answer goes out, so that whoever sees the answer
        // sees the whole request.
        m_done = true;
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    // Headers and as much body as Content-Length announces.
    bool complete() const
    {
        size_t end = m_request.find("\r\n\r\n");
        if (end == std::string::npos)
            return false;
        size_t at = m_request.find("Content-Length: ");
        size_t length = at == std::string::npos || at > end ? 0 : std::stoul(m_request.substr(at + 16));
        return m_request.size() >= end + 4 + length;
    }

    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
    std::string m_request;
    std::atomic<bool> m_done { false };
};
