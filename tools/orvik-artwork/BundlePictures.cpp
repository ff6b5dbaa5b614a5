/*
 * Draws the app's bundled pictures in code and writes them through writePicture. The paint
 * functions put a glyph into a given context and rectangle, the write functions add a canvas size
 * and a file name, and the draw functions list the names, sizes and colours of one area of the
 * app. Groups chained with && stop at their first failed file, while those that gather results in
 * ok go on with the rest. Coordinates are points, with y growing downwards, so an angle of minus
 * 90 degrees points up.
 */
#include "tools/orvik-artwork/BundlePictures.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
const UIColor kInk(0.28, 0.26, 0.24, 1);
const UIColor kDarkGrey(0.45, 0.45, 0.45, 1);
// Also painted over the game pad to cut out its details, so a change here alters the background
// and the cut-outs together.
const UIColor kPlaceholder(0.94, 0.94, 0.94, 1);
const UIColor kPaleOrange(1.0, 0.93, 0.80, 1);
const UIColor kGreen(0.32, 0.79, 0.57, 1);       // 52c991
const UIColor kDeepGreen(0.22, 0.64, 0.45, 1);
const UIColor kPaleGreen(0.86, 0.96, 0.91, 1);
const UIColor kRed(0.94, 0.38, 0.22, 1);         // f06239
// Fills the pressed face of the button that is outlined in kRed at rest, as kPaleGreen does for
// the daily download button outlined in kGreen.
const UIColor kPaleRed(1.0, 0.91, 0.88, 1);
const UIColor kPressedOrange(0.90, 0.50, 0.02, 1);
const UIColor kBlue(0.25, 0.55, 0.85, 1);
// Black at 45 percent, so the picture under a play mark still shows through the disc.
const UIColor kShade(0, 0, 0, 0.45);

CGRect bounds(CGSize size)
{
    return CGRectMake(0, 0, size.width, size.height);
}

// A stretchable button face: filled, or outlined on white.
bool writeButtonFace(const std::string& folder, const std::string& name, CGSize size, const UIColor& color, bool filled)
{
    return writePicture(folder, name, size, [=](CGContext& c) {
        // Half a point is one pixel at scale 2, so the face keeps a clear rim of one pixel. A 50
        // by 20 canvas carries a face of 49 by 19.
        CGRect face = CGRectInset(bounds(size), 0.5, 0.5);
        // The cap of half the height takes effect only on canvases lower than 8 points. The faces
        // written here are 20, 26 or 36 points high and all get a radius of 4.
        CGFloat radius = std::min<CGFloat>(4, size.height / 2);
        if (filled) {
            fillRoundedRect(c, face, radius, color);
            return;
        }
        // White goes down before the outline, so the inside of the button is opaque. With the
        // stroke alone, whatever lies behind the button would show through.
        fillRoundedRect(c, face, radius, kWhite);
        strokeRoundedRect(c, face, radius, color, 1);
    });
}

// A rounded tag with a word on it.
bool writeTag(const std::string& folder, const std::string& name, CGSize size, const std::string& word, const UIColor& color)
{
    return writePicture(folder, name, size, [=](CGContext& c) {
        fillRoundedRect(c, bounds(size), 3, color);
        // Text starts at the top of its rectangle, so the 12 percent offset is what lowers the
        // word on the tag. A tag 14 points high starts its word at 1.68 with a font of 8.68
        // points. The rectangle keeps the full height and runs past the lower edge, which leaves
        // the line enough room.
        drawCentredText(word, CGRectMake(0, size.height * 0.12, size.width, size.height), UIFont::systemFontOfSize(size.height * 0.62), kWhite);
    });
}

// A light field with a game pad in its middle: what an image view shows
// before its picture arrives.
bool writePlaceholder(const std::string& folder, const std::string& name, CGSize size)
{
    // Sizes are given in points, and the file has twice as many pixels: placeholder_640_166 is
    // asked for as 320 by 83.
    return writePicture(folder, name, size, [=](CGContext& c) {
        c.setFillColor(kPlaceholder);
        c.fillRect(bounds(size));
        // The pad is sized by the shorter side, so it fits wide and tall fields alike. On 320 by
        // 160 it is 64 wide and 32 high and starts at 128, 64. The corner radius of a quarter of
        // the width is half the height, which makes the ends fully round.
        CGFloat pad = std::min(size.width, size.height) * 0.4;
        CGRect body = CGRectMake((size.width - pad) / 2, (size.height - pad / 2) / 2, pad, pad / 2);
        fillRoundedRect(c, body, pad / 4, kLightGrey);
        c.setFillColor(kPlaceholder);
        // The button and the cross reuse the background colour and so look like holes in the body.
        // They have to be painted after it.
        c.fillEllipseInRect(CGRectMake(body.origin.x + pad * 0.62, body.origin.y + pad * 0.14, pad * 0.1, pad * 0.1));
        // The two bars of the cross share one centre, at 27 percent of pad across and 25 percent
        // down from the body's corner. Move one and the other has to follow.
        c.fillRect(CGRectMake(body.origin.x + pad * 0.16, body.origin.y + pad * 0.22, pad * 0.22, pad * 0.06));
        c.fillRect(CGRectMake(body.origin.x + pad * 0.24, body.origin.y + pad * 0.14, pad * 0.06, pad * 0.22));
    });
}

// Walks ten corners in steps of 36 degrees, starting straight up, with outer and inner corners in
// turn. The inner ones lie at 45 percent of the radius, so a star of radius 12 has them 5.4 from
// its centre. It sets no colour of its own: the caller sets the fill colour first.
void paintStar(CGContext& c, CGPoint centre, CGFloat radius)
{
    c.beginPath();
    for (int point = 0; point < 10; ++point) {
        CGFloat r = point % 2 == 0 ? radius : radius * 0.45;
        double angle = -kPi / 2 + point * kPi / 5;
        CGFloat x = centre.x + r * std::cos(angle);
        CGFloat y = centre.y + r * std::sin(angle);
        if (point == 0)
            c.moveToPoint(x, y);
        else
            c.addLineToPoint(x, y);
    }
    c.closePath();
    c.fillPath();
}

// The point passed as centre is not the middle of the width: the flat side lies 0.35 of size to
// its left and the tip 0.55 to its right, because a triangle's weight sits towards its flat side.
// With size 9 at 10.5, 12 it spans 7.35 to 15.45 across and 7.5 to 16.5 down.
void paintPlayTriangle(CGContext& c, CGPoint centre, CGFloat size, const UIColor& color)
{
    c.setFillColor(color);
    c.beginPath();
    c.moveToPoint(centre.x - size * 0.35, centre.y - size * 0.5);
    c.addLineToPoint(centre.x + size * 0.55, centre.y);
    c.addLineToPoint(centre.x - size * 0.35, centre.y + size * 0.5);
    c.closePath();
    c.fillPath();
}

// A play disc: a shaded circle, a white ring and a triangle.
bool writePlayMark(const std::string& folder, const std::string& name, CGFloat side, const UIColor& disc)
{
    return writePicture(folder, name, CGSizeMake(side, side), [=](CGContext& c) {
        c.setFillColor(disc);
        c.fillEllipseInRect(CGRectMake(1, 1, side - 2, side - 2));
        c.setStrokeColor(kWhite);
        // The ring's path runs 1.5 points inside the canvas and its width grows with the side. At
        // 40 points the line is 2 wide and reaches to 0.5 from the edge. Above 60 points half the
        // line would be wider than 1.5 and the canvas would cut it.
        c.setLineWidth(std::max<CGFloat>(1, side / 20));
        c.strokeEllipseInRect(CGRectMake(1.5, 1.5, side - 3, side - 3));
        // The extra 4 percent moves the triangle a little to the right of the disc's middle. A
        // mark of side 30 gets its centre at 16.2 and a size of 10.8.
        paintPlayTriangle(c, CGPointMake(side / 2 + side * 0.04, side / 2), side * 0.36, kWhite);
    });
}

