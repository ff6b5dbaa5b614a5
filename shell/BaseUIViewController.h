#pragma once

#include "platform/ui/UIViewController.h"

class UIGestureRecognizer;

// The base of most screens: kept below opaque bars, a swipe to the right
// goes back one screen (a swipe to the left is for subclasses), and the
// standard back item pops the screen.
class BaseUIViewController : public UIViewController {
public:
    using UIViewController::UIViewController;

    void viewDidLoad() override;

    void hideLeftBarButton();
    void hideRightBarButton();

    void handleSwipeFrom(UIGestureRecognizer& recognizer);
    virtual void gesturesSwipeLeftAction() { }
    virtual void gesturesSwipeRightAction();
    void back();

    // Set before the view loads to get no swipe recognizers; set later it
    // still makes swipes do nothing.
    bool disableGesturesSwiple() const { return m_disableGesturesSwiple; }
    void setDisableGesturesSwiple(bool disable) { m_disableGesturesSwiple = disable; }

    // The standard back item of the themed bar look; its action
    // is navigationBackItemPressed, which screens that must tidy up first
    // (menus, players) replace.
    void showBackBarButtonItem();
    virtual void navigationBackItemPressed();

private:
    bool m_disableGesturesSwiple { false };
};
