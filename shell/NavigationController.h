#pragma once

#include "platform/ui/UINavigationController.h"

// The app's one navigation controller, on which every screen is pushed. The
// screen on top decides which way the interface may turn: only the players,
// the picture viewer and the news video turn; every other screen forces
// portrait. Made through Utility::navigationControllerWithRootController.
class NavigationController : public UINavigationController {
public:
    using UINavigationController::UINavigationController;

    void viewDidAppear(bool animated) override;
    // The bar sits under the status bar, or at the top while it is hidden.
    void viewDidLayoutSubviews() override;

    bool prefersStatusBarHidden() const override { return true; }
    bool shouldAutorotate() const override { return true; }
    unsigned long supportedInterfaceOrientations() const override;
};
