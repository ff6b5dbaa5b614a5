#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <functional>
#include <string>

class UILabel;
class UIView;

// What the column bars share: the hairline under a bar, the width a column
// name takes and the look of a name on the strip.
class ColumnBarItems {
public:
    static constexpr CGFloat kBarHeight = 35;
    static constexpr CGFloat kBarWidth = 320;
    static constexpr long kItemTagBase = 2000;
    // Room beside a selected name that scrolling brings into view.
    static constexpr CGFloat kSelectionMargin = 50;

    // 0.5 points on screens of scale 2 or more, else 1.
    static CGFloat hairlineThickness();
    // The hairline along the bottom of a bar of the standard width.
    static CGRect hairlineFrame();
    // The width of a name in the 15-point system font, within 200 points.
    static CGFloat nameWidth(const std::string& name, CGFloat barHeight);
    static UIColor normalNameColor();
    static UIColor selectedNameColor();
    // A centred, tappable name tagged 2000 + index.
    static void setUpNameLabel(UILabel& label, const std::string& name, long index, const CGRect& frame, std::function<void(UIView&)> tapped);
    // A label's frame widened on both sides by the selection margin.
    static CGRect widenedFrame(const CGRect& frame);
};
