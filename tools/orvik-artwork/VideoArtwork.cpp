/*
 * Paints the pictures of the video player, the download screen, the video lists' grid items and
 * the personal-centre button. Small factory functions take a colour, and where needed a state, and
 * return a painter; drawVideoPictures passes these, or lambdas written in place, to writePicture
 * with a name and a size. Coordinates are points with y growing downward, and most player buttons
 * share a 30-point square. Later shapes cover earlier ones, so the order of calls inside a painter
 * matters. Each result is folded into `ok` with &=, so a failure is remembered while the remaining
 * pictures are still tried.
 */
#include "tools/orvik-artwork/VideoArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <array>

namespace {

const UIColor kYellow(1.0, 0.843, 0.267, 1); // ffd744
// White at 60 percent, used for the pressed state of the play, pause and both lock buttons,
// whatever their normal colour.
const UIColor kPressed(1, 1, 1, 0.6);

// Leaves the context's fill colour set to `color`. Some painters below rely on that for the
// rectangle they fill next.
void triangle(CGContext& c, CGPoint a, CGPoint b, CGPoint d, const UIColor& color)
{
    c.setFillColor(color);
    c.beginPath();
    c.moveToPoint(a.x, a.y);
    c.addLineToPoint(b.x, b.y);
    c.addLineToPoint(d.x, d.y);
    c.closePath();
    c.fillPath();
}

Painter play(const UIColor& color)
{
    // The colour is captured by value because the painter is returned from the function whose
    // parameter it was.
    return [color](CGContext& c) { triangle(c, { 10, 7 }, { 23, 15 }, { 10, 23 }, color); };
}

Painter pause(const UIColor& color)
{
    return [color](CGContext& c) {
        c.setFillColor(color);
        c.fillRect(CGRectMake(9, 8, 4, 14));
        c.fillRect(CGRectMake(17, 8, 4, 14));
    };
}

// Open and closed locks share the body and most of the shackle; only the right leg depends on
// `locked`.
Painter padlock(const UIColor& color, bool locked)
{
    return [color, locked](CGContext& c) {
        fillRoundedRect(c, CGRectMake(8, 14, 14, 10), 2, color);
        c.setStrokeColor(color);
        c.setLineWidth(2);
        c.beginPath();
        c.moveToPoint(11, 14);
        c.addLineToPoint(11, 10);
        // From pi to 0 with increasing angle the arc passes over the top, from (11, 10) to (19,
        // 10). Its start is the end of the left leg, so the two join without an extra line.
        c.addArc(15, 10, 4, 3.14159265, 0, 0);
        // Closed, the right leg comes down to the body at y 14; open, the shackle ends 4 points
        // above it.
        if (locked)
            c.addLineToPoint(19, 14);
        c.strokePath();
    };
}

Painter star(const UIColor& color)
{
    return [color](CGContext& c) {
        c.setFillColor(color);
        c.beginPath();
        // Outer and inner corners alternate, beginning with the top tip at (15, 6) and going
        // clockwise.
        const CGPoint points[] = { { 15, 6 }, { 17.5, 12 }, { 24, 12.5 }, { 19, 17 }, { 20.5, 23.5 }, { 15, 20 }, { 9.5, 23.5 }, { 11, 17 }, { 6, 12.5 },
            { 12.5, 12 } };
        c.moveToPoint(points[0].x, points[0].y);
        // The loop visits the first point again, which adds only a line of no length to the place
        // the path already stands.
        for (const auto& point : points)
            c.addLineToPoint(point.x, point.y);
        c.closePath();
        c.fillPath();
    };
}

// The personal-centre button: a head over shoulders, with a red dot while
// messages wait unread.
Painter person(const UIColor& color, bool unread)
{
    return [color, unread](CGContext& c) {
        c.setFillColor(color);
        c.fillEllipseInRect(CGRectMake(8, 3, 8, 8));
        c.beginPath();
        // The shoulders are the upper half of a circle around (12, 22), reaching up to y 14 and
        // leaving 3 points below the head.
        c.addArc(12, 22, 8, 3.14159265, 0, 0);
        c.closePath();
        c.fillPath();
        // Drawn last, in the top right corner, so that the dot lies over the figure.
        if (unread) {
            c.setFillColor(UIColor(0.93, 0.2, 0.2, 1));
            c.fillEllipseInRect(CGRectMake(17, 1, 6, 6));
        }
    };
}

// The download screen's two-button header: its frame, with the chosen half
// filled.
Painter segment(bool left)
{
    return [left](CGContext& c) {
        const UIColor frame(0.459, 0.475, 0.514, 1); // 757983
        // Three fills stack up: the whole frame, a white area one point smaller on each side that
        // leaves a 1-point border, then the chosen half.
        fillRoundedRect(c, CGRectMake(0, 0, 280, 30), 4, frame);
        fillRoundedRect(c, CGRectMake(1, 1, 278, 28), 3, kWhite);
        // The inside is 278 points wide, so a half is 139: the left one covers 1 to 140, the right
        // one 140 to 279.
        fillRoundedRect(c, CGRectMake(left ? 1 : 140, 1, 139, 28), 3, frame);
    };
}

} // namespace

