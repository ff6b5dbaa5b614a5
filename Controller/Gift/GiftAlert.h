#pragma once

#include <functional>
#include <optional>
#include <string>

class UIViewController;

// The two-button alerts of the gift screens, through AlertViewBridge: an
// alert controller presented by the screen, or the older alert view.
// A button without an action only closes the alert.
class GiftAlert {
public:
    static void show(UIViewController& presenter, const std::string& title, const std::string& message,
        const std::optional<std::string>& cancelTitle, std::function<void()> onCancel, const std::optional<std::string>& otherTitle,
        std::function<void()> onOther);
};
