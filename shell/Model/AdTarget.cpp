/*
 * Turns ad addresses into sendable text and opens the web page behind an ad; the click handlers of
 * both ad models use it.
 */
#include "shell/Model/AdTarget.h"

#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"

#include <cstdio>

std::string escapedAdAddress(const std::string& address)
{
    std::string escaped;
    for (unsigned char c : address) {
        // A percent sign passes unchanged, so escaped text isn't escaped twice: "a b" becomes
        // "a%20b" and stays that way.
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>') {
            // Room for the percent sign, two hex digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            escaped += hex;
        } else {
            escaped.push_back(static_cast<char>(c));
        }
    }
    return escaped;
}

void openAdWebPage(const std::string& address, const std::string& title)
{
    if (address.starts_with("app.orvik://"))
        return;
    RouteScreenRequest request;
    request.screen = RouteScreen::ActivityViewController;
    request.address = address;
    request.title = title;
    auto screen = RouteScreenRegistry::shared().makeScreen(request);
    auto app = AppDelegate::getAppDelegate();
    // Without a screen, app or navigation controller the tap opens nothing.
    if (screen && app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, true);
}
