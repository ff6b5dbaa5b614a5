#pragma once

#include "platform/ui/UIButton.h"

#include <cstdint>

// A button that knows the section of the list it belongs to.
class SectionButton : public UIButton {
public:
    using UIButton::UIButton;

    int64_t section() const { return m_section; }
    void setSection(int64_t section) { m_section = section; }

private:
    int64_t m_section { 0 };
};
