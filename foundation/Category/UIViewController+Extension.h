#pragma once

#include <functional>

class UIViewController;

// Back actions of the screens' buttons, and the withdrawal of every picture
// load of a screen that goes away.

// Pops the controller's navigation stack, animated.
void btBack_PopNav(UIViewController& controller);
// Dismisses the controller it presented, animated.
void btBack_DisModal(UIViewController& controller);
void btBack_Block(UIViewController& controller, const std::function<void()>& block);
// Withdraws the picture loads of every view below the controller's view.
void cancelCurrentAllImageDownload(UIViewController& controller);