// An arrow down onto a tray.
void paintDownload(CGContext& c, const CGRect& r, const UIColor& color)
{
    CGFloat w = r.size.width;
    CGFloat h = r.size.height;
    c.setStrokeColor(color);
    // The lower limit keeps small icons readable: at 10 points a ninth would be 1.11, so 1.2 is
    // used, while the 30 point tile glyph gets 3.33.
    c.setLineWidth(std::max<CGFloat>(1.2, w / 9));
    c.setLineCap(CGLineCap::Round);
    c.setLineJoin(CGLineJoin::Round);
    c.beginPath();
    // Shaft, head and tray are three open subpaths of one path, stroked together. The head's tip
    // lies at 67 percent, just below the shaft's end at 65, so the shaft's round cap disappears in
    // the head.
    c.moveToPoint(r.origin.x + w / 2, r.origin.y + h * 0.1);
    c.addLineToPoint(r.origin.x + w / 2, r.origin.y + h * 0.65);
    c.moveToPoint(r.origin.x + w * 0.25, r.origin.y + h * 0.42);
    c.addLineToPoint(r.origin.x + w / 2, r.origin.y + h * 0.67);
    c.addLineToPoint(r.origin.x + w * 0.75, r.origin.y + h * 0.42);
    c.moveToPoint(r.origin.x + w * 0.1, r.origin.y + h * 0.9);
    c.addLineToPoint(r.origin.x + w * 0.9, r.origin.y + h * 0.9);
    c.strokePath();
}

// An open book.
void paintBook(CGContext& c, const CGRect& r, const UIColor& color)
{
    CGFloat w = r.size.width;
    CGFloat h = r.size.height;
    CGFloat x = r.origin.x;
    CGFloat y = r.origin.y;
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1.2, w / 12));
    c.setLineJoin(CGLineJoin::Round);
    c.beginPath();
    // The outline starts at the top of the spine, goes round the left page and returns up the
    // right one. The spine's ends lie a tenth of the height lower than the outer corners, at 25
    // against 15 percent and 92 against 82, which makes the pages slope towards the middle.
    c.moveToPoint(x + w / 2, y + h * 0.25);
    c.addLineToPoint(x + w * 0.08, y + h * 0.15);
    c.addLineToPoint(x + w * 0.08, y + h * 0.82);
    c.addLineToPoint(x + w / 2, y + h * 0.92);
    c.addLineToPoint(x + w * 0.92, y + h * 0.82);
    c.addLineToPoint(x + w * 0.92, y + h * 0.15);
    c.closePath();
    // The spine is a subpath of its own, since the closed outline passes through its two ends but
    // does not join them.
    c.moveToPoint(x + w / 2, y + h * 0.25);
    c.addLineToPoint(x + w / 2, y + h * 0.92);
    c.strokePath();
}

// A gift box with its bow.
void paintGiftBox(CGContext& c, const CGRect& r, const UIColor& color, const UIColor& ribbon)
{
    CGFloat w = r.size.width;
    CGFloat h = r.size.height;
    CGFloat x = r.origin.x;
    CGFloat y = r.origin.y;
    c.setFillColor(color);
    // Body and lid meet at 45 percent of the height, and the lid stands out by a tenth of the
    // width on both sides.
    c.fillRect(CGRectMake(x + w * 0.1, y + h * 0.45, w * 0.8, h * 0.5));
    c.fillRect(CGRectMake(x, y + h * 0.28, w, h * 0.17));
    c.setFillColor(ribbon);
    // Runs from 28 to 95 percent, the top of the lid to the bottom of the body, and has to come
    // after both to lie over them.
    c.fillRect(CGRectMake(x + w * 0.44, y + h * 0.28, w * 0.12, h * 0.67));
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1, w / 14));
    // The two loops of the bow take the box's colour, not the ribbon's, and mirror one another
    // about the middle, leaving 8 percent of the width between them.
    c.strokeEllipseInRect(CGRectMake(x + w * 0.22, y + h * 0.04, w * 0.24, h * 0.22));
    c.strokeEllipseInRect(CGRectMake(x + w * 0.54, y + h * 0.04, w * 0.24, h * 0.22));
}

// The end of the gift box's list, as wide and high as its row: a small
// box between two lines.
void paintGiftBoxListEnd(CGContext& c)
{
    // Laid out for the 300 by 35 canvas of giftBox_image, with fixed numbers that do not scale.
    // The lines span 20 to 130 and 170 to 280, the box 137 to 163, so there are 7 points of space
    // on both sides of the box. The lines lie at 17 to 18, the middle of the height.
    c.setFillColor(kLightGrey);
    c.fillRect(CGRectMake(20, 17, 110, 1));
    c.fillRect(CGRectMake(170, 17, 110, 1));
    paintGiftBox(c, CGRectMake(137, 3, 26, 28), kLightGrey, kWhite);
}

// A clock face.
void paintClock(CGContext& c, const CGRect& r, const UIColor& color)
{
    CGFloat w = r.size.width;
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1, w / 10));
    // The inset has to exceed half the line width, or the ring would leave the rectangle. At a
    // width of 10 it is 0.8 against half a line of 0.5.
    c.strokeEllipseInRect(CGRectInset(r, w * 0.08, w * 0.08));
    c.beginPath();
    // Both hands are one open line, from twelve o'clock to the centre and on towards four. The
    // heights are measured by the width, so r is expected to be square, as it is in the calls
    // here.
    c.moveToPoint(r.origin.x + w / 2, r.origin.y + w * 0.25);
    c.addLineToPoint(r.origin.x + w / 2, r.origin.y + w / 2);
    c.addLineToPoint(r.origin.x + w * 0.7, r.origin.y + w * 0.62);
    c.strokePath();
}

// A chevron pointing left (or right, mirrored).
void paintChevron(CGContext& c, const CGRect& r, const UIColor& color, bool right)
{
    CGFloat w = r.size.width;
    CGFloat h = r.size.height;
    // The right-hand values are the left-hand ones taken from 1, with the tip at 0.32 or 0.68 and
    // the tail at 0.64 or 0.36. In a 25 point square the left chevron has its tip at 8 and its
    // tail at 16, the right one at 17 and 9.
    CGFloat tip = right ? r.origin.x + w * 0.68 : r.origin.x + w * 0.32;
    CGFloat tail = right ? r.origin.x + w * 0.36 : r.origin.x + w * 0.64;
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1.5, w / 11));
    c.setLineCap(CGLineCap::Round);
    c.setLineJoin(CGLineJoin::Round);
    c.beginPath();
    c.moveToPoint(tail, r.origin.y + h * 0.18);
    c.addLineToPoint(tip, r.origin.y + h / 2);
    c.addLineToPoint(tail, r.origin.y + h * 0.82);
    c.strokePath();
}

// A circular arrow, the web page's reload.
void paintReload(CGContext& c, const CGRect& r, const UIColor& color)
{
    CGFloat w = r.size.width;
    CGPoint centre { r.origin.x + w / 2, r.origin.y + r.size.height / 2 };
    CGFloat radius = w * 0.32;
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1.5, w / 11));
    c.setLineCap(CGLineCap::Round);
    c.beginPath();
    // The arc runs from minus 60 to 261 degrees with growing angles, which is clockwise when y
    // grows downwards. It covers 321 degrees and leaves a gap of 39 just left of and over the top.
    c.addArc(centre.x, centre.y, radius, -kPi / 3, kPi * 1.45, 0);
    c.strokePath();
    // Despite its name, this is the point where the arc starts. The arrow head is built around it,
    // so the angle here and the first angle of addArc must change together.
    CGPoint end { centre.x + radius * std::cos(-kPi / 3), centre.y + radius * std::sin(-kPi / 3) };
    c.setFillColor(color);
    c.beginPath();
    c.moveToPoint(end.x + w * 0.14, end.y - w * 0.1);
    c.addLineToPoint(end.x + w * 0.02, end.y + w * 0.14);
    c.addLineToPoint(end.x - w * 0.14, end.y - w * 0.06);
    c.closePath();
    c.fillPath();
}

