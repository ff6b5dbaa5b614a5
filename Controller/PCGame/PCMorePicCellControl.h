#pragma once

#include "platform/ui/UIControl.h"

#include <memory>

class UIImageView;

// A picture of the detail page's picture strip.
class PCMorePicCellControl : public UIControl {
public:
    explicit PCMorePicCellControl(const CGRect& frame);

    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }

private:
    std::shared_ptr<UIImageView> m_icon;
};
