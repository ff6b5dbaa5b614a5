/*
 * Ties swipes and the standard back item to navigation. Loading the view attaches one recognizer
 * for each horizontal direction; both call the same handler, which picks an overridable action by
 * direction. A right swipe and a press on the back item reach back() through separate virtual
 * methods, so a subclass can change one without the other.
 */
#include "shell/BaseUIViewController.h"

#include "foundation/ZRUtility.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISwipeGestureRecognizer.h"

void BaseUIViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setExtendedLayoutIncludesOpaqueBars(false);
    // The top edge is left out, so content starts below the navigation bar.
    setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
    if (m_disableGesturesSwiple)
        return;
    auto swiped = whileAlive(&BaseUIViewController::handleSwipeFrom);
    for (unsigned direction : { UISwipeGestureRecognizerDirectionRight, UISwipeGestureRecognizerDirectionLeft }) {
        auto recognizer = std::make_shared<UISwipeGestureRecognizer>(swiped);
        recognizer->setDirection(direction);
        view()->addGestureRecognizer(recognizer);
    }
}

void BaseUIViewController::hideLeftBarButton()
{
    navigationItem()->setLeftBarButtonItem(nullptr);
}

void BaseUIViewController::hideRightBarButton()
{
    navigationItem()->setRightBarButtonItem(nullptr);
}

void BaseUIViewController::handleSwipeFrom(UIGestureRecognizer& recognizer)
{
    // Checked again here because the flag may be set after viewDidLoad has attached the
    // recognizers.
    if (m_disableGesturesSwiple)
        return;
    auto* swipe = dynamic_cast<UISwipeGestureRecognizer*>(&recognizer);
    if (!swipe)
        return;
    if (swipe->direction() == UISwipeGestureRecognizerDirectionLeft)
        gesturesSwipeLeftAction();
    else if (swipe->direction() == UISwipeGestureRecognizerDirectionRight)
        gesturesSwipeRightAction();
}

void BaseUIViewController::gesturesSwipeRightAction()
{
    back();
}

void BaseUIViewController::back()
{
    // A screen outside a navigation stack has nothing to pop, so back() then does nothing.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void BaseUIViewController::showBackBarButtonItem()
{
    auto pressed = whileAlive(&BaseUIViewController::navigationBackItemPressed);
    navigationItem()->setLeftBarButtonItem(ZRUtility::navigationBackItemWithTarget_Selector(pressed));
}

void BaseUIViewController::navigationBackItemPressed()
{
    back();
}