// A cross.
void paintCross(CGContext& c, const CGRect& r, const UIColor& color)
{
    // In a 25 point square the inset is 7 on each side, so the strokes run between 7 and 18. The
    // round caps reach a little further and still stay inside.
    CGRect inner = CGRectInset(r, r.size.width * 0.28, r.size.height * 0.28);
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1.5, r.size.width / 11));
    c.setLineCap(CGLineCap::Round);
    c.beginPath();
    c.moveToPoint(CGRectGetMinX(inner), CGRectGetMinY(inner));
    c.addLineToPoint(CGRectGetMaxX(inner), CGRectGetMaxY(inner));
    c.moveToPoint(CGRectGetMaxX(inner), CGRectGetMinY(inner));
    c.addLineToPoint(CGRectGetMinX(inner), CGRectGetMaxY(inner));
    c.strokePath();
}

// A heart.
void paintHeart(CGContext& c, const CGRect& r, const UIColor& color, bool filled)
{
    CGFloat w = r.size.width;
    CGFloat h = r.size.height;
    CGFloat x = r.origin.x;
    CGFloat y = r.origin.y;
    c.beginPath();
    c.moveToPoint(x + w / 2, y + h * 0.88);
    // From the bottom tip up the left side to the notch at 28 percent of the height, then back
    // down the right side with mirrored control points. Some of those points lie outside the
    // rectangle, but the curves stay within it: the left lobe comes no closer than about 14
    // percent of the width to the edge.
    c.addCurveToPoint(x - w * 0.1, y + h * 0.45, x + w * 0.15, y - h * 0.05, x + w / 2, y + h * 0.28);
    c.addCurveToPoint(x + w * 0.85, y - h * 0.05, x + w * 1.1, y + h * 0.45, x + w / 2, y + h * 0.88);
    c.closePath();
    // The same path serves both looks. Filling uses the path up, so the filled heart returns
    // before the stroke's settings and call.
    if (filled) {
        c.setFillColor(color);
        c.fillPath();
        return;
    }
    c.setStrokeColor(color);
    c.setLineWidth(std::max<CGFloat>(1.2, w / 12));
    c.strokePath();
}

// A bell, for the notices.
void paintBell(CGContext& c, const CGRect& r, const UIColor& color)
{
    CGFloat w = r.size.width;
    CGFloat h = r.size.height;
    CGFloat x = r.origin.x;
    CGFloat y = r.origin.y;
    c.setFillColor(color);
    c.beginPath();
    // The left curve rises from the rim to the crown and the right one mirrors it down again.
    // closePath draws the straight rim at 75 percent.
    c.moveToPoint(x + w * 0.15, y + h * 0.75);
    c.addCurveToPoint(x + w * 0.3, y + h * 0.55, x + w * 0.2, y + h * 0.12, x + w / 2, y + h * 0.12);
    c.addCurveToPoint(x + w * 0.8, y + h * 0.12, x + w * 0.7, y + h * 0.55, x + w * 0.85, y + h * 0.75);
    c.closePath();
    c.fillPath();
    // The clapper starts at 78 percent, leaving a thin gap under the rim, so the two stay apart
    // although they share one colour.
    c.fillEllipseInRect(CGRectMake(x + w * 0.4, y + h * 0.78, w * 0.2, h * 0.16));
}

// The navigation bar's buttons.
bool drawBarButtons(const std::string& folder)
{
    CGSize size { 24, 24 };
    // Makes a painter that is run later. The colour and the flag are copied into it, since the
    // parameter dot no longer exists when writePicture calls the painter.
    auto appShelf = [](const UIColor& color, bool dot) {
        return [color, dot](CGContext& c) {
            for (int row = 0; row < 2; ++row) {
                // Tiles of 8 at offsets 3 and 13 leave 2 points between them and 3 around them on
                // the 24 point canvas.
                for (int column = 0; column < 2; ++column)
                    fillRoundedRect(c, CGRectMake(3 + column * 10, 3 + row * 10, 8, 8), 2, color);
            }
            if (!dot)
                return;
            // The dot comes last, as it overlaps the upper right tile: it covers 17 to 24 across
            // and 0 to 7 down, the tile 13 to 21 and 3 to 11.
            c.setFillColor(kRed);
            c.fillEllipseInRect(CGRectMake(17, 0, 7, 7));
        };
    };
    auto share = [](const UIColor& color) {
        return [color](CGContext& c) {
            c.setStrokeColor(color);
            c.setLineWidth(2);
            c.beginPath();
            // Drawn for the 32 by 32 canvas of the share buttons, not for size. With discs of
            // radius 3.5 the mark spans 7.5 to 24.5 across and 5.5 to 26.5 down, centred both
            // ways.
            c.moveToPoint(21, 9);
            c.addLineToPoint(11, 16);
            c.addLineToPoint(21, 23);
            c.strokePath();
            c.setFillColor(color);
            // The discs sit on the same three points as the line and hide its ends and its bend.
            // The points are repeated here by hand, so they must be moved in both places.
            for (CGPoint at : { CGPoint { 21, 9 }, CGPoint { 11, 16 }, CGPoint { 21, 23 } })
                c.fillEllipseInRect(CGRectMake(at.x - 3.5, at.y - 3.5, 7, 7));
        };
    };
    return writePicture(folder, "appRecom", size, appShelf(kInk, false))
        && writePicture(folder, "appRecomPress", size, appShelf(kDeepOrange, false))
        && writePicture(folder, "icon_push_red", size, appShelf(kInk, true))
        && writePicture(folder, "icon_push_red_press", size, appShelf(kDeepOrange, true))
        && writePicture(folder, "game_common_share", CGSizeMake(32, 32), share(kInk))
        && writePicture(folder, "game_common_share_selected", CGSizeMake(32, 32), share(kDeepOrange))
        && writePicture(folder, "orvikqgplay", CGSizeMake(100, 24), [](CGContext& c) {
               fillRoundedRect(c, CGRectMake(0, 2, 20, 20), 5, kOrange);
               paintPlayTriangle(c, CGPointMake(10.5, 12), 9, kWhite);
               drawCentredText("orvik 游戏", CGRectMake(22, 1, 78, 22), UIFont::boldSystemFontOfSize(15), kDeepOrange);
           })
        && writePicture(folder, "ios7_navbar_bg", CGSizeMake(320, 64), [](CGContext& c) {
               c.setFillColor(UIColor(0.98, 0.98, 0.98, 1));
               c.fillRect(CGRectMake(0, 0, 320, 64));
               c.setFillColor(kLightGrey);
               // A line one pixel high at scale 2, placed at 63.5 so that it is the last row of
               // the bar's 64 points.
               c.fillRect(CGRectMake(0, 63.5, 320, 0.5));
           });
}

// The web page's toolbar: back, forward, reload and stop.
bool drawWebToolbar(const std::string& folder)
{
    CGSize size { 25, 25 };
    // One entry yields two files, the plain picture and the highlighted one. paint takes the
    // colour as an argument so that both come from the same shape.
    struct Glyph {
        const char* name;
        std::function<void(CGContext&, const UIColor&)> paint;
    };
    const Glyph glyphs[] = {
        { "webview_back", [](CGContext& c, const UIColor& color) { paintChevron(c, CGRectMake(0, 0, 25, 25), color, false); } },
        { "webview_forward", [](CGContext& c, const UIColor& color) { paintChevron(c, CGRectMake(0, 0, 25, 25), color, true); } },
        { "webview_refresh", [](CGContext& c, const UIColor& color) { paintReload(c, CGRectMake(0, 0, 25, 25), color); } },
        { "webview_stop", [](CGContext& c, const UIColor& color) { paintCross(c, CGRectMake(0, 0, 25, 25), color); } },
    };
    bool ok = true;
    for (const Glyph& glyph : glyphs) {
        // The call stands on the right of &=, so it runs even when an earlier file has failed, and
        // the failure still shows in ok. Capturing by reference is enough here, because
        // writePicture runs the painter before it returns.
        ok &= writePicture(folder, glyph.name, size, [&](CGContext& c) { glyph.paint(c, kDarkGrey); });
        ok &= writePicture(folder, std::string(glyph.name) + "_highlighted", size, [&](CGContext& c) { glyph.paint(c, kDeepOrange); });
    }
    return ok;
}

