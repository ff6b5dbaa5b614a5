#pragma once

#include "platform/ui/UIButton.h"

#include <any>
#include <memory>

// A button that carries an object of its owner's (a row's model, an id),
// kept as long as the button.
class UIDataButton : public UIButton {
public:
    using UIButton::UIButton;

    // A plain button whatever type is asked.
    static std::shared_ptr<UIDataButton> buttonWithType(UIButtonType type);

    const std::any& args() const { return m_args; }
    void setArgs(std::any args) { m_args = std::move(args); }

private:
    std::any m_args;
};
