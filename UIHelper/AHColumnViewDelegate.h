#pragma once

#include "platform/ui/UIScrollViewDelegate.h"

class AHColumnView;

class AHColumnViewDelegate : public UIScrollViewDelegate {
public:
    // The width of every page; asked on every layout pass.
    virtual double widthForColumn(AHColumnView& pager) = 0;
};