// The front page: back-to-top, the rows' buttons and separators, the play
// marks, the clock of a news row and the placeholders of its banners.
bool drawFrontPagePictures(const std::string& folder)
{
    auto upArrow = [](const UIColor& disc) {
        return [disc](CGContext& c) {
            c.setFillColor(disc);
            c.fillEllipseInRect(CGRectMake(1, 1, 38, 38));
            c.setStrokeColor(kWhite);
            c.setLineWidth(2.5);
            c.setLineCap(CGLineCap::Round);
            c.setLineJoin(CGLineJoin::Round);
            c.beginPath();
            // Head and shaft both touch 20, 14, the tip. The arrow spans 13 to 27 across, centred
            // on the disc's middle at 20.
            c.moveToPoint(13, 21);
            c.addLineToPoint(20, 14);
            c.addLineToPoint(27, 21);
            c.moveToPoint(20, 14);
            c.addLineToPoint(20, 28);
            c.strokePath();
        };
    };
    auto topButton = [](const UIColor& fill) {
        return [fill](CGContext& c) {
            fillRoundedRect(c, CGRectMake(0, 0, 50, 30), 4, fill);
            drawCentredText("置顶", CGRectMake(0, 7, 50, 18), UIFont::systemFontOfSize(13), kWhite);
        };
    };
    return writePicture(folder, "backHead", CGSizeMake(40, 40), upArrow(UIColor(0, 0, 0, 0.4)))
        && writePicture(folder, "btn_top", CGSizeMake(50, 30), topButton(kOrange))
        && writePicture(folder, "btn_top_press", CGSizeMake(50, 30), topButton(kDeepOrange))
        && writePicture(folder, "downBtn_icon", CGSizeMake(10, 10), [](CGContext& c) { paintDownload(c, CGRectMake(0, 0, 10, 10), kWhite); })
        && writePicture(folder, "subscribeBtn_icon", CGSizeMake(10, 10), [](CGContext& c) {
               c.setFillColor(kWhite);
               // Two bars of 2 by 8 cross at 5, 5, the middle of the 10 point canvas, and form a
               // plus.
               c.fillRect(CGRectMake(4, 1, 2, 8));
               c.fillRect(CGRectMake(1, 4, 8, 2));
           })
        && writeButtonFace(folder, "downBtn_normal", CGSizeMake(50, 20), kGreen, true)
        && writeButtonFace(folder, "downBtn_pressed", CGSizeMake(50, 20), kDeepGreen, true)
        && writeButtonFace(folder, "subscribeBtn_normal", CGSizeMake(50, 20), UIColor(1.0, 0.69, 0.03, 1), true)
        && writeButtonFace(folder, "subscribeBtn_pressed", CGSizeMake(50, 20), kPressedOrange, true)
        && writePlayMark(folder, "news_play_button", 30, kShade)
        && writePlayMark(folder, "news_play_button_height", 30, UIColor(1.0, 0.58, 0.03, 0.85))
        && writePlayMark(folder, "video_play_mark", 40, kShade)
        && writePicture(folder, "news_time", CGSizeMake(10, 10), [](CGContext& c) { paintClock(c, CGRectMake(0, 0, 10, 10), kGrey); })
        && writePicture(folder, "header_dian", CGSizeMake(6, 6), [](CGContext& c) {
               c.setFillColor(kDeepOrange);
               c.fillEllipseInRect(CGRectMake(0, 0, 6, 6));
           })
        && writePicture(folder, "line_news_today.jpg", CGSizeMake(320, 1), [](CGContext& c) {
               // The .jpg ending of the name selects a JPEG, which has no transparency. That costs
               // nothing here, since an opaque colour covers the whole canvas.
               c.setFillColor(UIColor(0.91, 0.91, 0.91, 1));
               c.fillRect(CGRectMake(0, 0, 320, 1));
           })
        && writePicture(folder, "line_top.jpg", CGSizeMake(4, 14), [](CGContext& c) {
               c.setFillColor(kDeepOrange);
               c.fillRect(CGRectMake(0, 0, 4, 14));
           })
        && writePlaceholder(folder, "placeholder_640_166", CGSizeMake(320, 83))
        && writePlaceholder(folder, "placeholder_640_250", CGSizeMake(320, 125))
        && writePlaceholder(folder, "i32_icon_head_placeholder", CGSizeMake(32, 32))
        && writePlaceholder(folder, "strategy_def_icon", CGSizeMake(50, 50));
}

// A round entry icon of the game home: a coloured disc with a glyph.
bool writeEntryIcon(const std::string& folder, const std::string& name, const UIColor& disc, const std::function<void(CGContext&)>& glyph)
{
    return writePicture(folder, name, CGSizeMake(44, 44), [&](CGContext& c) {
        c.setFillColor(disc);
        c.fillEllipseInRect(CGRectMake(0, 0, 44, 44));
        // The glyph draws in the canvas's own coordinates, with 22, 22 as the middle, and finds
        // the disc's colour still set as the fill. It has to set its own colour, or it would
        // vanish into the disc.
        glyph(c);
    });
}

// A tile of the game ranking's head: a glyph over a coloured card.
bool writeRankTile(const std::string& folder, const std::string& name, const UIColor& color, const std::function<void(CGContext&)>& glyph)
{
    CGSize size { 70, 70 };
    return writePicture(folder, name, size, [&](CGContext& c) {
        // The painters made by pressed lay a shade of the same 70 points and radius 10 over this
        // card. Size and radius have to agree in both places, or the shade would show outside the
        // corners or leave them light.
        fillRoundedRect(c, bounds(size), 10, color);
        glyph(c);
    });
}

