#pragma once

#include "platform/ui/UITextField.h"

// A text field that offers no action of the edit menu: a mobile number or a
// password is typed, never pasted or copied.
class ZRUCTextField : public UITextField {
public:
    using UITextField::UITextField;

    bool canPerformAction_withSender(std::string_view action, const void* sender) const override;
};
