/*
 * Keeps a single overlay for the process and moves it between windows rather than building one per
 * message. Each message sets the text first, so that show() measures it, and calls
 * hideAfterDelay() last, because show() cancels the overlay's pending hide. When a fade-out ends
 * with no newer message up, the hidden handler takes the overlay back to the main window.
 */
#include "UIHelper/ToastView.h"

#include "foundation/ToastPresenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

ToastView::MainWindowProvider& windowProvider()
{
    static auto* provider = new ToastView::MainWindowProvider;
    return *provider;
}

} // namespace

ToastView& ToastView::sharedInstance()
{
    static auto* instance = new ToastView;
    return *instance;
}

void ToastView::setMainWindowProvider(MainWindowProvider provider)
{
    windowProvider() = std::move(provider);
}

void ToastView::installAsToastPresenter()
{
    ToastPresenter::setPresenter([](const std::string& message) { showMessage(message); });
}

std::shared_ptr<UIWindow> ToastView::mainWindow()
{
    // The key window serves only while no provider is set; a provider that returns null gives
    // null, which moveOverlayTo() ignores.
    return windowProvider() ? windowProvider()() : UIWindow::keyWindow();
}

ToastView::ToastView()
    : m_hud(std::make_shared<ToastOverlayView>())
{
    // Capturing the bare `this` holds because sharedInstance() never deletes the object.
    m_hud->setHiddenHandler([this] { overlayWasHidden(); });
    moveOverlayTo(mainWindow());
}

void ToastView::moveOverlayTo(const std::shared_ptr<UIWindow>& window)
{
    if (!window || m_hud->superview() == window.get())
        return;
    m_hud->removeFromSuperview();
    m_hud->setFrame(window->bounds());
    window->addSubview(m_hud);
}

void ToastView::showMessage(const std::string& message)
{
    showMessage_duration(message, defaultDuration);
}

void ToastView::showMessage_duration(const std::string& message, double duration)
{
    if (message.empty())
        return;
    ToastView& toast = sharedInstance();
    // A toast made before the window existed joins it now.
    if (!toast.m_hud->superview())
        toast.moveOverlayTo(mainWindow());
    toast.m_hud->setMessage(message);
    toast.m_hud->show();
    toast.m_hud->hideAfterDelay(duration);
}

void ToastView::showMessageOverKeyboard(const std::string& message)
{
    ToastView& toast = sharedInstance();
    // On a screen 568 points high this is 50 - 284 = -234, so the box sits 234 points higher. The
    // offset is only stored here; the layout in show() applies it.
    toast.m_hud->setYOffset(50 - UIScreen::mainScreen().bounds().size.height / 2);
    toast.m_hud->setMessage(message);
    toast.moveOverlayTo(UIWindow::keyWindow());
    toast.m_hud->show();
    toast.m_hud->hideAfterDelay(defaultDuration);
    RunLoop::main().performAfterDelay(&toast, defaultDuration, [&toast] { toast.resetToastViewMode(); });
}

void ToastView::resetToastViewMode()
{
    m_hud->setYOffset(0);
}

void ToastView::overlayWasHidden()
{
    moveOverlayTo(mainWindow());
}