bool drawGameHomePictures(const std::string& folder)
{
    auto starGlyph = [](CGContext& c) {
        c.setFillColor(kWhite);
        // A star reaches its full radius upwards but only about 0.81 of it downwards. With the
        // centre at 23 instead of 22 it spans 11 to about 32.7, which puts it in the middle of the
        // 44 point disc.
        paintStar(c, CGPointMake(22, 23), 12);
    };
    auto crownGlyph = [](CGContext& c) {
        c.setFillColor(kWhite);
        c.beginPath();
        // The points mirror one another about x 22: 11 and 33, 9 and 35, 16 and 28. The middle tip
        // at 12 rises 3 points above the outer ones.
        c.moveToPoint(11, 30);
        c.addLineToPoint(9, 15);
        c.addLineToPoint(16, 21);
        c.addLineToPoint(22, 12);
        c.addLineToPoint(28, 21);
        c.addLineToPoint(35, 15);
        c.addLineToPoint(33, 30);
        c.closePath();
        c.fillPath();
    };
    auto gridGlyph = [](CGContext& c) {
        for (int row = 0; row < 2; ++row) {
            // The tiles cover 12 to 21 and 23 to 32, leaving 12 points on all sides of the 44
            // point canvas.
            for (int column = 0; column < 2; ++column)
                fillRoundedRect(c, CGRectMake(12 + column * 11, 12 + row * 11, 9, 9), 2, kWhite);
        }
    };
    auto calendarGlyph = [](CGContext& c) {
        // An outlined sheet, then a solid head over its top 5 points, two rings that stick out 3
        // points above it, and one day marked below. The rings at 16 to 18 and 26 to 28 lie evenly
        // about the middle.
        strokeRoundedRect(c, CGRectMake(11, 13, 22, 19), 3, kWhite, 2);
        c.setFillColor(kWhite);
        c.fillRect(CGRectMake(11, 13, 22, 5));
        c.fillRect(CGRectMake(16, 10, 2, 5));
        c.fillRect(CGRectMake(26, 10, 2, 5));
        c.fillRect(CGRectMake(16, 22, 4, 4));
    };
    auto tileDownload = [](CGContext& c) { paintDownload(c, CGRectMake(20, 18, 30, 30), kWhite); };
    auto tileStar = [](CGContext& c) {
        c.setFillColor(kWhite);
        paintStar(c, CGPointMake(35, 35), 17);
    };
    auto tileNew = [](CGContext&) {
        // The context parameter stays unnamed because text goes to the current context, which
        // writePicture has set to the same canvas.
        drawCentredText("NEW", CGRectMake(0, 24, 70, 24), UIFont::boldSystemFontOfSize(18), kWhite);
    };
    auto tileHeart = [](CGContext& c) { paintHeart(c, CGRectMake(18, 18, 34, 34), kWhite, true); };
    const UIColor darker(0, 0, 0, 0.18);
    // Wraps a tile's glyph for the pressed state. writeRankTile has painted the card by then, so
    // the shade drawn after the glyph darkens card and glyph alike. glyph and darker are copied,
    // because the argument is a temporary made from the lambda passed in.
    auto pressed = [&](const std::function<void(CGContext&)>& glyph) {
        return [glyph, darker](CGContext& c) {
            glyph(c);
            fillRoundedRect(c, CGRectMake(0, 0, 70, 70), 10, darker);
        };
    };
    return writeEntryIcon(folder, "game_home_new_icon", kOrange, starGlyph)
        && writeEntryIcon(folder, "game_home_top_icon", kRed, crownGlyph)
        && writeEntryIcon(folder, "game_home_type_icon", kBlue, gridGlyph)
        && writeEntryIcon(folder, "game_home_need_icon", kGreen, calendarGlyph)
        && writeRankTile(folder, "game_height_download_normal", kGreen, tileDownload)
        && writeRankTile(folder, "game_height_download_pressed", kGreen, pressed(tileDownload))
        && writeRankTile(folder, "game_height_score_normal", kOrange, tileStar)
        && writeRankTile(folder, "game_height_score_pressed", kOrange, pressed(tileStar))
        && writeRankTile(folder, "new_upstup_normal", kBlue, tileNew)
        && writeRankTile(folder, "new_upstup_pressed", kBlue, pressed(tileNew))
        && writeRankTile(folder, "newgame_recommend_normal", kRed, tileHeart)
        && writeRankTile(folder, "newgame_recommend_pressed", kRed, pressed(tileHeart))
        && writePicture(folder, "game_home_cell_gtype_icon", CGSizeMake(8, 9), [](CGContext& c) {
               // Four squares of 3.5 with gaps of 1 fill the 8 points of width exactly: 0 to 3.5
               // and 4.5 to 8. The extra 0.5 centres them in the height of 9.
               for (int row = 0; row < 2; ++row) {
                   for (int column = 0; column < 2; ++column)
                       fillRoundedRect(c, CGRectMake(column * 4.5, 0.5 + row * 4.5, 3.5, 3.5), 0.8, kGrey);
               }
           })
        && writePicture(folder, "game_home_cell_gsize_icon", CGSizeMake(8, 9), [](CGContext& c) {
               // A grey sheet with two white lines across it. The lines are painted, not cut out,
               // so they stay white on a coloured row.
               fillRoundedRect(c, CGRectMake(0.5, 0.5, 7, 8), 1.2, kGrey);
               c.setFillColor(kWhite);
               c.fillRect(CGRectMake(2, 3, 4, 1));
               c.fillRect(CGRectMake(2, 5, 4, 1));
           })
        && writePicture(folder, "game_home_cell_text_background", CGSizeMake(40, 16), [](CGContext& c) {
               c.setFillColor(UIColor(0, 0, 0, 0.5));
               c.fillRect(CGRectMake(0, 0, 40, 16));
           })
        && writePicture(folder, "game_home_title_dot", CGSizeMake(4, 14), [](CGContext& c) { fillRoundedRect(c, CGRectMake(0, 0, 4, 14), 2, kDeepOrange); })
        && writePicture(folder, "game_home_recommend_bk", CGSizeMake(320, 125), [](CGContext& c) {
               c.setFillColor(kPaleOrange);
               c.fillRect(CGRectMake(0, 0, 320, 125));
               c.setFillColor(UIColor(1, 1, 1, 0.5));
               // Both circles reach past the canvas, which cuts them off. The first has its centre
               // at 300, 30 and a radius of 70, the second at 15, 115 and a radius of 45, so parts
               // of them show in opposite corners.
               c.fillEllipseInRect(CGRectMake(230, -40, 140, 140));
               c.fillEllipseInRect(CGRectMake(-30, 70, 90, 90));
           })
        // A faint strip of light across the recommendation's lower right.
        && writePicture(folder, "game_home_recommend_line", CGSizeMake(280, 63), [](CGContext& c) {
               c.setFillColor(UIColor(1, 1, 1, 0.12));
               // Three parallel bands, 30 wide, that lean 40 points to the right from bottom to
               // top. The last one ends at 270 on the top edge and so stays inside the width of
               // 280.
               for (CGFloat x : { 60.0, 130.0, 200.0 }) {
                   c.beginPath();
                   c.moveToPoint(x + 40, 0);
                   c.addLineToPoint(x + 70, 0);
                   c.addLineToPoint(x + 30, 63);
                   c.addLineToPoint(x, 63);
                   c.closePath();
                   c.fillPath();
               }
           })
        && writePicture(folder, "game_icon_frame", CGSizeMake(60, 60), [](CGContext& c) {
               // Nothing is filled, so the middle stays clear and an icon under the frame shows
               // through.
               strokeRoundedRect(c, CGRectMake(0, 0, 60, 60), 12, kLightGrey, 1);
           })
        // The daily picks write their price or "免费下载" in green on it.
        && writeButtonFace(folder, "daily_download_button_normal", CGSizeMake(60, 26), kGreen, false)
        && writeButtonFace(folder, "daily_download_button_pressed", CGSizeMake(60, 26), kPaleGreen, true)
        && writeButtonFace(folder, "game_cell_download_button_n", CGSizeMake(60, 26), kGreen, false)
        && writeButtonFace(folder, "game_cell_download_button_s", CGSizeMake(60, 26), kPaleGreen, true)
        && writeButtonFace(folder, "game_cell_dubscribe_button_n", CGSizeMake(60, 26), kDeepOrange, false)
        && writeButtonFace(folder, "game_cell_dubscribe_button_s", CGSizeMake(60, 26), kPaleOrange, true)
        && writeButtonFace(folder, "game_cell_dubscribe_button_d", CGSizeMake(60, 26), kGrey, false)
        && writeTag(folder, "game_gift_icon", CGSizeMake(14, 14), "礼", kRed)
        && writePlaceholder(folder, "game_home_daily_promotion_placeholder", CGSizeMake(320, 160))
        && writePlaceholder(folder, "qg_game_index_placeholder_image", CGSizeMake(150, 90))
        && writePlaceholder(folder, "qg_game_index_title_image", CGSizeMake(320, 120))
        && writePlaceholder(folder, "qg_classify_icon_image", CGSizeMake(70, 70))
        && writePlaceholder(folder, "game_grade_placeholder", CGSizeMake(100, 140));
}

