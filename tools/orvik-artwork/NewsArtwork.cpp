/*
 * Draws the pictures of the article and picture lists in code and writes each into one folder
 * under a fixed name. The last function runs three groups in turn: row marks, bar buttons,
 * placeholders. Each group hands writePicture a name, a size and a painter, and the paint helpers
 * draw shapes that several pictures share in different colours. Coordinates start at the top left
 * with y growing downward, and most helpers use fixed numbers that fit just one canvas size.
 * Success travels back as a bool, so a false result says something failed but not which picture.
 */
#include "tools/orvik-artwork/NewsArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const UIColor kInk(0.28, 0.26, 0.24, 1);
const UIColor kRed(0.94, 0.38, 0.22, 1);    // f06239
const UIColor kBlue(0.25, 0.55, 0.85, 1);
const UIColor kGreen(0.32, 0.79, 0.55, 1);  // 52ca8d
const UIColor kPlaceholder(0.94, 0.94, 0.94, 1);

// A small rounded tag with a word on it, as the rows' badges are.
bool writeBadge(const std::string& folder, const std::string& name, const std::string& word, const UIColor& color)
{
    // The painter captures word and color by reference, so it may run only while this call is
    // still on the stack. The word's box starts half a unit down and is one unit shorter than the
    // tag, which keeps it centred on the tag's middle line at 6.5.
    return writePicture(folder, name, CGSizeMake(26, 13), [&](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 26, 13), 2, color);
        drawCentredText(word, CGRectMake(0, 0.5, 26, 12), UIFont::systemFontOfSize(9), kWhite);
    });
}

// Walks ten points round the centre, alternating tips and inner corners, and fills or strokes the
// closed outline. The caller has to leave room for the radius on every side of the centre, plus
// some of the line width when the star is not filled.
void paintStar(CGContext& c, CGPoint centre, CGFloat radius, const UIColor& color, bool filled)
{
    c.beginPath();
    for (int point = 0; point < 10; ++point) {
        // Even points are tips at the full radius and odd ones are inner corners at 0.45 of it.
        // With centre (12, 13) and radius 10, point 0 lands on (12, 3) and point 1, at radius 4.5,
        // near (14.6, 9.4).
        CGFloat r = point % 2 == 0 ? radius : radius * 0.45;
        // Starting at minus a quarter turn puts the first tip straight up, since y grows downward.
        // Each step adds 36 degrees, so ten steps make one full turn.
        double angle = -kPi / 2 + point * kPi / 5;
        CGPoint at { centre.x + r * std::cos(angle), centre.y + r * std::sin(angle) };
        if (point == 0)
            c.moveToPoint(at.x, at.y);
        else
            c.addLineToPoint(at.x, at.y);
    }
    c.closePath();
    if (filled) {
        c.setFillColor(color);
        c.fillPath();
    } else {
        c.setStrokeColor(color);
        c.setLineWidth(1.6);
        c.strokePath();
    }
}

// Draws a speech bubble that fills rect: a rounded body over the upper 78 percent and a pointed
// tail at the lower left. For a 12 by 11 rect the body ends at 8.58 and the tail runs from there
// to (3, 11).
void paintBubble(CGContext& c, const CGRect& rect, const UIColor& color)
{
    fillRoundedRect(c, CGRectMake(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height * 0.78), 3, color);
    c.setFillColor(color);
    c.beginPath();
    CGFloat bottom = rect.origin.y + rect.size.height * 0.78;
    // The tail starts one unit inside the body, so the two fills overlap and no gap shows between
    // them. Both use the same opaque grey or orange, which hides the overlap; a translucent colour
    // would show it darker.
    c.moveToPoint(rect.origin.x + rect.size.width * 0.25, bottom - 1);
    c.addLineToPoint(rect.origin.x + rect.size.width * 0.25, rect.origin.y + rect.size.height);
    c.addLineToPoint(rect.origin.x + rect.size.width * 0.5, bottom - 1);
    c.closePath();
    c.fillPath();
}

