// Draws the app's bundle pictures (the widget kit's pull and loading
// frames, state page pictures, grid item backgrounds, alert parts, page
// dots, the back button of the navigation bar; the shell's tab icons,
// splash, countdown digits and guide pages; the news and picture screens'
// badges, bar buttons and placeholders; the comment input's and the
// comment sign-in screen's pictures; the player's ad controls and start
// logo; the share buttons, ad placeholders and app icon of the shell; the
// game lists' marks and placeholders) into a
// folder as "name@2x.png" files; given a second folder, the user centre's
// pictures go there (its resource bundle). The pictures are simple on purpose: shapes
// in the app's colours, small enough to keep in the repository.
//
//     orvik-artwork resources/images resources/UserCenter_Resource.bundle

#include "tools/orvik-artwork/ArtworkCanvas.h"
#include "tools/orvik-artwork/BundlePictures.h"
#include "tools/orvik-artwork/CommentArtwork.h"
#include "tools/orvik-artwork/GameArtwork.h"
#include "tools/orvik-artwork/LiveArtwork.h"
#include "tools/orvik-artwork/MyAreaArtwork.h"
#include "tools/orvik-artwork/NewsArtwork.h"
#include "tools/orvik-artwork/PCGameArtwork.h"
#include "tools/orvik-artwork/SearchArtwork.h"
#include "tools/orvik-artwork/ShareArtwork.h"
#include "tools/orvik-artwork/StrategyArtwork.h"
#include "tools/orvik-artwork/StrategyCategoryPictures.h"
#include "tools/orvik-artwork/UserCenterArtwork.h"
#include "tools/orvik-artwork/VideoArtwork.h"
#include "tools/orvik-artwork/FrontPageArtwork.h"

#include "platform/ui/NSStringDrawing.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

