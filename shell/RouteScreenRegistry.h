#pragma once

#include "shell/RouteScreenRequest.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UIViewController;

// What the feature subsystems provide to the router, registered by each at
// launch:
// - a factory per screen it owns, which makes the screen for a request (the
//   router pushes it); a screen without one is logged and not opened;
// - the classes of the screens the router must recognise on top of the
//   stack (the players it does not interrupt, the feedback screen), with
//   what such a screen does when a request for it arrives while it is on
//   top;
// - the in-app App Store sheet.
// Main thread.
class RouteScreenRegistry {
public:
    using Factory = std::function<std::shared_ptr<UIViewController>(const RouteScreenRequest&)>;
    using AppStoreSheet = std::function<void(const std::string& address)>;

    static RouteScreenRegistry& shared();

    // Replaces the screen's earlier factory; an empty one removes it.
    void registerFactory(RouteScreen screen, Factory factory);
    // Nothing, with a log line, when no factory is registered or it makes
    // nothing.
    std::shared_ptr<UIViewController> makeScreen(const RouteScreenRequest& request) const;

    // Controllers of class T (subclasses included) are the screen.
    template<typename T>
    void registerScreenClass(RouteScreen screen, std::function<void(T&)> refresh = {})
    {
        ScreenClass& entry = m_classes[screen];
        entry.matches = [](const UIViewController& controller) { return dynamic_cast<const T*>(&controller) != nullptr; };
        entry.refresh = nullptr;
        if (refresh)
            entry.refresh = [refresh](UIViewController& controller) { refresh(dynamic_cast<T&>(controller)); };
    }
    bool isScreen(const UIViewController& controller, RouteScreen screen) const;
    // Runs the refresh registered with the screen's class when the
    // controller is of it.
    void refreshScreen(UIViewController& controller, RouteScreen screen) const;

    void registerAppStoreSheet(AppStoreSheet sheet) { m_appStoreSheet = std::move(sheet); }
    // Logs when no sheet is registered.
    void showAppInApp(const std::string& address) const;

    // Forgets every registration.
    void clear();

    // The screen's name as the code spells it.
    static std::string_view nameOf(RouteScreen screen);
    // The names of the screens without a factory: a screen class alone lets
    // the router recognise a screen but not open it.
    std::vector<std::string> screensWithoutRegistration() const;

private:
    struct ScreenClass {
        std::function<bool(const UIViewController&)> matches;
        std::function<void(UIViewController&)> refresh;
    };

    std::map<RouteScreen, Factory> m_factories;
    std::map<RouteScreen, ScreenClass> m_classes;
    AppStoreSheet m_appStoreSheet;
};