bool drawGameDetailPictures(const std::string& folder)
{
    CGSize button { 120, 36 };
    auto statusPill = [](const std::string& word, const UIColor& color) {
        return [word, color](CGContext& c) {
            // A radius of 9 is half the height of 18, which rounds the ends completely. Both
            // numbers, like the width of 44, repeat the canvas size given in the writePicture
            // calls below.
            fillRoundedRect(c, CGRectMake(0, 0, 44, 18), 9, color);
            drawCentredText(word, CGRectMake(0, 2, 44, 16), UIFont::systemFontOfSize(11), kWhite);
        };
    };
    return writeButtonFace(folder, "game_detail_download_button_normal", button, kGreen, true)
        && writeButtonFace(folder, "game_detail_download_button_pressed", button, kDeepGreen, true)
        && writeButtonFace(folder, "game_detail_orange_button_normal", button, kDeepOrange, true)
        && writeButtonFace(folder, "game_detail_orange_button_pressed", button, kPressedOrange, true)
        // The detail's more buttons write their titles in red on it.
        && writeButtonFace(folder, "game_detail_red_button_normal", CGSizeMake(60, 26), kRed, false)
        && writeButtonFace(folder, "game_detail_red_button_pressed", CGSizeMake(60, 26), kPaleRed, true)
        && writeButtonFace(folder, "game_detail_gray_button_normal", button, kGrey, true)
        && writePicture(folder, "game_detail_download", CGSizeMake(20, 20), [](CGContext& c) { paintDownload(c, CGRectMake(1, 1, 18, 18), kGreen); })
        && writePicture(folder, "game_detail_strategy", CGSizeMake(20, 20), [](CGContext& c) { paintBook(c, CGRectMake(1, 2, 18, 16), kDeepOrange); })
        && writePicture(folder, "game_detail_server_open", CGSizeMake(44, 18), statusPill("已开服", kGreen))
        && writePicture(folder, "game_detail_server_close", CGSizeMake(44, 18), statusPill("未开服", kGrey))
        // The header's backdrop until the game's icon, blurred, replaces it:
        // dark, under the header's white texts and outlined buttons.
        && writePicture(folder, "game_detail_header_bg", CGSizeMake(320, 120), [](CGContext& c) {
               // The divisor has to be a floating-point number: colour parts run from 0 to 1, and
               // whole-number division of 72 by 255 would give 0.
               c.setFillColor(UIColor(72 / 255.0, 66 / 255.0, 60 / 255.0, 1));
               c.fillRect(CGRectMake(0, 0, 320, 120));
               c.setFillColor(UIColor(1, 1, 1, 0.05));
               // Starts left of the canvas because the bands lean 60 points to the right: the
               // first one has its foot out of sight at -40 and its top at 20. Steps of 56 give
               // seven bands, the last starting at 296, whose top already lies beyond the right
               // edge.
               for (CGFloat x = -40; x < 320; x += 56) {
                   c.beginPath();
                   c.moveToPoint(x, 120);
                   c.addLineToPoint(x + 60, 0);
                   c.addLineToPoint(x + 84, 0);
                   c.addLineToPoint(x + 24, 120);
                   c.closePath();
                   c.fillPath();
               }
           })
        && writePicture(folder, "game_detail_gray_bottom", CGSizeMake(320, 8), [](CGContext& c) {
               c.setFillColor(kPlaceholder);
               c.fillRect(CGRectMake(0, 0, 320, 8));
               c.setFillColor(kLightGrey);
               // Half a point makes a hairline one pixel high along the top of the grey strip.
               c.fillRect(CGRectMake(0, 0, 320, 0.5));
           })
        && writePicture(folder, "game_grade_gift", CGSizeMake(30, 30), [](CGContext& c) {
               c.setFillColor(kRed);
               c.fillEllipseInRect(CGRectMake(0, 0, 30, 30));
               // The ribbon has the disc's red, so it looks like a slit through the white box.
               paintGiftBox(c, CGRectMake(7, 6, 16, 17), kWhite, kRed);
           })
        && writePicture(folder, "rank_medal", CGSizeMake(20, 24), [](CGContext& c) {
               c.setFillColor(kRed);
               c.beginPath();
               c.moveToPoint(4, 0);
               c.addLineToPoint(9, 0);
               c.addLineToPoint(12, 10);
               c.addLineToPoint(8, 11);
               c.closePath();
               c.moveToPoint(16, 0);
               c.addLineToPoint(11, 0);
               c.addLineToPoint(8, 10);
               c.addLineToPoint(12, 11);
               c.closePath();
               c.fillPath();
               // A plain disc: the row writes its place on it in white.
               c.setFillColor(kOrange);
               // Painted after the red tails, whose lower ends at 10 and 11 disappear under the
               // disc, which spans 6.5 to 23.5.
               c.fillEllipseInRect(CGRectMake(1.5, 6.5, 17, 17));
           });
}

// The schedule's reminder buttons: set, given, cancel, and the grey word of
// a time already passed.
bool drawServerListPictures(const std::string& folder)
{
    CGSize size { 60, 26 };
    // A bell on a face: outlined, it sets a reminder; filled grey, the
    // reminder is about to be given.
    auto bellButton = [size](const UIColor& color, bool filled) {
        return [=](CGContext& c) {
            // The half-point rim matches the faces of writeButtonFace, but the outlined form here
            // has no white under it, so its inside stays clear.
            CGRect face = CGRectInset(bounds(size), 0.5, 0.5);
            if (filled)
                fillRoundedRect(c, face, 4, color);
            else
                strokeRoundedRect(c, face, 4, color, 1);
            // The bell fills 23 to 37 across and 6 to 20 down, the middle of the 60 by 26 face. On
            // a filled face it has to be white, since it would otherwise have the face's own
            // colour.
            paintBell(c, CGRectMake(23, 6, 14, 14), filled ? kWhite : color);
        };
    };
    // A reminder set: a filled face with the bell and "已提醒"; a tap on it
    // cancels the reminder.
    auto reminderSetButton = [size](const UIColor& color) {
        return [=](CGContext& c) {
            fillRoundedRect(c, CGRectInset(bounds(size), 0.5, 0.5), 4, color);
            paintBell(c, CGRectMake(6, 7, 12, 12), kWhite);
            // The word begins at 18, where the bell's square ends, and has 60 minus 22, that is 38
            // points, so it stops 4 points before the right edge.
            drawCentredText("已提醒", CGRectMake(18, 5, size.width - 22, 16), UIFont::systemFontOfSize(12), kWhite);
        };
    };
    auto passedButton = [size](const std::string& word) {
        return [=](CGContext& c) {
            strokeRoundedRect(c, CGRectInset(bounds(size), 0.5, 0.5), 4, kGrey, 1);
            drawCentredText(word, CGRectMake(0, 5, size.width, 16), UIFont::systemFontOfSize(12), kGrey);
        };
    };
    return writePicture(folder, "server_list_notice", size, bellButton(kDeepOrange, false))
        && writePicture(folder, "server_list_noticed", size, bellButton(kGrey, true))
        && writePicture(folder, "server_list_cancel_normal", size, reminderSetButton(kDeepOrange))
        && writePicture(folder, "server_list_cancel_pressed", size, reminderSetButton(kPressedOrange))
        && writePicture(folder, "server_list_opened", size, passedButton("已开服"))
        && writePicture(folder, "test_list_opened", size, passedButton("已开测"));
}

