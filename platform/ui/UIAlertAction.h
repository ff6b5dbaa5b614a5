#pragma once

#include <functional>
#include <memory>
#include <string>

enum class UIAlertActionStyle : long {
    Default = 0,
    Cancel = 1,
    Destructive = 2,
};

// A button of an alert controller: its title, style and the handler that
// runs once the controller has been dismissed after a tap on it.
class UIAlertAction {
public:
    using Handler = std::function<void(UIAlertAction&)>;

    static std::shared_ptr<UIAlertAction> actionWithTitle_style_handler(const std::string& title, UIAlertActionStyle style, Handler handler);
    UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler);

    const std::string& title() const { return m_title; }
    UIAlertActionStyle style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const Handler& handler() const { return m_handler; }

private:
    std::string m_title;
    UIAlertActionStyle m_style;
    Handler m_handler;
    bool m_enabled { true };
};