namespace {

// Angles are in radians and, with y growing downward, increase clockwise on screen: -kPi / 2 is
// up, 0 is right, kPi / 2 is down.
constexpr double kPi = std::numbers::pi;

// A round face that grows with the pull: `fraction` 0 to 1.
void paintPullFrame(CGContext& context, double fraction)
{
    // The radius runs from 8 at fraction 0 to 30 at fraction 1, where the face covers y from 20 to
    // 80 of the 90-point picture.
    CGFloat radius = 8 + 22 * fraction;
    CGPoint middle { 60, 50 };
    context.setFillColor(kOrange);
    context.fillEllipseInRect(CGRectMake(middle.x - radius, middle.y - radius, radius * 2, radius * 2));
    context.setFillColor(kWhite);
    // The eyes shrink with the face, but not below a radius of 1.5. At fraction 0.1 the face's
    // radius is 10.2, a seventh of that is about 1.46, and the minimum applies; at full size an
    // eye's radius is about 4.3. std::max needs both arguments of one type, so this line depends
    // on CGFloat being double.
    CGFloat eye = std::max(1.5, radius / 7);
    // An eye's centre lies radius / 2.5 to the side and radius / 4 up: at radius 30 the eyes are
    // at (48, 42.5) and (72, 42.5).
    context.fillEllipseInRect(CGRectMake(middle.x - radius / 2.5 - eye, middle.y - radius / 4 - eye, eye * 2, eye * 2));
    context.fillEllipseInRect(CGRectMake(middle.x + radius / 2.5 - eye, middle.y - radius / 4 - eye, eye * 2, eye * 2));
}

// The same face at full size with a ring of dots, one of them bright, turning.
void paintLoadingFrame(CGContext& context, int step, int steps)
{
    // The face has radius 30 and the dots begin 35 points from the middle, so the ring stays clear
    // of it.
    paintPullFrame(context, 1);
    CGPoint middle { 60, 50 };
    for (int dot = 0; dot < steps; ++dot) {
        // Taking off a quarter turn puts dot 0 at the top. With 8 steps, dot 2 gets angle 0 and
        // lands at (98, 50), on the right. The product is already a double when it is divided, so
        // no fraction is lost.
        double angle = 2 * kPi * dot / steps - kPi / 2;
        CGPoint at { middle.x + 38 * std::cos(angle), middle.y + 38 * std::sin(angle) };
        // `step` has to lie in 0 to steps - 1; with any other value no dot is bright.
        context.setFillColor(dot == step ? kDeepOrange : kLightGrey);
        context.fillEllipseInRect(CGRectMake(at.x - 3, at.y - 3, 6, 6));
    }
}

// A game pad with three dots below it, the bright dot moving along.
void paintLoadStateFrame(CGContext& context, int step)
{
    fillRoundedRect(context, CGRectMake(11, 12, 60, 30), 15, kGrey);
    context.setFillColor(kWhite);
    // The two bars cross at (28, 27) and make the direction cross; the two circles after them are
    // the pad's buttons.
    context.fillRect(CGRectMake(22, 25, 12, 4));
    context.fillRect(CGRectMake(26, 21, 4, 12));
    context.fillEllipseInRect(CGRectMake(52, 20, 6, 6));
    context.fillEllipseInRect(CGRectMake(58, 27, 6, 6));
    for (int dot = 0; dot < 3; ++dot) {
        context.setFillColor(dot == step % 3 ? kOrange : kLightGrey);
        // The bright dot also sits 4 points higher than the others, so it seems to hop as it
        // moves. Steps 0, 3 and 6 pick the first dot.
        CGFloat y = dot == step % 3 ? 52 : 56;
        context.fillEllipseInRect(CGRectMake(27 + dot * 11, y, 7, 7));
    }
}

void paintEmptyOrFail(CGContext& context)
{
    // Stroke and fill colours are separate settings: the first serves the ring and the mouth, the
    // second the eyes and the bar at the bottom.
    context.setStrokeColor(kGrey);
    context.setLineWidth(3);
    context.strokeEllipseInRect(CGRectMake(17, 5, 48, 48));
    context.setFillColor(kGrey);
    context.fillEllipseInRect(CGRectMake(31, 20, 5, 5));
    context.fillEllipseInRect(CGRectMake(46, 20, 5, 5));
    context.beginPath();
    // From 207 to 333 degrees the arc passes through 270, the top of its circle. The middle of the
    // mouth is therefore at y 33 and its ends near y 38, which gives a frown.
    context.addArc(41, 42, 9, kPi * 1.15, kPi * 1.85, 0);
    context.strokePath();
    context.fillRect(CGRectMake(21, 64, 40, 3));
}

bool drawPullAndLoading(const std::string& folder)
{
    CGSize size { 120, 90 };
    bool ok = true;
    // Dividing by 10.0 keeps the fraction: pull_1 is drawn at 0.1 and pull_10 at 1. An integer
    // division would give 0 for the first nine frames.
    for (int frame = 1; frame <= 10; ++frame)
        ok &= writePicture(folder, "pull_" + std::to_string(frame), size, [&](CGContext& c) { paintPullFrame(c, frame / 10.0); });
    // Names count from 1 and steps from 0: loading_1 lights the top dot, loading_8 the last one
    // before the ring closes.
    for (int frame = 1; frame <= 8; ++frame)
        ok &= writePicture(folder, "loading_" + std::to_string(frame), size, [&](CGContext& c) { paintLoadingFrame(c, frame - 1, 8); });
    // Fraction 0.6 makes this the same drawing as pull_6.
    ok &= writePicture(folder, "loose", size, [](CGContext& c) { paintPullFrame(c, 0.6); });
    return ok;
}

bool drawStatePictures(const std::string& folder)
{
    CGSize size { 82, 74 };
    bool ok = true;
    // Nine frames run three times through the three-dot cycle, so loadState1, loadState4 and
    // loadState7 look alike.
    for (int frame = 1; frame <= 9; ++frame)
        ok &= writePicture(folder, "loadState" + std::to_string(frame), size, [&](CGContext& c) { paintLoadStateFrame(c, frame - 1); });
    // The function already has a painter's signature and needs no lambda around it.
    ok &= writePicture(folder, "emptyOrFailState", size, paintEmptyOrFail);
    return ok;
}

bool drawGridItems(const std::string& folder)
{
    CGRect item = CGRectMake(0, 0, 61, 31);
    bool ok = true;
    // These painters hold `item` by reference, which is enough as long as they run before this
    // function returns.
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
        // Dashes of 3 points with gaps of 2. The pattern belongs to the context, so it has to be
        // set before the stroke that should use it.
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
    // Writes one button background, so the variants below differ only in name, fill and edge. The
    // painter refers to `fill` and `edge`, which may be temporaries of the call; it must run
    // before writePicture returns and can't be kept for later.
    auto button = [&](const std::string& name, const UIColor& fill, const UIColor& edge) {
        return writePicture(folder, name, buttonRect.size, [&](CGContext& c) {
            fillRoundedRect(c, buttonRect, 5, fill);
            strokeRoundedRect(c, buttonRect, 5, edge, 1);
        });
    };
    // The three normal buttons share a white fill and are told apart by their edges. The
    // highlighted one has a fill of its own.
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
        // The second colour is for a mountain outline over the pale ground: peaks at (34, 24) and
        // (54, 28), a dip to y 36 between them and a base at y 44.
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
        // The colour is copied because this lambda is returned and outlives the parameter of
        // `chevron`.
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
    // With && the pressed picture isn't attempted when the plain one fails, unlike in the groups
    // that use &=.
    return writePicture(folder, "nav_back", CGSizeMake(24, 24), chevron(UIColor(0.28, 0.26, 0.24, 1)))
        && writePicture(folder, "nav_back_hl", CGSizeMake(24, 24), chevron(kDeepOrange));
}

// The tab glyphs, each in a 26-point square at `origin`.
void paintTabGlyph(CGContext& c, const std::string& key, CGPoint origin, const UIColor& color)
{
    // Both colours are set up front because the glyphs mix outlines with filled parts.
    c.setStrokeColor(color);
    c.setFillColor(color);
    c.setLineWidth(2);
    CGFloat x = origin.x;
    CGFloat y = origin.y;
    // `key` is a std::string, so == compares text, although drawTabIcons passes a char pointer.
    if (key == "head") {
        strokeRoundedRect(c, CGRectMake(x + 2, y + 2, 22, 22), 3, color, 2);
        // Three lines of text, the first 12 points wide and the others 9. Comparing with 8.0 is
        // exact because `line` takes its value from that same literal.
        for (CGFloat line : { 8.0, 13.0, 18.0 })
            c.fillRect(CGRectMake(x + 7, y + line, line == 8.0 ? 12 : 9, 2));
    } else if (key == "game") {
        strokeRoundedRect(c, CGRectMake(x, y + 5, 26, 16), 8, color, 2);
        c.fillRect(CGRectMake(x + 5, y + 12, 8, 2));
        c.fillRect(CGRectMake(x + 8, y + 9, 2, 8));
        c.fillEllipseInRect(CGRectMake(x + 17, y + 9, 3, 3));
        c.fillEllipseInRect(CGRectMake(x + 20, y + 13, 3, 3));
    } else if (key == "gl") {
        // An open book: six corners form the outline, with the top and bottom edges of both pages
        // slanting down to the middle at x + 13.
        c.beginPath();
        c.moveToPoint(x + 13, y + 6);
        c.addLineToPoint(x + 2, y + 3);
        c.addLineToPoint(x + 2, y + 22);
        c.addLineToPoint(x + 13, y + 25);
        c.addLineToPoint(x + 24, y + 22);
        c.addLineToPoint(x + 24, y + 3);
        c.closePath();
        // Starts a second subpath for the spine; strokePath then draws it together with the
        // outline.
        c.moveToPoint(x + 13, y + 6);
        c.addLineToPoint(x + 13, y + 25);
        c.strokePath();
    } else if (key == "trading") {
        c.strokeEllipseInRect(CGRectMake(x + 2, y + 2, 22, 22));
        c.fillRect(CGRectMake(x + 8, y + 10, 10, 2));
        c.fillRect(CGRectMake(x + 8, y + 15, 10, 2));
        c.fillRect(CGRectMake(x + 12, y + 10, 2, 10));
    } else if (key == "show") {
        c.beginPath();
        // Ten corners, 36 degrees apart, alternate between radius 12 and 5. Corner 0 points
        // straight up to (x + 13, y + 2). The centre is at y + 14, one point below the square's
        // middle, because a five-pointed star reaches 12 points up but only about 9.7 down.
        for (int point = 0; point < 10; ++point) {
            double angle = -kPi / 2 + point * kPi / 5;
            double radius = point % 2 == 0 ? 12 : 5;
            CGFloat px = x + 13 + radius * std::cos(angle);
            CGFloat py = y + 14 + radius * std::sin(angle);
            if (point == 0)
                c.moveToPoint(px, py);
            else
                c.addLineToPoint(px, py);
        }
        c.closePath();
        c.fillPath();
    } else {
        // Any key not named above ends here; the "my" tab depends on that. A mistyped key would
        // also give this head and shoulders instead of an error.
        c.strokeEllipseInRect(CGRectMake(x + 8, y + 2, 10, 10));
        c.beginPath();
        c.addArc(x + 13, y + 26, 10, kPi, 2 * kPi, 0);
        c.strokePath();
    }
}

// The tab bar's pictures: glyph over title, grey and (selected) orange.
bool drawTabIcons(const std::string& folder)
{
    struct Tab {
        // Serves twice: it picks the glyph in paintTabGlyph and becomes part of the file name.
        const char* key;
        const char* title;
    };
    const Tab tabs[] = { { "head", "头条" }, { "game", "手游" }, { "gl", "攻略" }, { "trading", "交易" }, { "show", "秀场" }, { "my", "我的" } };
    // Dividing by 255.0 turns the byte values into fractions; 0x92 is 146 and gives about 0.573.
    // With an integer 255 all three channels would be 0.
    const UIColor normal(0x92 / 255.0, 0x99 / 255.0, 0xab / 255.0, 1);
    CGSize size { 60, 46 };
    bool ok = true;
    for (const Tab& tab : tabs) {
        for (bool selected : { false, true }) {
            const UIColor& color = selected ? kDeepOrange : normal;
            // Gives names such as tabbar_head_n and tabbar_head_h for the plain and the selected
            // picture.
            std::string name = std::string("tabbar_") + tab.key + (selected ? "_h" : "_n");
            ok &= writePicture(folder, name, size, [&](CGContext& c) {
                // An x of 17 centres the 26-point glyph in the 60-point width. It ends at y 29,
                // and the title's box fills the rest from 31 to 46.
                paintTabGlyph(c, tab.key, CGPointMake(17, 3), color);
                drawCentredText(tab.title, CGRectMake(0, 31, size.width, 15), UIFont::systemFontOfSize(11), color);
            });
        }
    }
    return ok;
}

// A full-screen picture: a colour with a title and a line under it.
void paintPoster(CGContext& c, CGSize size, const UIColor& background, const std::string& title, const std::string& line)
{
    c.setFillColor(background);
    c.fillRect(CGRectMake(0, 0, size.width, size.height));
    // The card starts at 30 percent of the height but is always 150 points high. On a 480-point
    // screen it covers y 144 to 294, and the title and line keep fixed distances from its top.
    fillRoundedRect(c, CGRectMake(40, size.height * 0.3, size.width - 80, 150), 16, kWhite);
    drawCentredText(title, CGRectMake(40, size.height * 0.3 + 35, size.width - 80, 44), UIFont::boldSystemFontOfSize(34), kDeepOrange);
    drawCentredText(line, CGRectMake(40, size.height * 0.3 + 95, size.width - 80, 24), UIFont::systemFontOfSize(17), kGrey);
}

// The splash's local ad (for short and tall screens), its background logo,
// the countdown digits over their disc and the tap hint; the three guide
// pages and the hint of the my-page overlay.
bool drawSplashAndGuides(const std::string& folder)
{
    bool ok = true;
    for (CGFloat height : { 480.0, 568.0 }) {
        CGSize size { 320, height };
        // Only the taller of the two heights gets the suffix: 480 writes localAd, 568 writes
        // localAd-568h.
        std::string name = height > 480 ? "localAd-568h" : "localAd";
        ok &= writePicture(folder, name, size, [&](CGContext& c) { paintPoster(c, size, kOrange, "orvik", "新游 · 攻略 · 礼包 · 视频"); });
    }
    ok &= writePicture(folder, "welcome_logo", CGSizeMake(120, 120), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 120, 120), 26, kOrange);
        drawCentredText("orvik", CGRectMake(0, 42, 120, 36), UIFont::boldSystemFontOfSize(28), kWhite);
    });
    ok &= writePicture(folder, "ShowDuration_bg", CGSizeMake(36, 36), [](CGContext& c) {
        c.setFillColor(UIColor(0, 0, 0, 0.45));
        c.fillEllipseInRect(CGRectMake(0, 0, 36, 36));
    });
    // The digits are drawn without the disc but at its size of 36 points, so a digit laid over
    // ShowDuration_bg at the same origin lines up with it.
    for (int digit = 0; digit <= 9; ++digit) {
        ok &= writePicture(folder, "ShowDuration_" + std::to_string(digit), CGSizeMake(36, 36), [digit](CGContext&) {
            drawCentredText(std::to_string(digit), CGRectMake(0, 6, 36, 24), UIFont::boldSystemFontOfSize(19), kWhite);
        });
    }
    ok &= writePicture(folder, "welcome_tap", CGSizeMake(150, 32), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 150, 32), 16, UIColor(0, 0, 0, 0.45));
        drawCentredText("点击查看详情 >", CGRectMake(0, 7, 150, 20), UIFont::systemFontOfSize(14), kWhite);
    });
    // Title and line of each guide page. This table, guideColors and the loop's bound of 3 go
    // together: a further page needs an entry in both arrays and a higher bound.
    const char* guides[][2] = { { "看资讯", "头条新闻每天更新" }, { "找攻略", "订阅你玩的游戏" }, { "领礼包", "礼包激活码抢先领" } };
    const UIColor guideColors[] = { kOrange, UIColor(0.25, 0.55, 0.85, 1), UIColor(0.36, 0.72, 0.36, 1) };
    for (int page = 0; page < 3; ++page) {
        CGSize size { 320, 568 };
        ok &= writePicture(folder, "guide" + std::to_string(page + 1), size,
            [&](CGContext& c) { paintPoster(c, size, guideColors[page], guides[page][0], guides[page][1]); });
    }
    ok &= writePicture(folder, "myGuide", CGSizeMake(192, 154), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        c.setLineDash(0, { 4, 3 });
        // The only dashed shape of this picture, a ring left unfilled so that what lies beneath
        // shows through.
        c.strokeEllipseInRect(CGRectMake(8, 6, 44, 44));
        // An empty pattern turns dashing off again, so a stroke added after this point would be
        // solid.
        c.setLineDash(0, {});
        fillRoundedRect(c, CGRectMake(30, 70, 156, 60), 10, kWhite);
        drawCentredText("点这里订阅你玩的游戏", CGRectMake(30, 90, 156, 22), UIFont::systemFontOfSize(14), kDeepOrange);
    });
    return ok;
}

