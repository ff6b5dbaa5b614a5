#pragma once

#include <functional>
#include <string>

// How the foundation shows a short message to the user (request failures, a
// store that needs the network). The toast itself belongs to the widget kit
// above; the app installs it at start-up. Until then messages are dropped.
// Main thread.
class ToastPresenter {
public:
    using Presenter = std::function<void(const std::string& message)>;

    static void setPresenter(Presenter presenter);
    static void showMessage(const std::string& message);
};