// Draws an open tray with an arrow rising out of it. The coordinates are fixed for a 24 by 24
// canvas and do not scale.
void paintShare(CGContext& c, const UIColor& color)
{
    c.setStrokeColor(color);
    c.setLineWidth(2);
    c.beginPath();
    c.moveToPoint(6, 10);
    c.addLineToPoint(6, 21);
    c.addLineToPoint(18, 21);
    c.addLineToPoint(18, 10);
    c.strokePath();
    c.beginPath();
    c.moveToPoint(12, 15);
    c.addLineToPoint(12, 3);
    // A new moveToPoint starts a separate piece of the same path, so the arrow head is not joined
    // to the foot of the shaft by a stray line.
    c.moveToPoint(8, 7);
    c.addLineToPoint(12, 3);
    c.addLineToPoint(16, 7);
    c.strokePath();
}

// Draws a ring and a handle for a 22 by 22 canvas. The ring is centred on (9, 9) with radius 6, so
// its lower right edge is near (13.2, 13.2), and the handle starting at 13.5 still touches it
// because both lines are 2 wide.
void paintMagnifier(CGContext& c, const UIColor& color)
{
    c.setStrokeColor(color);
    c.setLineWidth(2);
    c.strokeEllipseInRect(CGRectMake(3, 3, 12, 12));
    c.beginPath();
    c.moveToPoint(13.5, 13.5);
    c.addLineToPoint(19, 19);
    c.strokePath();
}

// Strokes shaft, arrow head and base line as three pieces of one path, so one colour and width
// serve them all. It is laid out for a 30 by 30 canvas.
void paintDownload(CGContext& c, const UIColor& color)
{
    c.setStrokeColor(color);
    c.setLineWidth(2.5);
    c.beginPath();
    c.moveToPoint(15, 5);
    c.addLineToPoint(15, 19);
    c.moveToPoint(9, 13);
    c.addLineToPoint(15, 19);
    c.addLineToPoint(21, 13);
    c.moveToPoint(6, 24);
    c.addLineToPoint(24, 24);
    c.strokePath();
}

// A grey field with the app's mark in its middle, for pictures still loading.
Painter placeholder(CGSize size)
{
    return [size](CGContext& c) {
        c.setFillColor(kPlaceholder);
        c.fillRect(CGRectMake(0, 0, size.width, size.height));
        // The mark follows the shorter side, so it fits wide and tall fields alike. A 320 by 160
        // field gives a mark of 64 at (128, 48) with corners of 12.8 and a font of about 15.4.
        CGFloat mark = std::min(size.width, size.height) * 0.4;
        fillRoundedRect(c, CGRectMake((size.width - mark) / 2, (size.height - mark) / 2, mark, mark), mark / 5, kLightGrey);
        drawCentredText("orvik", CGRectMake(0, (size.height - mark * 0.3) / 2 - 1, size.width, mark * 0.4), UIFont::boldSystemFontOfSize(mark * 0.24),
            kWhite);
    };
}