// The gift list's column buttons, plain and selected: an icon over the
// column's name, as the buttons carry no title of their own.
bool drawGiftColumns(const std::string& folder)
{
    struct Column {
        const char* name;
        const char* word;
        // Draws into a square of 26 points at the origin and leaves the placing to button, so a
        // new column's glyph needs no knowledge of the 60 by 50 canvas.
        std::function<void(CGContext&, const UIColor&)> paint;
    };
    const Column columns[] = {
        { "gift_list_1", "推荐", [](CGContext& c, const UIColor& color) {
             c.setFillColor(color);
             // The centre lies half a point under the square's middle at 13, to make up for the
             // star's shorter lower part.
             paintStar(c, CGPointMake(13, 13.5), 11);
         } },
        { "gift_list_3", "最新", [](CGContext& c, const UIColor& color) { paintClock(c, CGRectMake(1, 1, 24, 24), color); } },
        { "gift_list_4", "预告", [](CGContext& c, const UIColor& color) { paintBell(c, CGRectMake(1, 1, 24, 24), color); } },
        { "gift_list_5", "淘号", [](CGContext& c, const UIColor& color) {
             c.setStrokeColor(color);
             c.setLineWidth(2.5);
             c.strokeEllipseInRect(CGRectMake(3, 3, 14, 14));
             c.setLineCap(CGLineCap::Round);
             c.beginPath();
             // The handle starts about 7.8 from the lens's centre at 10, 10. The ring's radius of
             // 7 plus half its line of 2.5 reaches 8.25, so the two join without a gap.
             c.moveToPoint(15.5, 15.5);
             c.addLineToPoint(23, 23);
             c.strokePath();
         } },
    };
    constexpr CGSize kSize { 60, 50 };
    constexpr CGFloat kIconSide = 26;
    auto button = [&](const Column& column, const UIColor& color) {
        // column is held by reference, which holds because the columns array outlives the
        // writePicture call that runs the painter. The colour is copied.
        return [&column, color, kSize](CGContext& c) {
            c.saveGState();
            // Moves the glyph's square in by 17, half of 60 minus 26, and down by 2.
            c.translateCTM((kSize.width - kIconSide) / 2, 2);
            column.paint(c, color);
            // Undoes the shift before the word is drawn, as its rectangle is given in canvas
            // coordinates. It starts at 32 and its 18 points end exactly at the lower edge, 50.
            c.restoreGState();
            drawCentredText(column.word, CGRectMake(0, kIconSide + 6, kSize.width, 18), UIFont::systemFontOfSize(13), color);
        };
    };
    // Bytes of a hex colour brought to the range 0 to 1; 0x92 is 146 and becomes about 0.57.
    const UIColor normal(0x92 / 255.0, 0x99 / 255.0, 0xab / 255.0, 1);
    bool ok = true;
    for (const Column& column : columns) {
        // Four columns in two colours make eight files, such as gift_list_1 and gift_list_1_s. As
        // in drawWebToolbar, a failed file does not keep the others from being written.
        ok &= writePicture(folder, column.name, kSize, button(column, normal));
        ok &= writePicture(folder, std::string(column.name) + "_s", kSize, button(column, kDeepOrange));
    }
    return ok;
}

// A face in a disc: the result of drawing a gift, glad or sorry.
void paintResultFace(CGContext& c, CGSize size, const UIColor& color, bool glad)
{
    // The disc takes 62 percent of the shorter side and leaves the lower part free for a word. For
    // 184 by 175 it is 108.5 across and starts at 37.75, 14. size need not be the canvas:
    // gift_draw_fail_pop passes 60 by 70 on a canvas of 60 by 60, which sets the face slightly
    // lower.
    CGFloat side = std::min(size.width, size.height) * 0.62;
    CGRect disc = CGRectMake((size.width - side) / 2, size.height * 0.08, side, side);
    c.setFillColor(color);
    c.fillEllipseInRect(disc);
    // A radius, so the ellipses below double it. On the 108.5 point disc it is 8.68, with the
    // eyes' centres 21.7 to either side of the middle.
    CGFloat eye = side * 0.08;
    c.setFillColor(kWhite);
    c.fillEllipseInRect(CGRectMake(CGRectGetMidX(disc) - side * 0.2 - eye, disc.origin.y + side * 0.36, eye * 2, eye * 2));
    c.fillEllipseInRect(CGRectMake(CGRectGetMidX(disc) + side * 0.2 - eye, disc.origin.y + side * 0.36, eye * 2, eye * 2));
    c.setStrokeColor(kWhite);
    c.setLineWidth(side * 0.06);
    c.setLineCap(CGLineCap::Round);
    c.beginPath();
    // The mouth is part of a circle with a radius of 0.2 of side. Glad takes 27 to 153 degrees,
    // the lower part when y grows downwards, and so a smile. Sorry takes 207 to 333, the upper
    // part. The circle's centre drops from 0.56 to 0.8 for the sorry face, which keeps the arc at
    // a mouth's height, about 0.6 to 0.71 against 0.65 to 0.76.
    CGFloat mouth = disc.origin.y + side * (glad ? 0.56 : 0.8);
    c.addArc(CGRectGetMidX(disc), mouth, side * 0.2, glad ? kPi * 0.15 : kPi * 1.15, glad ? kPi * 0.85 : kPi * 1.85, 0);
    c.strokePath();
}

bool writeResult(const std::string& folder, const std::string& name, const std::string& word, const UIColor& color, bool glad)
{
    CGSize size { 184, 175 };
    return writePicture(folder, name, size, [=](CGContext& c) {
        paintResultFace(c, size, color, glad);
        // The word starts at 133, under the face, whose disc ends at 122.5, and its 30 points end
        // at 163 of 175.
        drawCentredText(word, CGRectMake(0, size.height * 0.76, size.width, 30), UIFont::boldSystemFontOfSize(17), color);
    });
}

bool drawGiftPictures(const std::string& folder)
{
    CGSize cellTag { 30, 30 };
    auto cornerTag = [cellTag](const std::string& word, const UIColor& color) {
        return [=](CGContext& c) {
            c.setFillColor(color);
            c.beginPath();
            // A right triangle over the upper left half of the square; the other half stays clear
            // so that the cell shows there.
            c.moveToPoint(0, 0);
            c.addLineToPoint(cellTag.width, 0);
            c.addLineToPoint(0, cellTag.height);
            c.closePath();
            c.fillPath();
            // The rectangle's lower right corner, 16, 15, lies about on the slanted edge, which
            // runs where x and y add up to 30. A longer word or a larger font would spill off the
            // triangle.
            drawCentredText(word, CGRectMake(0, 1, 16, 14), UIFont::boldSystemFontOfSize(10), kWhite);
        };
    };
    auto continueTao = [](const UIColor& fill) {
        return [fill](CGContext& c) {
            // A radius of 18, half the height, gives round ends.
            fillRoundedRect(c, CGRectMake(0, 0, 120, 36), 18, fill);
            drawCentredText("继续淘号", CGRectMake(0, 9, 120, 20), UIFont::systemFontOfSize(15), kWhite);
        };
    };
    CGSize icon { 16, 16 };
    // drawGiftColumns tries all its files itself, but if one of them fails, the rest of this chain
    // is not drawn.
    return drawGiftColumns(folder)
        && writeTag(folder, "gift_tag_dujia", CGSizeMake(28, 14), "独家", kRed)
        && writeTag(folder, "gift_tag_hot", CGSizeMake(28, 14), "热门", kDeepOrange)
        && writeTag(folder, "gift_tag_jingpin", CGSizeMake(28, 14), "精品", kBlue)
        && writeTag(folder, "gift_tag_new", CGSizeMake(34, 14), "新", kGreen)
        && writeTag(folder, "gift_tag_promotion", CGSizeMake(28, 14), "特惠", kRed)
        && writePicture(folder, "gift_celltag_qiang", cellTag, cornerTag("抢", kRed))
        && writePicture(folder, "gift_celltag_chou", cellTag, cornerTag("抽", kBlue))
        && writePicture(folder, "gift_celltag_tao", cellTag, cornerTag("淘", kGreen))
        && writePicture(folder, "gift_celltag_ding", cellTag, cornerTag("订", kDeepOrange))
        && writePicture(folder, "gift_detail_button_icon_dl", icon, [](CGContext& c) { paintDownload(c, CGRectMake(1, 1, 14, 14), kWhite); })
        && writePicture(folder, "gift_detail_button_icon_gl", icon, [](CGContext& c) { paintBook(c, CGRectMake(1, 2, 14, 12), kWhite); })
        && writePicture(folder, "gift_detail_button_icon_tao", icon, [](CGContext& c) { paintGiftBox(c, CGRectMake(1, 1, 14, 14), kWhite, kDeepOrange); })
        && writePicture(folder, "gift_detail_button_icon_timer", icon, [](CGContext& c) { paintClock(c, CGRectMake(0, 0, 16, 16), kWhite); })
        && writePicture(folder, "gift_button_continue_tao", CGSizeMake(120, 36), continueTao(kDeepOrange))
        && writePicture(folder, "gift_button_continue_tao_h", CGSizeMake(120, 36), continueTao(kPressedOrange))
        && writeResult(folder, "gift_draw_already", "领取成功", kDeepOrange, true)
        && writeResult(folder, "gift_draw_already_tao", "淘号成功", kDeepOrange, true)
        && writeResult(folder, "gift_draw_fail", "领取失败", kGrey, false)
        && writeResult(folder, "gift_draw_fail_tao", "淘号失败", kGrey, false)
        && writePicture(folder, "gift_draw_fail_pop", CGSizeMake(60, 60), [](CGContext& c) { paintResultFace(c, CGSizeMake(60, 70), kGrey, false); })
        && writePicture(folder, "giftBox_image", CGSizeMake(300, 35), paintGiftBoxListEnd);
}

