#pragma once

#include "platform/ui/UIControl.h"

#include <memory>

class UIImageView;
class UILabel;

// A tile of the detail page's live and video strips: the picture, and
// over its foot a caption strip.
class PCMoreVideoCellControl : public UIControl {
public:
    explicit PCMoreVideoCellControl(const CGRect& frame);

    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }
    const std::shared_ptr<UILabel>& titleLable() const { return m_titleLable; }

private:
    std::shared_ptr<UIImageView> m_icon;
    std::shared_ptr<UILabel> m_titleLable;
};
