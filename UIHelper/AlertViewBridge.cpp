/*
 * Creates one of two kinds of dialog when constructed and keeps it in a variant, from which each
 * accessor answers its own kind or null.
 */
#include "UIHelper/AlertViewBridge.h"

#include "platform/ui/UIDevice.h"

#include <cstdlib>

namespace {

bool systemHasAlertControllers()
{
    // strtod reads the leading number and stops at the second dot, so "8.1.2" counts as 8.1. Text
    // without a number gives 0 and so chooses the older dialog.
    return std::strtod(UIDevice::currentDevice().systemVersion().c_str(), nullptr) >= 8;
}

}

AlertViewBridge::AlertViewBridge(const std::string& title, const std::string& message, const std::shared_ptr<UIAlertViewDelegate>&,
    const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle)
{
    // The button titles are used only by the older dialog; the controller gets just the title and
    // message.
    if (systemHasAlertControllers())
        m_alert = UIAlertController::alertControllerWithTitle_message_preferredStyle(title, message, UIAlertControllerStyle::Alert);
    else
        m_alert = AlertView::create(title, message, cancelButtonTitle, otherButtonTitle);
}

std::shared_ptr<UIAlertController> AlertViewBridge::alertController() const
{
    auto* controller = std::get_if<std::shared_ptr<UIAlertController>>(&m_alert);
    return controller ? *controller : nullptr;
}

std::shared_ptr<AlertView> AlertViewBridge::alertView() const
{
    auto* view = std::get_if<std::shared_ptr<AlertView>>(&m_alert);
    return view ? *view : nullptr;
}