bool drawRowMarks(const std::string& folder)
{
    // The eight badges are joined with &&, so the first one that fails skips the badges after it.
    // The pictures below use &=, which calls writePicture even when ok is already false, so they
    // are still attempted.
    bool ok = writeBadge(folder, "topic_icon", "专题", kBlue) && writeBadge(folder, "dujia_icon", "独家", kRed)
        && writeBadge(folder, "yuanchuang_icon", "原创", kGreen) && writeBadge(folder, "hot_icon", "热门", kDeepOrange)
        && writeBadge(folder, "qgplay_icon", "手游", kOrange) && writeBadge(folder, "ravivuz_icon", "端游", kInk)
        && writeBadge(folder, "gameRelateGiftIcon", "礼包", kRed) && writeBadge(folder, "gameRelateLiveIcon", "直播", kBlue);
    // As large as the badge places that show it (25 x 14): a pattern there
    // shows no more than that, and an image view squeezes it into that.
    ok &= writePicture(folder, "game_home_ad_tuiguang", CGSizeMake(25, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 25, 14), 2, UIColor(0, 0, 0, 0.45));
        drawCentredText("推广", CGRectMake(0, 1, 25, 13), UIFont::systemFontOfSize(9), kWhite);
    });
    // Has the same size and text box as the picture above, but is only an outline with grey text,
    // so whatever lies behind it shows through.
    ok &= writePicture(folder, "Ad_icon", CGSizeMake(25, 14), [](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(0, 0, 25, 14), 2, kGrey, 1);
        drawCentredText("广告", CGRectMake(0, 1, 25, 13), UIFont::systemFontOfSize(9), kGrey);
    });
    ok &= writePicture(folder, "news_comment_icon", CGSizeMake(12, 11), [](CGContext& c) { paintBubble(c, CGRectMake(0, 0, 12, 11), kGrey); });
    ok &= writePicture(folder, "news_video_play", CGSizeMake(24, 24), [](CGContext& c) {
        c.setFillColor(UIColor(0, 0, 0, 0.5));
        c.fillEllipseInRect(CGRectMake(0, 0, 24, 24));
        c.setFillColor(kWhite);
        c.beginPath();
        c.moveToPoint(9, 6);
        c.addLineToPoint(18, 12);
        c.addLineToPoint(9, 18);
        c.closePath();
        c.fillPath();
    });
    ok &= writePicture(folder, "gif_mark", CGSizeMake(38, 13), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 38, 13), 2, kDeepOrange);
        drawCentredText("GIF", CGRectMake(0, 0.5, 38, 12), UIFont::boldSystemFontOfSize(9), kWhite);
    });
    ok &= writePicture(folder, "photo_count_icon", CGSizeMake(14, 11), [](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(0, 0, 14, 11), 2, kWhite, 1.2);
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(4, 3, 5, 5));
    });
    ok &= writePicture(folder, "photo_tip_bg", CGSizeMake(38, 15), [](CGContext& c) {
        // A radius of half the height turns the ends into half circles.
        fillRoundedRect(c, CGRectMake(0, 0, 38, 15), 7.5, UIColor(0, 0, 0, 0.5));
    });
    for (int rank = 1; rank <= 3; ++rank) {
        // The colours are in rank order and the array starts at 0, so rank 1 takes medals[0].
        // Raising the loop's limit needs a further colour here, or the index runs past the end.
        const UIColor medals[] = { UIColor(0.96, 0.72, 0.1, 1), UIColor(0.66, 0.7, 0.75, 1), UIColor(0.8, 0.5, 0.25, 1) };
        ok &= writePicture(folder, "rank_" + std::to_string(rank), CGSizeMake(24, 28), [&](CGContext& c) {
            c.setFillColor(medals[rank - 1]);
            c.fillEllipseInRect(CGRectMake(1, 5, 22, 22));
            // The text box spans 8 to 24, so its middle is at 16, the same as the disc's, which
            // spans 5 to 27.
            drawCentredText(std::to_string(rank), CGRectMake(1, 8, 22, 16), UIFont::boldSystemFontOfSize(13), kWhite);
        });
    }
    ok &= writePicture(folder, "rank_other", CGSizeMake(24, 28), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(2, 6, 20, 20), 4, kGrey);
    });
    return ok;
}

