#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

struct _XDisplay;

// The desktop's clipboard (the CLIPBOARD selection of a display) as another
// program on that display sees it: the text a copy in the window left
// there, and text this side offers for the window to paste.
class X11Clipboard {
public:
    explicit X11Clipboard(const std::string& displayName);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // The clipboard's text as its owner gives it; none when nobody owns it
    // or no answer came within `seconds`.
    std::optional<std::string> text(double seconds);
    // Takes the clipboard with `text` and answers every program that
    // pastes it until another one takes the clipboard or this one goes.
    // Once per object; false when the display refused.
    bool offer(const std::string& text);

private:
    void serve();

    std::string m_displayName;
    _XDisplay* m_owner { nullptr };
    unsigned long m_ownerWindow { 0 };
    std::string m_offered;
    std::thread m_server;
    std::atomic<bool> m_stopping { false };
    int m_wake[2] { -1, -1 };
};
