#include "Controller/FrontPage/MenuButton.h"

MenuButton::MenuButton(const CGRect& frame)
    : UIButton(frame)
{
    initButton();
}

// The set-up step adds no views of its own.
void MenuButton::initButton()
{
}
