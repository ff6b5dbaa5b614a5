#pragma once

#include "platform/ui/CGGeometry.h"

// The phone's screen: 375 x 667 points at scale 2 unless a test or the
// command line sets another size. Read by layout code and by the renderer,
// which draws at bounds x scale pixels.
class UIScreen {
public:
    static UIScreen& mainScreen();

    CGRect bounds() const { return m_bounds; }
    CGFloat scale() const { return m_scale; }
    CGFloat nativeScale() const { return m_scale; }
    // The bounds minus the 20-point status bar.
    CGRect applicationFrame() const;

    void setBounds(CGRect bounds) { m_bounds = bounds; }
    void setScale(CGFloat scale);
    // 0 (darkest) to 1 (full); values outside are held to that range.
    CGFloat brightness() const { return m_brightness; }
    void setBrightness(CGFloat brightness);
    // Back to 375 x 667 at scale 2 and full brightness.
    void reset();

private:
    UIScreen();

    CGRect m_bounds;
    CGFloat m_scale { 2 };
    CGFloat m_brightness { 1 };
};
