/*
 * Makes the data-carrying button, ignoring the type it is given.
 */
#include "foundation/UIDataButton.h"

std::shared_ptr<UIDataButton> UIDataButton::buttonWithType(UIButtonType)
{
    return std::make_shared<UIDataButton>();
}
