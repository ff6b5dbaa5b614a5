/*
 * Shows and dismisses a dialog by describing the end state in a block and handing it to run(),
 * which either animates to it or applies it at once. In both cases the completion follows the
 * change.
 */
#include "platform/ui/DialogWindow.h"

#include "platform/ui/SystemDialogView.h"

namespace {

void run(bool animated, const std::function<void()>& animations, std::function<void()> done)
{
    // The finished flag is ignored, and an empty callback is allowed.
    auto completion = [done = std::move(done)](bool) {
        if (done)
            done();
    };
    if (animated) {
        UIView::animateWithDuration_animations_completion(DialogWindow::kAnimationDuration, animations, std::move(completion));
        return;
    }
    UIView::performWithoutAnimation(animations);
    completion(true);
}

}

DialogWindow::DialogWindow()
{
    setWindowLevel(UIWindowLevelAlert);
    setBackgroundColor(SystemDialogView::dimmingColor());
}

void DialogWindow::showDialog(const std::shared_ptr<SystemDialogView>& dialog, bool animated, std::function<void()> shown)
{
    m_dialog = dialog;
    CGRect frame = dialog->frameInArea(bounds());
    bool sheet = dialog->dialogStyle() == SystemDialogView::Style::ActionSheet;
    // The starting state is set without animation so that the later block has something to move
    // from: a sheet 200 high meant for y 280 starts at y 480.
    UIView::performWithoutAnimation([&] {
        dialog->setFrame(sheet && animated ? CGRectOffset(frame, 0, frame.size.height) : frame);
        setAlpha(animated ? 0 : 1);
    });
    addSubview(dialog);
    dialog->layoutIfNeeded();
    makeKeyAndVisible();
    run(animated, [&] {
        setAlpha(1);
        dialog->setFrame(frame);
    }, std::move(shown));
}

void DialogWindow::dismissDialog(bool animated, std::function<void()> gone)
{
    std::shared_ptr<SystemDialogView> dialog = m_dialog.lock();
    // The completion holds the window and the dialog, keeping both alive until the animation ends.
    auto self = std::static_pointer_cast<DialogWindow>(sharedView());
    run(animated, [&] {
        setAlpha(0);
        if (dialog && dialog->dialogStyle() == SystemDialogView::Style::ActionSheet)
            dialog->setFrame(CGRectOffset(dialog->frame(), 0, dialog->frame().size.height));
    }, [self, dialog, gone = std::move(gone)] {
        // The dialog is removed only if it still sits in this window.
        if (dialog && dialog->superview() == self.get())
            dialog->removeFromSuperview();
        self->setHidden(true);
        if (gone)
            gone();
    });
}