// The activity list's state badges and the time line beside a row: the
// running activity's line in colour, the others' in grey.
bool drawActivityBadges(const std::string& folder)
{
    CGSize size { 56, 22 };
    auto timeLine = [](const UIColor& color) {
        return [color](CGContext& c) {
            c.setFillColor(color);
            // The line takes the middle point of the 3 point canvas from top to bottom, and the
            // dot, 3 wide, is centred on it at 1.5.
            c.fillRect(CGRectMake(1, 0, 1, 60));
            c.fillEllipseInRect(CGRectMake(0, 12, 3, 3));
        };
    };
    return writeTag(folder, "huodong_jinxingzhong_btn", size, "进行中", kGreen)
        && writeTag(folder, "huodong_weikaishi_btn", size, "未开始", kDeepOrange)
        && writeTag(folder, "huodong_yijieshu_btn", size, "已结束", kGrey)
        && writePicture(folder, "huodong_jinxingzhong_line", CGSizeMake(3, 60), timeLine(kGreen))
        && writePicture(folder, "huodong_other_line", CGSizeMake(3, 60), timeLine(kLightGrey));
}

// Picture groups: the favourite button (beside the title, on the row's white),
// the count mark and the tip band.
bool drawPictureGroupParts(const std::string& folder)
{
    return writePicture(folder, "collect_normal", CGSizeMake(24, 24), [](CGContext& c) { paintHeart(c, CGRectMake(2, 3, 20, 19), kGrey, false); })
        && writePicture(folder, "collect_selected", CGSizeMake(24, 24), [](CGContext& c) { paintHeart(c, CGRectMake(2, 3, 20, 19), kRed, true); })
        && writePicture(folder, "picture_count", CGSizeMake(14, 12), [](CGContext& c) {
               // Two sheets of 11 by 9, offset by 3 both ways, fill the 14 by 12 canvas exactly.
               // The solid front one comes second and covers the outlined back one where they
               // overlap.
               strokeRoundedRect(c, CGRectMake(3, 0, 11, 9), 1.5, kWhite, 1.2);
               fillRoundedRect(c, CGRectMake(0, 3, 11, 9), 1.5, kWhite);
           })
        && writePicture(folder, "picture_tip_background", CGSizeMake(60, 20), [](CGContext& c) {
               fillRoundedRect(c, CGRectMake(0, 0, 60, 20), 10, UIColor(0, 0, 0, 0.5));
           });
}

// The star rating: whole, half and empty.
bool drawStars(const std::string& folder)
{
    CGSize size { 12, 12 };
    // The centre sits 0.4 under the middle because a star reaches less far down than up: with
    // radius 6 it spans 0.4 to about 11.25 of the 12 points.
    CGPoint centre { 6, 6.4 };
    return writePicture(folder, "star_all", size, [=](CGContext& c) {
               c.setFillColor(kOrange);
               paintStar(c, centre, 6);
           })
        && writePicture(folder, "star_gray", size, [=](CGContext& c) {
               c.setFillColor(kLightGrey);
               paintStar(c, centre, 6);
           })
        && writePicture(folder, "star_half", size, [=](CGContext& c) {
               // A whole grey star comes first, then the same star in orange with the clip limited
               // to the left 6 points. Both need the same centre and radius, or the halves would
               // not line up.
               c.setFillColor(kLightGrey);
               paintStar(c, centre, 6);
               c.saveGState();
               // The clip is set between save and restore, since restoring the state is what lifts
               // it again.
               c.clipToRect(CGRectMake(0, 0, 6, 12));
               c.setFillColor(kOrange);
               paintStar(c, centre, 6);
               c.restoreGState();
           });
}

// Frames of the small waits: the code picture's loading and failure, and
// the gift request's spinner.
bool drawWaitFrames(const std::string& folder)
{
    bool ok = true;
    // Counting starts at 1 because the number is both the end of the file name and the count of
    // orange dots: load1 has one, load4 all four.
    for (int frame = 1; frame <= 4; ++frame) {
        ok &= writePicture(folder, "load" + std::to_string(frame), CGSizeMake(40, 12), [frame](CGContext& c) {
            for (int dot = 0; dot < 4; ++dot) {
                c.setFillColor(dot < frame ? kOrange : kLightGrey);
                c.fillEllipseInRect(CGRectMake(3 + dot * 9.5, 3, 6, 6));
            }
        });
    }
    for (int frame = 1; frame <= 7; ++frame) {
        ok &= writePicture(folder, "fail_gif_" + std::to_string(frame), CGSizeMake(40, 40), [frame](CGContext& c) {
            // One full sine wave over seven frames, at most 0.25 radians or about 14 degrees to a
            // side. Frame 7 comes back to upright, so a repeat from frame 1 swings on without a
            // jump.
            CGFloat tilt = std::sin(frame * 2 * kPi / 7) * 0.25;
            // A rotation turns about the origin, so the origin goes to the canvas's middle first
            // and back afterwards. Without the two shifts the box would swing about the upper left
            // corner. Box and cross are both centred on 20, 20 and turn as one.
            c.translateCTM(20, 20);
            c.rotateCTM(tilt);
            c.translateCTM(-20, -20);
            strokeRoundedRect(c, CGRectMake(6, 10, 28, 20), 3, kGrey, 2);
            paintCross(c, CGRectMake(10, 10, 20, 20), kGrey);
        });
    }
    for (int frame = 1; frame <= 3; ++frame) {
        ok &= writePicture(folder, "gift_request_loading" + std::to_string(frame), CGSizeMake(60, 60), [frame](CGContext& c) {
            // The box rises 2 points a frame, its top going from 12 to 10 to 8, while one more dot
            // below turns orange.
            paintGiftBox(c, CGRectMake(14, 14 - frame * 2, 32, 34), kOrange, kDeepOrange);
            for (int dot = 0; dot < 3; ++dot) {
                c.setFillColor(dot < frame ? kDeepOrange : kLightGrey);
                c.fillEllipseInRect(CGRectMake(19 + dot * 9, 52, 5, 5));
            }
        });
    }
    return ok;
}

} // namespace

// Runs the groups one after another and stops at the first that reports a failure, so only true
// means that the whole set was written. Files written before a failure stay in the folder. A new
// group has to be added to this chain, or its pictures are not drawn.
bool drawBundlePictures(const std::string& folder)
{
    return drawBarButtons(folder) && drawWebToolbar(folder) && drawFrontPagePictures(folder) && drawGameHomePictures(folder)
        && drawGameDetailPictures(folder) && drawServerListPictures(folder) && drawGiftPictures(folder) && drawActivityBadges(folder)
        && drawPictureGroupParts(folder) && drawStars(folder) && drawWaitFrames(folder);
}
