#pragma once

#include "platform/ui/UIWindow.h"

#include <functional>
#include <memory>

class SystemDialogView;

// The window of one alert view or action sheet: at alert level above the
// application, dimming it, with the dialog centred (or along the bottom
// for a sheet). It comes in (fading, or sliding up for a sheet) and goes
// out through the view animator; completions run when the animation ends.
class DialogWindow : public UIWindow {
public:
    static constexpr double kAnimationDuration = 0.25;

    DialogWindow();

    void showDialog(const std::shared_ptr<SystemDialogView>& dialog, bool animated, std::function<void()> shown);
    void dismissDialog(bool animated, std::function<void()> gone);

private:
    std::weak_ptr<SystemDialogView> m_dialog;
};
