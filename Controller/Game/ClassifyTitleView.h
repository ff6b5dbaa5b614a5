#pragma once

#include "platform/ui/UIView.h"

#include <string>

// The closed filter panel: one line with the current choice of every
// section behind a small mark.
class ClassifyTitleView : public UIView {
public:
    explicit ClassifyTitleView(const CGRect& frame);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);

    void drawRect(const CGRect& rect) override;

private:
    std::string m_title;
};
