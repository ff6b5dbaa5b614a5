#pragma once

#include "platform/ui/UINavigationBar.h"

// A plain navigation bar class, with no behaviour of its own.
class CustomNavigationBar : public UINavigationBar {
public:
    using UINavigationBar::UINavigationBar;
};
