#include "tools/orvik-artwork/UserCenterArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A back chevron in the bar's white, dimmer when pressed.
Painter backChevron(const UIColor& color)
{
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

void paintPerson(CGContext& c, CGFloat size, const UIColor& color)
{
    c.setFillColor(color);
    c.fillEllipseInRect(CGRectMake(size * 0.32, size * 0.12, size * 0.36, size * 0.36));
    c.beginPath();
    c.addArc(size / 2, size * 0.98, size * 0.4, kPi, 2 * kPi, 0);
    c.fillPath();
}

}

bool drawUserCenterPictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "zruc_navigation_bar_back_normal", CGSizeMake(26, 26), backChevron(kWhite));
    ok &= writePicture(folder, "zruc_navigation_bar_back_highlight", CGSizeMake(26, 26), backChevron(UIColor(1, 1, 1, 0.6)));
    ok &= writePicture(folder, "zruc_navigation_bar_back_selected", CGSizeMake(26, 26), backChevron(UIColor(1, 1, 1, 0.6)));
    ok &= writePicture(folder, "zruc_icon_username", CGSizeMake(24, 24), [](CGContext& c) { paintPerson(c, 24, kGrey); });
    ok &= writePicture(folder, "zruc_icon_input_password", CGSizeMake(24, 24), [](CGContext& c) {
        c.setStrokeColor(kGrey);
        c.setLineWidth(2);
        c.beginPath();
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
        c.moveToPoint(17, 17);
        c.addLineToPoint(33, 33);
        c.moveToPoint(33, 17);
        c.addLineToPoint(17, 33);
        c.strokePath();
    });
    ok &= writePicture(folder, "zruc_reload_auth_code", CGSizeMake(80, 44), [](CGContext&) {
        drawCentredText("换一张", CGRectMake(0, 13, 80, 18), UIFont::systemFontOfSize(13), kDeepOrange);
    });
    ok &= writePicture(folder, "zruc_user_head_image_default", CGSizeMake(60, 60), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(0, 0, 60, 60));
        paintPerson(c, 60, kWhite);
    });
    return ok;
}
