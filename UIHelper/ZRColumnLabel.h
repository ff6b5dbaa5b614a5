#pragma once

#include "platform/ui/UILabel.h"

#include <optional>

// A name on the column strip that remembers its own selection colour.
class ZRColumnLabel : public UILabel {
public:
    using UILabel::UILabel;

    const std::optional<UIColor>& saveTextColor() const { return m_saveTextColor; }
    void setSaveTextColor(const std::optional<UIColor>& color) { m_saveTextColor = color; }

private:
    std::optional<UIColor> m_saveTextColor;
};
