/*
 * Draws the progress ring as a filled shape between two arcs, and nothing at zero or below.
 */
#include "UIHelper/GoalBarLayer.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

#include <numbers>

GoalBarLayer::GoalBarLayer(const CGRect& frame)
    : UIView(frame)
{
    setOpaque(false);
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(false);
}

void GoalBarLayer::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || m_percent <= 0)
        return;
    constexpr double quarter = std::numbers::pi / 2;
    CGPoint centre { bounds().size.width / 2, bounds().size.height / 2 };
    double angle = m_percent * 2 * std::numbers::pi;
    context->setFillColor(*colorWithHexString("ffc100"));
    context->setLineWidth(1);
    context->setLineCap(CGLineCap::Round);
    context->setShouldAntialias(true);
    context->beginPath();
    // Angle 0 points right, so a quarter turn is subtracted to start at the top: a percent of 0.25
    // runs from -pi/2 to 0. The outer arc runs back the other way, so the two enclose a band.
    context->addArc(centre.x, centre.y, 13, -quarter, angle - quarter, 0);
    context->addArc(centre.x, centre.y, 14, angle - quarter, -quarter, 1);
    context->addLineToPoint(centre.x, centre.y - 13);
    context->fillPath();
}