bool drawVideoPictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "segment_left", CGSizeMake(280, 30), segment(true));
    ok &= writePicture(folder, "segment_right", CGSizeMake(280, 30), segment(false));
    CGSize button = CGSizeMake(30, 30);
    ok &= writePicture(folder, "video_play_btn_normal", button, play(kWhite));
    ok &= writePicture(folder, "video_play_btn_highligt", button, play(kPressed));
    ok &= writePicture(folder, "video_pause_btn_normal", button, pause(kWhite));
    ok &= writePicture(folder, "video_pause_btn_highligt", button, pause(kPressed));
    ok &= writePicture(folder, "video_lock_btn_normal", button, padlock(kYellow, true));
    ok &= writePicture(folder, "video_lock_btn_highligt", button, padlock(kPressed, true));
    ok &= writePicture(folder, "video_unlock_btn_normal", button, padlock(kWhite, false));
    ok &= writePicture(folder, "video_unlock_btn_highligt", button, padlock(kPressed, false));
    ok &= writePicture(folder, "video_favorite_btn", button, star(kWhite));
    ok &= writePicture(folder, "video_favorite_stored_btn", button, star(kYellow));
    ok &= writePicture(folder, "video_download_btn", button, [](CGContext& c) {
        c.setFillColor(kWhite);
        // The shaft ends at y 16, one point inside the arrowhead that starts at 15, so no gap
        // shows between them. The last rectangle is the tray underneath.
        c.fillRect(CGRectMake(13, 6, 4, 10));
        triangle(c, { 8, 15 }, { 22, 15 }, { 15, 22 }, kWhite);
        c.fillRect(CGRectMake(7, 23, 16, 2));
    });
    ok &= writePicture(folder, "video_zoom_btn", button, [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        // Each entry holds a corner and the directions from it towards the middle. The first one,
        // 7, 7, 1, 1, draws (7, 13), (7, 7), (13, 7); the signs mirror that bracket into the other
        // three corners.
        for (const auto& [x, y, dx, dy] : { std::array<CGFloat, 4> { 7, 7, 1, 1 }, { 23, 7, -1, 1 }, { 7, 23, 1, -1 }, { 23, 23, -1, -1 } }) {
            c.beginPath();
            c.moveToPoint(x, y + 6 * dy);
            c.addLineToPoint(x, y);
            c.addLineToPoint(x + 6 * dx, y);
            c.strokePath();
        }
    });
    ok &= writePicture(folder, "video_back_btn", button, [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(2.5);
        c.beginPath();
        c.moveToPoint(18, 7);
        c.addLineToPoint(10, 15);
        c.addLineToPoint(18, 23);
        c.strokePath();
    });
    ok &= writePicture(folder, "video_replay_btn", CGSizeMake(60, 60), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(3);
        c.beginPath();
        // The arc sweeps 5.4 of about 6.28 radians, clockwise, and leaves a gap at the top. It
        // starts near (35.8, 15.1), which lies inside the arrowhead drawn next, so the head hides
        // the line's end.
        c.addArc(30, 30, 16, -1.2, 4.2, 0);
        c.strokePath();
        triangle(c, { 36, 8 }, { 44, 17 }, { 32, 19 }, kWhite);
    });
    ok &= writePicture(folder, "video_next_btn", CGSizeMake(60, 60), [](CGContext& c) {
        triangle(c, { 18, 16 }, { 36, 30 }, { 18, 44 }, kWhite);
        // No fill colour is set here: the bar takes the white that triangle() left in the context.
        c.fillRect(CGRectMake(38, 16, 4, 28));
    });
    ok &= writePicture(folder, "video_forward", button, [](CGContext& c) {
        triangle(c, { 5, 7 }, { 15, 15 }, { 5, 23 }, kWhite);
        triangle(c, { 15, 7 }, { 25, 15 }, { 15, 23 }, kWhite);
    });
    // Mirror image of video_forward: each x becomes 30 - x, so 5 turns into 25 and 15 stays.
    ok &= writePicture(folder, "video_backward", button, [](CGContext& c) {
        triangle(c, { 25, 7 }, { 15, 15 }, { 25, 23 }, kWhite);
        triangle(c, { 15, 7 }, { 5, 15 }, { 15, 23 }, kWhite);
    });
    // The download screen: a cell's state, the edit buttons, the cover
    // placeholder.
    CGSize badge = CGSizeMake(36, 36);
    // The dark, half-transparent disc behind the four state badges. It has to be called first in
    // each painter, or it would dim the mark.
    auto disc = [](CGContext& c) {
        c.setFillColor(UIColor(0, 0, 0, 0.5));
        c.fillEllipseInRect(CGRectMake(1, 1, 34, 34));
    };
    ok &= writePicture(folder, "dl-pause", badge, [&](CGContext& c) {
        disc(c);
        c.setFillColor(kWhite);
        c.fillRect(CGRectMake(12, 10, 4, 16));
        c.fillRect(CGRectMake(20, 10, 4, 16));
    });
    ok &= writePicture(folder, "dl-wait", badge, [&](CGContext& c) {
        disc(c);
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        c.strokeEllipseInRect(CGRectMake(9, 9, 18, 18));
        // Clock hands from the middle at (18, 18): one up to y 12, one to the lower right.
        c.beginPath();
        c.moveToPoint(18, 12);
        c.addLineToPoint(18, 18);
        c.addLineToPoint(22, 20);
        c.strokePath();
    });
    ok &= writePicture(folder, "history-play", badge, [&](CGContext& c) {
        disc(c);
        triangle(c, { 14, 10 }, { 26, 18 }, { 14, 26 }, kWhite);
    });
    // Same shape as history-play; only the yellow triangle tells them apart.
    ok &= writePicture(folder, "history-replay", badge, [&](CGContext& c) {
        disc(c);
        triangle(c, { 14, 10 }, { 26, 18 }, { 14, 26 }, kYellow);
    });
    // Returns a painter for the given colour, which the inner lambda copies because it outlives
    // the call to `bin`; `tick` works the same way.
    auto bin = [](const UIColor& color) {
        return [color](CGContext& c) {
            c.setFillColor(color);
            c.fillRect(CGRectMake(5, 5, 14, 2));
            c.fillRect(CGRectMake(10, 3, 4, 2));
            fillRoundedRect(c, CGRectMake(6, 8, 12, 13), 2, color);
        };
    };
    auto tick = [](const UIColor& color) {
        return [color](CGContext& c) {
            c.setStrokeColor(color);
            c.setLineWidth(2.5);
            c.beginPath();
            c.moveToPoint(4, 12);
            c.addLineToPoint(10, 18);
            c.addLineToPoint(20, 6);
            c.strokePath();
        };
    };
    ok &= writePicture(folder, "nav_delete", CGSizeMake(24, 24), bin(kGrey));
    ok &= writePicture(folder, "nav_delete_hl", CGSizeMake(24, 24), bin(kDeepOrange));
    ok &= writePicture(folder, "nav_complete", CGSizeMake(24, 24), tick(kGrey));
    ok &= writePicture(folder, "nav_complete_hl", CGSizeMake(24, 24), tick(kDeepOrange));
    ok &= writePicture(folder, "placeholder-mid", CGSizeMake(146, 82), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 146, 82));
        // The play mark is 24 points high and centred on y 41, half the picture's height.
        triangle(c, { 63, 29 }, { 85, 41 }, { 63, 53 }, kWhite);
    });
    // The grid item of the video lists: its tag background, the count
    // icons and the marks of an institution's room, a live room and an ad.
    ok &= writePicture(folder, "liverBackground", CGSizeMake(40, 16), [](CGContext& c) { fillRoundedRect(c, CGRectMake(0, 0, 40, 16), 3, UIColor(0, 0, 0, 0.5)); });
    ok &= writePicture(folder, "guankanrenshu", CGSizeMake(12, 12), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(1.2);
        // An outlined ellipse and a filled dot, both centred on (6, 6), make an eye.
        c.strokeEllipseInRect(CGRectMake(1, 3, 10, 6));
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(4.5, 4.5, 3, 3));
    });
    ok &= writePicture(folder, "liver", CGSizeMake(12, 12), [](CGContext& c) {
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(3.5, 1, 5, 5));
        c.fillEllipseInRect(CGRectMake(1.5, 6.5, 9, 7));
    });
    ok &= writePicture(folder, "live_jigou", CGSizeMake(30, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 30, 14), 2, kDeepOrange);
        drawCentredText("机构", CGRectMake(0, 0.5, 30, 13), UIFont::systemFontOfSize(9), kWhite);
    });
    ok &= writePicture(folder, "live_playing", CGSizeMake(34, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 34, 14), 2, UIColor(0.9, 0.2, 0.2, 1));
        drawCentredText("直播中", CGRectMake(0, 0.5, 34, 13), UIFont::systemFontOfSize(8), kWhite);
    });
    ok &= writePicture(folder, "live_list_ad", CGSizeMake(25, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 25, 14), 2, UIColor(0, 0, 0, 0.4));
        drawCentredText("广告", CGRectMake(0, 0.5, 25, 13), UIFont::systemFontOfSize(9), kWhite);
    });
    ok &= writePicture(folder, "video_slider_icon", CGSizeMake(16, 16), [](CGContext& c) {
        c.setFillColor(kYellow);
        c.fillEllipseInRect(CGRectMake(1, 1, 14, 14));
        // The white core covers the middle of the yellow disc, leaving a yellow ring 4 points
        // wide.
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(5, 5, 6, 6));
    });
    const UIColor grey(0.36, 0.36, 0.36, 1);
    // The pressed form keeps the grey and halves its alpha.
    const UIColor pressedGrey(0.36, 0.36, 0.36, 0.5);
    CGSize personSize = CGSizeMake(24, 24);
    ok &= writePicture(folder, "my_icon_normal", personSize, person(grey, false));
    ok &= writePicture(folder, "my_icon_down", personSize, person(pressedGrey, false));
    ok &= writePicture(folder, "my_icon_normal_red", personSize, person(grey, true));
    ok &= writePicture(folder, "my_icon_down_red", personSize, person(pressedGrey, true));
    // Drawn with the same arguments as my_icon_normal and my_icon_down, so the pictures match
    // under both names.
    ok &= writePicture(folder, "nav_personal", personSize, person(grey, false));
    ok &= writePicture(folder, "nav_personal_hl", personSize, person(pressedGrey, false));
    // The video tab's title switch: the small arrow under the chosen title.
    ok &= writePicture(folder, "Arrow_News", CGSizeMake(10, 5), [](CGContext& c) { triangle(c, { 0, 5 }, { 5, 0 }, { 10, 5 }, kYellow); });
    return ok;
}
