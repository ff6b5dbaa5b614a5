/*
 * Draws the pictures of the user's own area. Most shapes come from small factories that return a
 * Painter closed over its colour, mark or state and draw nothing themselves; drawMyAreaPictures
 * pairs each with a name and a size, and writePicture puts it to use. Shapes needed once are
 * lambdas in place. The factories use fixed coordinates, so the size given has to leave room for
 * them. Each result goes into ok with &=, so a failure does not keep later pictures from being
 * tried.
 */
#include "tools/orvik-artwork/MyAreaArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

namespace {

const UIColor kRed(0.96, 0.34, 0.25, 1);
const UIColor kInk(0.22, 0.22, 0.22, 1);

// The disc of 8 leaves a free point on each side of a 10-point picture.
Painter dot(const UIColor& color)
{
    return [color](CGContext& c) {
        c.setFillColor(color);
        c.fillEllipseInRect(CGRectMake(1, 1, 8, 8));
    };
}

// A round icon with a letter-like mark, for the entry rows.
Painter entryIcon(const UIColor& color, const std::string& mark)
{
    // The letter's box is the disc's own rectangle, so the mark stays centred on the disc if both
    // are changed together.
    return [color, mark](CGContext& c) {
        c.setFillColor(color);
        c.fillEllipseInRect(CGRectMake(2, 2, 26, 26));
        drawCentredText(mark, CGRectMake(2, 2, 26, 26), UIFont::boldSystemFontOfSize(13), kWhite);
    };
}

// A 24-point bar button: a rounded outline with a mark, and an optional red dot.
Painter barButton(const UIColor& color, const std::string& mark, bool redDot)
{
    // Captured by value because redDot is a parameter and gone once barButton returns, while the
    // painter runs later. The same holds for the flags of the chevron, toggle and play mark.
    return [color, mark, redDot](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(2, 2, 20, 20), 5, color, 2);
        drawCentredText(mark, CGRectMake(2, 2, 20, 20), UIFont::boldSystemFontOfSize(11), color);
        if (!redDot)
            return;
        // Drawn last, over the outline's corner. It spans x 17 to 24 and so ends at the right edge
        // of a 24-point picture, and it stays red whatever colour the button has.
        c.setFillColor(kRed);
        c.fillEllipseInRect(CGRectMake(17, 0, 7, 7));
    };
}

Painter chevron(const UIColor& color, bool pointsLeft)
{
    return [color, pointsLeft](CGContext& c) {
        c.setStrokeColor(color);
        c.setLineWidth(2);
        c.beginPath();
        // The two forms mirror each other about x 12, the middle of 24 points: the tip at 7
        // becomes 17 and the back at 15 becomes 9.
        CGFloat tip = pointsLeft ? 7 : 17;
        CGFloat back = pointsLeft ? 15 : 9;
        c.moveToPoint(back, 4);
        c.addLineToPoint(tip, 12);
        c.addLineToPoint(back, 20);
        c.strokePath();
    };
}

// A switch, its knob at the right when on.
Painter toggle(bool on)
{
    return [on](CGContext& c) {
        // The corner of 14 is half the track's height of 28, which makes both ends half circles.
        // The knob covers x 24 to 48 when on and 3 to 27 when off, and is painted after the track
        // so that it lies on top.
        fillRoundedRect(c, CGRectMake(1, 1, 50, 28), 14, on ? UIColor(0.30, 0.78, 0.40, 1) : kLightGrey);
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(on ? 24 : 3, 3, 24, 24));
    };
}

// A round play button; the replay form has a ring instead of a disc.
Painter playMark(bool replay)
{
    return [replay](CGContext& c) {
        // Both forms get this translucent disc, which keeps the white mark readable on a bright
        // picture; replay adds a ring on top of it. The triangle's corners stay within 6.8 points
        // of the centre (15, 15), inside the ring's inner edge at 8, so the two do not touch.
        c.setFillColor(UIColor(0, 0, 0, 0.45));
        c.fillEllipseInRect(CGRectMake(1, 1, 28, 28));
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        if (replay)
            c.strokeEllipseInRect(CGRectMake(6, 6, 18, 18));
        c.setFillColor(kWhite);
        c.beginPath();
        c.moveToPoint(12, 9);
        c.addLineToPoint(21, 15);
        c.addLineToPoint(12, 21);
        c.closePath();
        c.fillPath();
    };
}

