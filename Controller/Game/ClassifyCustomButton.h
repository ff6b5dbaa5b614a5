#pragma once

#include "platform/ui/UIButton.h"

// A category tile of the categories grid: its place in the grid (row by
// row from 0); its tag holds the category id.
class ClassifyCustomButton : public UIButton {
public:
    using UIButton::UIButton;

    long index() const { return m_index; }
    void setIndex(long index) { m_index = index; }

private:
    long m_index = 0;
};
