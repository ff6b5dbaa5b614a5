#pragma once

#include "UIHelper/AlertView.h"
#include "platform/ui/UIAlertController.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

// Picks the dialog by the system version: an alert controller without
// actions from version 8 on (the caller adds its actions and presents it),
// an AlertView before (the caller sets its block and shows it).
class AlertViewBridge {
public:
    using Alert = std::variant<std::shared_ptr<UIAlertController>, std::shared_ptr<AlertView>>;

    // The delegate is not used.
    AlertViewBridge(const std::string& title, const std::string& message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
        const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle);

    const Alert& alert() const { return m_alert; }
    std::shared_ptr<UIAlertController> alertController() const;
    std::shared_ptr<AlertView> alertView() const;

private:
    Alert m_alert;
};