// The player's ad controls and start logo. Their sizes are given in pixels
// (the views size them by the screen's scale); at scale 2 a picture is half
// as many points.
bool drawPlayerAdParts(const std::string& folder)
{
    const UIColor shade(0, 0, 0, 0.5);
    bool ok = true;
    ok &= writePicture(folder, "tavo_close", CGSizeMake(25, 25), [&](CGContext& c) {
        c.setFillColor(shade);
        // Disc and cross share the centre (12.5, 12.5): the disc runs from 0.5 to 24.5, the cross
        // from 8 to 17.
        c.fillEllipseInRect(CGRectMake(0.5, 0.5, 24, 24));
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        c.beginPath();
        c.moveToPoint(8, 8);
        c.addLineToPoint(17, 17);
        c.moveToPoint(17, 8);
        c.addLineToPoint(8, 17);
        c.strokePath();
    });
    ok &= writePicture(folder, "tavo_countdown_bg", CGSizeMake(51, 28), [&](CGContext& c) { fillRoundedRect(c, CGRectMake(0, 0, 51, 28), 14, shade); });
    // The half point is deliberate arithmetic: 86.5 points are 173 pixels at scale 2.
    ok &= writePicture(folder, "tavo_detail", CGSizeMake(86.5, 28), [&](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 86.5, 28), 14, kDeepOrange);
        drawCentredText("了解详情 >", CGRectMake(0, 6, 86.5, 16), UIFont::systemFontOfSize(13), kWhite);
    });
    // Four corner marks pointing out (to full screen) or in (back from it).
    auto zoom = [&](bool outwards) {
        // `outwards` is copied because it is a parameter of `zoom`, gone by the time the painter
        // runs. `shade` belongs to the enclosing function and lives long enough to be held by
        // reference.
        return [&shade, outwards](CGContext& c) {
            fillRoundedRect(c, CGRectMake(0, 0, 28, 28), 5, shade);
            c.setStrokeColor(kWhite);
            c.setLineWidth(2);
            c.beginPath();
            for (CGPoint corner : { CGPoint { 7, 7 }, CGPoint { 21, 7 }, CGPoint { 7, 21 }, CGPoint { 21, 21 } }) {
                // dx and dy point from the corner towards the middle at (14, 14), so one set of
                // formulas serves all four corners.
                CGFloat dx = corner.x < 14 ? 1 : -1;
                CGFloat dy = corner.y < 14 ? 1 : -1;
                // Outwards, the bend sits on the corner itself and the arms run inwards: (12, 7),
                // (7, 7), (7, 12). Inwards, the bend moves 5 points to the middle and the arms run
                // back: (7, 12), (12, 12), (12, 7). Both forms stay within the same 5-point
                // square.
                CGPoint tip = outwards ? corner : CGPoint { corner.x + dx * 5, corner.y + dy * 5 };
                CGFloat arm = outwards ? 5 : -5;
                c.moveToPoint(tip.x + dx * arm, tip.y);
                c.addLineToPoint(tip.x, tip.y);
                c.addLineToPoint(tip.x, tip.y + dy * arm);
            }
            c.strokePath();
        };
    };
    // The names follow the action: tavo_zoom_in gets the marks pointing out, tavo_zoom_out those
    // pointing in.
    ok &= writePicture(folder, "tavo_zoom_in", CGSizeMake(28, 28), zoom(true));
    ok &= writePicture(folder, "tavo_zoom_out", CGSizeMake(28, 28), zoom(false));
    ok &= writePicture(folder, "tavo_back", CGSizeMake(45, 28), [&](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 45, 28), 14, shade);
        c.setStrokeColor(kWhite);
        c.setLineWidth(2.5);
        c.beginPath();
        c.moveToPoint(25, 7);
        c.addLineToPoint(18, 14);
        c.addLineToPoint(25, 21);
        c.strokePath();
    });
    ok &= writePicture(folder, "tavo_logo_bg", CGSizeMake(360, 200), [](CGContext& c) {
        c.setFillColor(UIColor(0.08, 0.08, 0.1, 1));
        c.fillRect(CGRectMake(0, 0, 360, 200));
    });
    // Just the word, with no ground painted behind it; the dark ground is the separate picture
    // tavo_logo_bg.
    ok &= writePicture(folder, "tavo_logo", CGSizeMake(134, 47), [](CGContext&) {
        drawCentredText("orvik", CGRectMake(0, 6, 134, 36), UIFont::boldSystemFontOfSize(30), kOrange);
    });
    // A ring with one bright dot, a sixth of a turn further in each frame.
    for (int frame = 0; frame < 6; ++frame) {
        ok &= writePicture(folder, "tavo_loading_" + std::to_string(frame + 1), CGSizeMake(26, 26), [frame](CGContext& c) {
            for (int dot = 0; dot < 6; ++dot) {
                // Dot 0 is at the top and the others follow clockwise, 60 degrees apart. The
                // centres are 9 points from the middle and the dots have radius 2.5, so the ring
                // keeps 1.5 points from the picture's edge.
                double angle = 2 * kPi * dot / 6 - kPi / 2;
                c.setFillColor(dot == frame ? kOrange : UIColor(1, 1, 1, 0.35));
                c.fillEllipseInRect(CGRectMake(13 + 9 * std::cos(angle) - 2.5, 13 + 9 * std::sin(angle) - 2.5, 5, 5));
            }
        });
    }
    return ok;
}

}

