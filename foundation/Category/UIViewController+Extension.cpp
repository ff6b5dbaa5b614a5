/*
 * Carries out the back actions of a screen and stops its picture loads.
 */
#include "foundation/Category/UIViewController+Extension.h"

#include "foundation/Category/UIView+Extension.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

void btBack_PopNav(UIViewController& controller)
{
    // A controller outside a navigation stack ignores the action.
    if (auto* navigation = controller.navigationController())
        navigation->popViewControllerAnimated(true);
}

void btBack_DisModal(UIViewController& controller)
{
    controller.dismissViewControllerAnimated_completion(true, nullptr);
}

void btBack_Block(UIViewController&, const std::function<void()>& block)
{
    if (block)
        block();
}

void cancelCurrentAllImageDownload(UIViewController& controller)
{
    // Asking for a view that is not loaded would load it, just to find nothing to cancel.
    if (controller.isViewLoaded())
        cancelSubviewImageDownloadinView(*controller.view());
}
