#pragma once

#include "platform/ui/UIView.h"

// The ring of the load-more footer: a band between radii 13 and 14 around
// the middle, in "ffc100", that starts at the top of its own drawing and
// covers the fraction `percent` of the turn. The owner asks for the redraw.
class GoalBarLayer : public UIView {
public:
    explicit GoalBarLayer(const CGRect& frame);

    double percent() const { return m_percent; }
    void setPercent(double percent) { m_percent = percent; }

    void drawRect(const CGRect& rect) override;

private:
    double m_percent { 0 };
};
