#pragma once

#include "platform/ui/UIView.h"

#include <string>

// A translucent white caption strip with a centred title: the caption of
// the category tiles and of the detail page's live and video tiles.
class FrostedGlassView : public UIView {
public:
    explicit FrostedGlassView(const CGRect& frame);

    const std::string& title() const { return m_title; }
    // Does not redraw by itself.
    void setTitle(std::string title) { m_title = std::move(title); }

    void drawRect(const CGRect& rect) override;

private:
    std::string m_title;
};
