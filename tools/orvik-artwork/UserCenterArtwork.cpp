/*
 * Paints the user centre's pictures into the given folder, one writePicture call each, with shapes
 * laid out in points and y growing downward. Pictures that come in a normal and a pressed form
 * share a function that returns a painter for a colour; the rest are painted by lambdas on the
 * spot. Results gather in `ok` with &=, so every picture is tried and a single failure still makes
 * the whole call return false.
 */
#include "tools/orvik-artwork/UserCenterArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A back chevron in the bar's white, dimmer when pressed.
Painter backChevron(const UIColor& color)
{
    // The colour is copied into the painter, which is returned and must not depend on a reference
    // to the caller's argument.
    return [color](CGContext& c) {
        c.setStrokeColor(color);
        c.setLineWidth(2.5);
        c.beginPath();
        c.moveToPoint(16, 4);
        c.addLineToPoint(7, 13);
        c.addLineToPoint(16, 22);
        c.strokePath();
    };
}

// Everything scales with `size`. At 24 the head ends at y 11.5 and the shoulders, a half circle of
// radius 9.6 around y 23.5, begin at 13.9.
void paintPerson(CGContext& c, CGFloat size, const UIColor& color)
{
    c.setFillColor(color);
    c.fillEllipseInRect(CGRectMake(size * 0.32, size * 0.12, size * 0.36, size * 0.36));
    c.beginPath();
    c.addArc(size / 2, size * 0.98, size * 0.4, kPi, 2 * kPi, 0);
    c.fillPath();
}

// A round platform badge with its initial, dimmer when pressed.
Painter platformBadge(const UIColor& color, const char* initial)
{
    // Only the pointer `initial` is copied, so its text must outlive the painter; the string
    // literals passed below do.
    return [color, initial](CGContext& c) {
        c.setFillColor(color);
        c.fillEllipseInRect(CGRectMake(0, 0, 44, 44));
        drawCentredText(initial, CGRectMake(0, 11, 44, 22), UIFont::boldSystemFontOfSize(18), kWhite);
    };
}

const UIColor kWeiboRed(0.9, 0.16, 0.16, 1);
const UIColor kWeChatGreen(0.16, 0.73, 0.29, 1);

}

bool drawUserCenterPictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "zruc_navigation_bar_back_normal", CGSizeMake(26, 26), backChevron(kWhite));
    // Highlight and selected are the same drawing, white at 60 percent.
    ok &= writePicture(folder, "zruc_navigation_bar_back_highlight", CGSizeMake(26, 26), backChevron(UIColor(1, 1, 1, 0.6)));
    ok &= writePicture(folder, "zruc_navigation_bar_back_selected", CGSizeMake(26, 26), backChevron(UIColor(1, 1, 1, 0.6)));
    ok &= writePicture(folder, "zruc_icon_username", CGSizeMake(24, 24), [](CGContext& c) { paintPerson(c, 24, kGrey); });
    ok &= writePicture(folder, "zruc_icon_input_password", CGSizeMake(24, 24), [](CGContext& c) {
        c.setStrokeColor(kGrey);
        c.setLineWidth(2);
        c.beginPath();
        // The shackle is the upper half of a circle whose ends lie at y 10, exactly where the body
        // begins.
        c.addArc(12, 10, 5, kPi, 2 * kPi, 0);
        c.strokePath();
        fillRoundedRect(c, CGRectMake(4, 10, 16, 12), 2, kGrey);
    });
    ok &= writePicture(folder, "zruc_icon_indicator_success", CGSizeMake(50, 50), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(3);
        c.strokeEllipseInRect(CGRectMake(3, 3, 44, 44));
        c.beginPath();
        c.moveToPoint(14, 26);
        c.addLineToPoint(22, 34);
        c.addLineToPoint(36, 17);
        c.strokePath();
    });
    ok &= writePicture(folder, "zruc_icon_indicator_error", CGSizeMake(50, 50), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(3);
        c.strokeEllipseInRect(CGRectMake(3, 3, 44, 44));
        c.beginPath();
        // Two subpaths, so the strokes of the cross aren't joined to each other.
        c.moveToPoint(17, 17);
        c.addLineToPoint(33, 33);
        c.moveToPoint(33, 17);
        c.addLineToPoint(17, 33);
        c.strokePath();
    });
    // drawCentredText takes no context, so the painter leaves its parameter unnamed.
    ok &= writePicture(folder, "zruc_reload_auth_code", CGSizeMake(80, 44), [](CGContext&) {
        drawCentredText("换一张", CGRectMake(0, 13, 80, 18), UIFont::systemFontOfSize(13), kDeepOrange);
    });
    ok &= writePicture(folder, "zruc_user_head_image_default", CGSizeMake(60, 60), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(0, 0, 60, 60));
        paintPerson(c, 60, kWhite);
    });
    ok &= writePicture(folder, "zruc_user_camera", CGSizeMake(60, 60), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(0, 0, 60, 60));
        fillRoundedRect(c, CGRectMake(14, 20, 32, 22), 3, kWhite);
        fillRoundedRect(c, CGRectMake(24, 16, 12, 6), 2, kWhite);
        // The lens is painted last, in the disc's own grey, and so looks like a hole in the white
        // body.
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(23, 24, 14, 14));
    });
    ok &= writePicture(folder, "zruc_user_icon_mobile", CGSizeMake(24, 24), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(7, 2, 10, 20), 2, kGrey);
        c.setFillColor(kWhite);
        // White over the grey case makes the screen; it has to come second.
        c.fillRect(CGRectMake(9, 5, 6, 12));
    });
    ok &= writePicture(folder, "zruc_user_icon_email", CGSizeMake(24, 24), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(2, 6, 20, 13), 2, kGrey);
        c.setStrokeColor(kWhite);
        c.setLineWidth(1.5);
        c.beginPath();
        c.moveToPoint(3, 7);
        c.addLineToPoint(12, 14);
        c.addLineToPoint(21, 7);
        c.strokePath();
    });
    ok &= writePicture(folder, "zruc_icon_weibo", CGSizeMake(44, 44), platformBadge(kWeiboRed, "微"));
    // The pressed badges repeat the channels of kWeiboRed and kWeChatGreen with alpha 0.6, so a
    // change to either constant has to be made here too.
    ok &= writePicture(folder, "zruc_icon_weibo_highlight", CGSizeMake(44, 44), platformBadge(UIColor(0.9, 0.16, 0.16, 0.6), "微"));
    ok &= writePicture(folder, "zruc_icon_weixin", CGSizeMake(44, 44), platformBadge(kWeChatGreen, "信"));
    ok &= writePicture(folder, "zruc_icon_weixin_highlight", CGSizeMake(44, 44), platformBadge(UIColor(0.16, 0.73, 0.29, 0.6), "信"));
    return ok;
}
