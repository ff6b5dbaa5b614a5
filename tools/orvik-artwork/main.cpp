// Draws the widget kit's bundle pictures (pull and loading frames, state
// page pictures, grid item backgrounds, alert parts, page dots, the back
// button of the navigation bar) into a
// folder as "name@2x.png" files. The pictures are simple on purpose: shapes
// in the app's colours, small enough to keep in the repository.
//
//     orvik-artwork resources/images

#include "platform/ui/CGContext.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kScale = 2;

const UIColor kOrange(1.0, 0.757, 0.0, 1);    // ffc100
const UIColor kDeepOrange(1.0, 0.576, 0.031, 1); // ff9308
const UIColor kGrey(0.69, 0.69, 0.69, 1);
const UIColor kLightGrey(0.88, 0.88, 0.88, 1);
const UIColor kWhite(1, 1, 1, 1);

using Painter = std::function<void(CGContext&)>;

bool writePicture(const std::string& folder, const std::string& name, CGSize size, const Painter& paint)
{
    UIGraphicsBeginImageContextWithOptions(size, false, kScale);
    paint(*UIGraphicsGetCurrentContext());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    std::string path = folder + "/" + name + "@2x.png";
    if (!image || !ImageEncoder::writePNG(*image->CGImage(), path)) {
        std::fprintf(stderr, "orvik-artwork: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void fillRoundedRect(CGContext& context, const CGRect& rect, CGFloat radius, const UIColor& color)
{
    context.setFillColor(color);
    context.beginPath();
    context.addRoundedRect(rect, radius);
    context.fillPath();
}

void strokeRoundedRect(CGContext& context, const CGRect& rect, CGFloat radius, const UIColor& color, CGFloat width)
{
    context.setStrokeColor(color);
    context.setLineWidth(width);
    context.beginPath();
    context.addRoundedRect(CGRectInset(rect, width / 2, width / 2), radius);
    context.strokePath();
}

// A round face that grows with the pull: `fraction` 0 to 1.
void paintPullFrame(CGContext& context, double fraction)
{
    CGFloat radius = 8 + 22 * fraction;
    CGPoint middle { 60, 50 };
    context.setFillColor(kOrange);
    context.fillEllipseInRect(CGRectMake(middle.x - radius, middle.y - radius, radius * 2, radius * 2));
    context.setFillColor(kWhite);
    CGFloat eye = std::max(1.5, radius / 7);
    context.fillEllipseInRect(CGRectMake(middle.x - radius / 2.5 - eye, middle.y - radius / 4 - eye, eye * 2, eye * 2));
    context.fillEllipseInRect(CGRectMake(middle.x + radius / 2.5 - eye, middle.y - radius / 4 - eye, eye * 2, eye * 2));
}

// The same face at full size with a ring of dots, one of them bright, turning.
void paintLoadingFrame(CGContext& context, int step, int steps)
{
    paintPullFrame(context, 1);
    CGPoint middle { 60, 50 };
    for (int dot = 0; dot < steps; ++dot) {
        double angle = 2 * kPi * dot / steps - kPi / 2;
        CGPoint at { middle.x + 38 * std::cos(angle), middle.y + 38 * std::sin(angle) };
        context.setFillColor(dot == step ? kDeepOrange : kLightGrey);
        context.fillEllipseInRect(CGRectMake(at.x - 3, at.y - 3, 6, 6));
    }
}

// A game pad with three dots below it, the bright dot moving along.
void paintLoadStateFrame(CGContext& context, int step)
{
    fillRoundedRect(context, CGRectMake(11, 12, 60, 30), 15, kGrey);
    context.setFillColor(kWhite);
    context.fillRect(CGRectMake(22, 25, 12, 4));
    context.fillRect(CGRectMake(26, 21, 4, 12));
    context.fillEllipseInRect(CGRectMake(52, 20, 6, 6));
    context.fillEllipseInRect(CGRectMake(58, 27, 6, 6));
    for (int dot = 0; dot < 3; ++dot) {
        context.setFillColor(dot == step % 3 ? kOrange : kLightGrey);
        CGFloat y = dot == step % 3 ? 52 : 56;
        context.fillEllipseInRect(CGRectMake(27 + dot * 11, y, 7, 7));
    }
}

void paintEmptyOrFail(CGContext& context)
{
    context.setStrokeColor(kGrey);
    context.setLineWidth(3);
    context.strokeEllipseInRect(CGRectMake(17, 5, 48, 48));
    context.setFillColor(kGrey);
    context.fillEllipseInRect(CGRectMake(31, 20, 5, 5));
    context.fillEllipseInRect(CGRectMake(46, 20, 5, 5));
    context.beginPath();
    context.addArc(41, 42, 9, kPi * 1.15, kPi * 1.85, 0);
    context.strokePath();
    context.fillRect(CGRectMake(21, 64, 40, 3));
}

bool drawPullAndLoading(const std::string& folder)
{
    CGSize size { 120, 90 };
    bool ok = true;
    for (int frame = 1; frame <= 10; ++frame)
        ok &= writePicture(folder, "pull_" + std::to_string(frame), size, [&](CGContext& c) { paintPullFrame(c, frame / 10.0); });
    for (int frame = 1; frame <= 8; ++frame)
        ok &= writePicture(folder, "loading_" + std::to_string(frame), size, [&](CGContext& c) { paintLoadingFrame(c, frame - 1, 8); });
    ok &= writePicture(folder, "loose", size, [](CGContext& c) { paintPullFrame(c, 0.6); });
    return ok;
}

bool drawStatePictures(const std::string& folder)
{
    CGSize size { 82, 74 };
    bool ok = true;
    for (int frame = 1; frame <= 9; ++frame)
        ok &= writePicture(folder, "loadState" + std::to_string(frame), size, [&](CGContext& c) { paintLoadStateFrame(c, frame - 1); });
    ok &= writePicture(folder, "emptyOrFailState", size, paintEmptyOrFail);
    return ok;
}

bool drawGridItems(const std::string& folder)
{
    CGRect item = CGRectMake(0, 0, 61, 31);
    bool ok = true;
    ok &= writePicture(folder, "item_bg", item.size, [&](CGContext& c) {
        fillRoundedRect(c, item, 4, kWhite);
        strokeRoundedRect(c, item, 4, kLightGrey, 1);
    });
    ok &= writePicture(folder, "item_bg_hl", item.size, [&](CGContext& c) {
        fillRoundedRect(c, item, 4, UIColor(1.0, 0.95, 0.8, 1));
        strokeRoundedRect(c, item, 4, kOrange, 1);
    });
    ok &= writePicture(folder, "item_disable_bg", item.size, [&](CGContext& c) {
        fillRoundedRect(c, item, 4, UIColor(0.94, 0.94, 0.94, 1));
        strokeRoundedRect(c, item, 4, kLightGrey, 1);
    });
    ok &= writePicture(folder, "item_placeholder", CGSizeMake(60, 30), [](CGContext& c) {
        c.setLineDash(0, { 3, 2 });
        strokeRoundedRect(c, CGRectMake(0, 0, 60, 30), 4, kGrey, 1);
    });
    ok &= writePicture(folder, "column_mark", CGSizeMake(20, 24), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 20, 24), 5, UIColor(1.0, 0.89, 0.7, 1));
    });
    return ok;
}