Painter bubble(const UIColor& color)
{
    // Fills the whole 40 by 30 picture, with no margin around the bubble.
    return [color](CGContext& c) { fillRoundedRect(c, CGRectMake(0, 0, 40, 30), 8, color); };
}

} // namespace

bool drawMyAreaPictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "Center_NoRead", CGSizeMake(10, 10), dot(kRed));
    ok &= writePicture(folder, "Center_Read", CGSizeMake(10, 10), dot(kLightGrey));
    // The tip is at y 7, half of the height of 14, and the free point around the path gives the
    // 1.5-point line room.
    ok &= writePicture(folder, "Center_arrow", CGSizeMake(8, 14), [](CGContext& c) {
        c.setStrokeColor(kGrey);
        c.setLineWidth(1.5);
        c.beginPath();
        c.moveToPoint(1, 1);
        c.addLineToPoint(7, 7);
        c.addLineToPoint(1, 13);
        c.strokePath();
    });
    // These share one outline and differ in ink or mark; the pressed form of the complete button
    // is written further down, in a lighter orange.
    ok &= writePicture(folder, "nav_delete", CGSizeMake(24, 24), barButton(kInk, "删", false));
    ok &= writePicture(folder, "nav_delete_hl", CGSizeMake(24, 24), barButton(kDeepOrange, "删", false));
    ok &= writePicture(folder, "nav_complete", CGSizeMake(24, 24), barButton(kDeepOrange, "完", false));
    ok &= writePicture(folder, "push_center", CGSizeMake(30, 30), entryIcon(kRed, "信"));
    ok &= writePicture(folder, "subscribe_game", CGSizeMake(30, 30), entryIcon(kDeepOrange, "订"));
    ok &= writePicture(folder, "number_box", CGSizeMake(30, 30), entryIcon(UIColor(0.36, 0.62, 0.93, 1), "号"));
    ok &= writePicture(folder, "video_cache", CGSizeMake(30, 30), entryIcon(UIColor(0.42, 0.75, 0.45, 1), "缓"));
    ok &= writePicture(folder, "Information_favorite", CGSizeMake(30, 30), entryIcon(kOrange, "藏"));
    ok &= writePicture(folder, "play_history", CGSizeMake(30, 30), entryIcon(UIColor(0.6, 0.45, 0.85, 1), "史"));
    // Both circles reach past the picture on purpose of shape: the first spans x 200 to 400 and y
    // -60 to 140, so on 320 by 160 it shows as a curve in the top right corner, the second as one
    // at the bottom left. The deep orange field has to be filled first or it would hide them.
    ok &= writePicture(folder, "top_backgound", CGSizeMake(320, 160), [](CGContext& c) {
        c.setFillColor(kDeepOrange);
        c.fillRect(CGRectMake(0, 0, 320, 160));
        c.setFillColor(kOrange);
        c.fillEllipseInRect(CGRectMake(200, -60, 200, 200));
        c.fillEllipseInRect(CGRectMake(-60, 90, 140, 140));
    });
    ok &= writePicture(folder, "headPage_bottom", CGSizeMake(320, 101), [](CGContext& c) {
        c.setFillColor(UIColor(0.96, 0.96, 0.96, 1));
        c.fillRect(CGRectMake(0, 0, 320, 101));
    });
    ok &= writePicture(folder, "game_title_head_icon", CGSizeMake(7, 7), [](CGContext& c) {
        c.setFillColor(kDeepOrange);
        c.fillRect(CGRectMake(0, 0, 7, 7));
    });
    // Normal bar buttons are white and their Hi forms light grey. The feedback button comes in
    // four forms, as each of the two colours is drawn with and without the red dot.
    ok &= writePicture(folder, "setBtn", CGSizeMake(24, 24), barButton(kWhite, "设", false));
    ok &= writePicture(folder, "setBtnHi", CGSizeMake(24, 24), barButton(kLightGrey, "设", false));
    ok &= writePicture(folder, "feedBtn", CGSizeMake(24, 24), barButton(kWhite, "馈", false));
    ok &= writePicture(folder, "feedBtnHi", CGSizeMake(24, 24), barButton(kLightGrey, "馈", false));
    ok &= writePicture(folder, "feedBtn_red", CGSizeMake(24, 24), barButton(kWhite, "馈", true));
    ok &= writePicture(folder, "feedBtnHi_red", CGSizeMake(24, 24), barButton(kLightGrey, "馈", true));
    ok &= writePicture(folder, "icon_back_normal", CGSizeMake(24, 24), chevron(kWhite, true));
    ok &= writePicture(folder, "icon_back_pressed", CGSizeMake(24, 24), chevron(kLightGrey, true));
    // A corner of 8 on a height of 17 makes the ends almost half circles.
    ok &= writePicture(folder, "moreBtn", CGSizeMake(41, 19), [](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(1, 1, 39, 17), 8, kGrey, 1);
        drawCentredText("更多", CGRectMake(1, 1, 39, 17), UIFont::systemFontOfSize(10), kGrey);
    });
    // The light grey head and shoulders lie over the white disc. The shoulders run to y 66 on a
    // height of 64, so the picture's edge trims them.
    ok &= writePicture(folder, "portrait_logout", CGSizeMake(64, 64), [](CGContext& c) {
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(0, 0, 64, 64));
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(22, 12, 20, 20));
        c.fillEllipseInRect(CGRectMake(12, 36, 40, 30));
    });
    ok &= writePicture(folder, "nickname_edit", CGSizeMake(16, 16), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(1.5);
        c.beginPath();
        c.moveToPoint(3, 13);
        c.addLineToPoint(13, 3);
        c.strokePath();
    });
    ok &= writePicture(folder, "help_icon", CGSizeMake(24, 24), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(1.5);
        c.strokeEllipseInRect(CGRectMake(2, 2, 20, 20));
        drawCentredText("?", CGRectMake(2, 2, 20, 20), UIFont::boldSystemFontOfSize(12), kWhite);
    });
    // Unlike the square placeholders this one has rounded corners, so nothing is painted in the
    // four corner areas.
    ok &= writePicture(folder, "placeholder-feature-corner", CGSizeMake(62, 62), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 62, 62), 8, kLightGrey);
    });
    ok &= writePicture(folder, "sendFail", CGSizeMake(16, 16), [](CGContext& c) {
        c.setFillColor(kRed);
        c.fillEllipseInRect(CGRectMake(0, 0, 16, 16));
        drawCentredText("!", CGRectMake(0, 0, 16, 16), UIFont::boldSystemFontOfSize(11), kWhite);
    });
    ok &= writePicture(folder, "feedBackU", CGSizeMake(40, 30), bubble(kWhite));
    ok &= writePicture(folder, "feedBackMe", CGSizeMake(40, 30), bubble(UIColor(0.36, 0.62, 0.93, 1)));
    // The 52 by 30 size leaves one point around the toggle's track of 50 by 28.
    ok &= writePicture(folder, "switch_open", CGSizeMake(52, 30), toggle(true));
    ok &= writePicture(folder, "switch_close", CGSizeMake(52, 30), toggle(false));
    // Within each pair the mark is the same and just the disc's colour tells the two states apart,
    // light grey standing for the unbound one.
    ok &= writePicture(folder, "sine_binding", CGSizeMake(32, 32), entryIcon(kRed, "微"));
    ok &= writePicture(folder, "sina_unbinding", CGSizeMake(32, 32), entryIcon(kLightGrey, "微"));
    ok &= writePicture(folder, "qqzoneBind", CGSizeMake(32, 32), entryIcon(kOrange, "Q"));
    ok &= writePicture(folder, "qqzoneUnbind", CGSizeMake(32, 32), entryIcon(kLightGrey, "Q"));
    ok &= writePicture(folder, "nav_complete_hl", CGSizeMake(24, 24), barButton(kOrange, "完", false));
    ok &= writePicture(folder, "history-play", CGSizeMake(30, 30), playMark(false));
    ok &= writePicture(folder, "history-replay", CGSizeMake(30, 30), playMark(true));
    // The 9-point letters are sized to fit two characters, about 18 points, into the 30-point tag.
    ok &= writePicture(folder, "chaoqing_icon", CGSizeMake(30, 15), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 30, 15), 3, kRed);
        drawCentredText("超清", CGRectMake(0, 0, 30, 15), UIFont::boldSystemFontOfSize(9), kWhite);
    });
    ok &= writePicture(folder, "placeholder-mid", CGSizeMake(149, 92), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 149, 92));
    });
    return ok;
}