int main(int argc, char** argv)
{
    // Checked before argv[1] is read; the status 2 sets a wrong call apart from a failed drawing,
    // which gives 1.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: orvik-artwork OUTPUT_FOLDER [USER_CENTRE_BUNDLE]\n");
        return 2;
    }
    std::string folder = argv[1];
    // The groups run in this order and the first that reports failure ends the chain, so the
    // pictures of later groups aren't drawn in that run. The last term is true at once when there
    // is no second folder; this keeps argv[2], then a null pointer, from being turned into a
    // string.
    bool ok = drawPullAndLoading(folder) && drawStatePictures(folder) && drawGridItems(folder) && drawAlertParts(folder)
        && drawSmallPictures(folder) && drawBackButton(folder) && drawTabIcons(folder) && drawSplashAndGuides(folder) && drawNewsPictures(folder)
        && drawCommentPictures(folder) && drawPlayerAdParts(folder) && drawSharePictures(folder)
        && drawSearchPictures(folder)
        && drawGamePictures(folder)
        && drawMyAreaPictures(folder)
        && drawVideoPictures(folder)
        && drawLivePictures(folder)
        && drawStrategyPictures(folder)
        && drawStrategyCategoryPictures(folder)
        && drawPCGamePictures(folder)
        && drawFrontPagePictures(folder)
        && drawBundlePictures(folder)
        && (argc < 3 || drawUserCenterPictures(argv[2]));
    return ok ? 0 : 1;
}