bool drawAlertParts(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "alert_background", CGSizeMake(40, 40), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 40, 40), 8, UIColor(0.98, 0.97, 0.95, 1));
    });
    ok &= writePicture(folder, "alert_seperate_line", CGSizeMake(10, 1), [](CGContext& c) {
        c.setFillColor(UIColor(0.85, 0.82, 0.78, 1));
        c.fillRect(CGRectMake(0, 0, 10, 1));
    });
    // Drawn at about the size the dialog gives its buttons, which stretch
    // their background pictures.
    CGRect buttonRect = CGRectMake(0, 0, 104, 32);
    auto button = [&](const std::string& name, const UIColor& fill, const UIColor& edge) {
        return writePicture(folder, name, buttonRect.size, [&](CGContext& c) {
            fillRoundedRect(c, buttonRect, 5, fill);
            strokeRoundedRect(c, buttonRect, 5, edge, 1);
        });
    };
    ok &= button("alert_normal", kWhite, UIColor(0.94, 0.44, 0.28, 1));
    ok &= button("alert_update_normal", kWhite, UIColor(0.36, 0.78, 0.16, 1));
    ok &= button("alert_delete_normal", kWhite, UIColor(1.0, 0.19, 0.11, 1));
    ok &= button("alert_highlighted", UIColor(1.0, 0.93, 0.82, 1), UIColor(1.0, 0.65, 0.11, 1));
    return ok;
}

bool drawSmallPictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "game_home_dot_h", CGSizeMake(7, 7), [](CGContext& c) {
        c.setFillColor(kOrange);
        c.fillEllipseInRect(CGRectMake(0, 0, 7, 7));
    });
    ok &= writePicture(folder, "game_home_dot_n", CGSizeMake(7, 7), [](CGContext& c) {
        c.setFillColor(UIColor(1, 1, 1, 0.8));
        c.fillEllipseInRect(CGRectMake(0, 0, 7, 7));
    });
    ok &= writePicture(folder, "placeholder-news", CGSizeMake(80, 60), [](CGContext& c) {
        c.setFillColor(UIColor(0.93, 0.93, 0.93, 1));
        c.fillRect(CGRectMake(0, 0, 80, 60));
        c.setFillColor(kLightGrey);
        c.beginPath();
        c.moveToPoint(18, 44);
        c.addLineToPoint(34, 24);
        c.addLineToPoint(46, 36);
        c.addLineToPoint(54, 28);
        c.addLineToPoint(64, 44);
        c.closePath();
        c.fillPath();
    });
    return ok;
}

// A chevron pointing back, plain and pressed.
bool drawBackButton(const std::string& folder)
{
    auto chevron = [](const UIColor& color) {
        return [color](CGContext& c) {
            c.setStrokeColor(color);
            c.setLineWidth(2.5);
            c.beginPath();
            c.moveToPoint(15, 3);
            c.addLineToPoint(6, 12);
            c.addLineToPoint(15, 21);
            c.strokePath();
        };
    };
    return writePicture(folder, "nav_back", CGSizeMake(24, 24), chevron(UIColor(0.28, 0.26, 0.24, 1)))
        && writePicture(folder, "nav_back_hl", CGSizeMake(24, 24), chevron(kDeepOrange));
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvik-artwork OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    bool ok = drawPullAndLoading(folder) && drawStatePictures(folder) && drawGridItems(folder) && drawAlertParts(folder)
        && drawSmallPictures(folder) && drawBackButton(folder);
    return ok ? 0 : 1;
}