bool drawBarButtons(const std::string& folder)
{
    bool ok = writePicture(folder, "search_background_white", CGSizeMake(40, 32), [](CGContext& c) {
        // Radius 16 is half the height, which leaves a straight middle 8 wide between two round
        // ends.
        fillRoundedRect(c, CGRectMake(0, 0, 40, 32), 16, kWhite);
    });
    ok &= writePicture(folder, "shoucang_news", CGSizeMake(24, 24), [](CGContext& c) { paintStar(c, CGPointMake(12, 13), 10, kInk, false); });
    // Shares centre and radius with the outlined star, so the star stays in place when one picture
    // replaces the other.
    ok &= writePicture(folder, "shoucang_news_press", CGSizeMake(24, 24), [](CGContext& c) {
        paintStar(c, CGPointMake(12, 13), 10, kDeepOrange, true);
    });
    ok &= writePicture(folder, "share_btn_normal", CGSizeMake(24, 24), [](CGContext& c) { paintShare(c, kInk); });
    ok &= writePicture(folder, "share_btn_highlight", CGSizeMake(24, 24), [](CGContext& c) { paintShare(c, kDeepOrange); });
    // Each pass writes one state of three controls. The shapes are the same in both states and
    // only the colour and the name differ.
    for (bool down : { false, true }) {
        ok &= writePicture(folder, down ? "stratgey_nav_more_down" : "stratgey_nav_more_up", CGSizeMake(24, 24), [down](CGContext& c) {
            c.setFillColor(down ? kDeepOrange : kInk);
            // The dots start at 3, 10 and 17 and are 4 wide, so the last ends at 21 and the margin
            // is 3 on both sides of the 24 wide canvas.
            for (int dot = 0; dot < 3; ++dot)
                c.fillEllipseInRect(CGRectMake(3 + dot * 7, 10, 4, 4));
        });
        ok &= writePicture(folder, down ? "game_common_comment_selected" : "game_common_comment", CGSizeMake(21, 20),
            [down](CGContext& c) { paintBubble(c, CGRectMake(0, 0, 21, 20), down ? kDeepOrange : UIColor(0.95, 0.45, 0.1, 1)); });
        ok &= writePicture(folder, down ? "game_bar_button_search_s" : "game_bar_button_search_n", CGSizeMake(22, 22),
            [down](CGContext& c) { paintMagnifier(c, down ? kDeepOrange : kInk); });
    }
    ok &= writePicture(folder, "bigPicture_download_normal", CGSizeMake(30, 30), [](CGContext& c) { paintDownload(c, kWhite); });
    // The same arrow as the picture above in mostly transparent white, so it looks faded over
    // whatever is behind it.
    ok &= writePicture(folder, "can_not_download", CGSizeMake(30, 30), [](CGContext& c) { paintDownload(c, UIColor(1, 1, 1, 0.35)); });
    for (bool selected : { false, true }) {
        ok &= writePicture(folder, selected ? "editor-select" : "editor", CGSizeMake(22, 22), [selected](CGContext& c) {
            c.setStrokeColor(selected ? kDeepOrange : kGrey);
            c.setLineWidth(1.5);
            c.strokeEllipseInRect(CGRectMake(1, 1, 20, 20));
            // The selected state adds a disc from 5 to 17 inside the ring from 1 to 21. Both are
            // centred on 11, so an even gap stays between them.
            if (selected) {
                c.setFillColor(kDeepOrange);
                c.fillEllipseInRect(CGRectMake(5, 5, 12, 12));
            }
        });
    }
    return ok;
}

bool drawPlaceholders(const std::string& folder)
{
    bool ok = writePicture(folder, "placeholder-logo", CGSizeMake(40, 40), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 40, 40), 8, kLightGrey);
        drawCentredText("orvik", CGRectMake(0, 13, 40, 14), UIFont::boldSystemFontOfSize(10), kWhite);
    });
    // The size is given twice, once for the canvas and once for the painter, and both must change
    // together or the mark moves off centre.
    ok &= writePicture(folder, "placeholder-scoll", CGSizeMake(320, 160), placeholder(CGSizeMake(320, 160)));
    ok &= writePicture(folder, "placeholder_612_250", CGSizeMake(306, 125), placeholder(CGSizeMake(306, 125)));
    ok &= writePicture(folder, "imagekuang", CGSizeMake(120, 120), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 120, 120), 4, kWhite);
        // The outline comes after the fill, because the white would otherwise cover part of the
        // line.
        strokeRoundedRect(c, CGRectMake(0, 0, 120, 120), 4, kLightGrey, 1);
    });
    ok &= writePicture(folder, "BG_Preferential_Image", CGSizeMake(85, 21), [](CGContext& c) {
        c.setFillColor(UIColor(0, 0, 0, 0.5));
        c.fillRect(CGRectMake(0, 0, 85, 21));
    });
    return ok;
}

} // namespace

// The groups are joined with &&, so a failure in one group keeps the later groups from running.
// The folder may then hold only part of the set when this returns false.
bool drawNewsPictures(const std::string& folder)
{
    return drawRowMarks(folder) && drawBarButtons(folder) && drawPlaceholders(folder);
}
