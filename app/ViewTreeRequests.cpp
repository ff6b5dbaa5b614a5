/*
 * Watches standard input from the GLib main loop, collects the bytes into lines and writes an
 * answer for each non-empty one. The watch holds a bare pointer to this object, so the destructor
 * removes it unless the end of input already has.
 */
#include "app/ViewTreeRequests.h"

#include "platform/ui/ViewTreeListing.h"

#include <glib-unix.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

ViewTreeRequests::ViewTreeRequests()
{
    auto ready = [](int, GIOCondition, gpointer data) -> gboolean {
        static_cast<ViewTreeRequests*>(data)->readAvailable();
        return G_SOURCE_CONTINUE;
    };
    m_source = g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), ready, this);
}

ViewTreeRequests::~ViewTreeRequests()
{
    if (m_source)
        g_source_remove(m_source);
}

std::string ViewTreeRequests::answer(const std::string& request)
{
    if (request == "views")
        return ViewTreeListing::list() + "end\n";
    return "unknown request: " + request + "\nend\n";
}

void ViewTreeRequests::readAvailable()
{
    // One read for each wake-up: a second could block the main loop, and GLib calls again while
    // input remains.
    char buffer[4096];
    ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
        return;
    if (count <= 0) {
        // The driver went away: nothing more will come.
        g_source_remove(m_source);
        // Zero tells the destructor that the source is already gone.
        m_source = 0;
        return;
    }
    m_pending.append(buffer, static_cast<size_t>(count));
    // One read may bring several lines or part of one; "vie" stays in m_pending until "ws" and a
    // newline arrive.
    for (size_t end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n')) {
        std::string request = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (!request.empty() && request.back() == '\r')
            request.pop_back();
        if (request.empty())
            continue;
        std::string text = answer(request);
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Standard output to a pipe is buffered, so without this the driver could wait for its
        // answer.
        std::fflush(stdout);
    }
}
