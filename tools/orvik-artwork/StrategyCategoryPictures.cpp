/*
 * Paints the pictures of the category menu, the ranked rows and the subscribed zones, handing
 * writePicture a name, a size and a lambda that draws in points with y growing downward. The three
 * group functions collect their results in `ok` with &=, so a picture that can't be written
 * doesn't keep the rest of its group from being tried. The entry point joins the groups with &&,
 * so a group that reports failure stops the ones after it. Shapes needed in more than one colour
 * or direction sit in two paint helpers.
 */
#include "tools/orvik-artwork/StrategyCategoryPictures.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

namespace {

// Constants at namespace scope need no capture, so the captureless lambdas below can use them
// directly.
const UIColor kInk(0.36, 0.36, 0.36, 1);
const UIColor kLine(0.90, 0.90, 0.90, 1);
const UIColor kBlue(0.26, 0.55, 0.96, 1);

// A chevron in a square: pointing down, or right.
void paintChevron(CGContext& c, CGFloat size, bool down, const UIColor& color)
{
    c.setStrokeColor(color);
    // The line scales with the square: 2 points for the 20-point header arrows.
    c.setLineWidth(size / 10);
    c.beginPath();
    // At size 20 the down chevron runs (5, 7.6), (10, 12.4), (15, 7.6).
    if (down) {
        c.moveToPoint(size * 0.25, size * 0.38);
        c.addLineToPoint(size * 0.5, size * 0.62);
        c.addLineToPoint(size * 0.75, size * 0.38);
    } else {
        c.moveToPoint(size * 0.4, size * 0.25);
        c.addLineToPoint(size * 0.62, size * 0.5);
        c.addLineToPoint(size * 0.4, size * 0.75);
    }
    c.strokePath();
}

// Four small squares: the category button of the navigation bar.
void paintCategoryGrid(CGContext& c, const UIColor& color)
{
    // Steps of 9 with squares of 7 leave a gap of 2: the squares cover 4 to 11 and 13 to 20, which
    // keeps a margin of 4 on both sides of the 24-point picture.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            fillRoundedRect(c, CGRectMake(4 + column * 9, 4 + row * 9, 7, 7), 1.5, color);
    }
}

bool drawCategoryMenu(const std::string& folder)
{
    // The odd spellings are part of the names passed to writePicture; changing one changes the
    // picture's name.
    bool ok = writePicture(folder, "stratgey_nav_cat_up", CGSizeMake(24, 24), [](CGContext& c) { paintCategoryGrid(c, kInk); });
    ok &= writePicture(folder, "stratgey_nav_cat_down", CGSizeMake(24, 24), [](CGContext& c) { paintCategoryGrid(c, kDeepOrange); });
    ok &= writePicture(folder, "header_arrow_close", CGSizeMake(20, 20), [](CGContext& c) { paintChevron(c, 20, true, kGrey); });
    ok &= writePicture(folder, "header_arrow_default", CGSizeMake(20, 20), [](CGContext& c) { paintChevron(c, 20, false, kGrey); });
    ok &= writePicture(folder, "header_arrow_default_hl", CGSizeMake(20, 20), [](CGContext& c) { paintChevron(c, 20, false, kDeepOrange); });
    ok &= writePicture(folder, "strategy_category_line", CGSizeMake(320, 1), [](CGContext& c) {
        c.setFillColor(kLine);
        c.fillRect(CGRectMake(0, 0, 320, 1));
    });
    ok &= writePicture(folder, "strategy_catagory_bg2", CGSizeMake(83, 25), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 83, 25), 3, UIColor(0.97, 0.97, 0.97, 1));
        strokeRoundedRect(c, CGRectMake(0.5, 0.5, 82, 24), 3, kLine, 1);
    });
    return ok;
}

bool drawRankRow(const std::string& folder)
{
    bool ok = writePicture(folder, "strategy_btn_subscribe_up", CGSizeMake(50, 24), [](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(0.5, 0.5, 49, 23), 4, kDeepOrange, 1);
        drawCentredText("订阅", CGRectMake(0, 4, 50, 16), UIFont::systemFontOfSize(12), kDeepOrange);
    });
    ok &= writePicture(folder, "strategy_btn_subscribed", CGSizeMake(50, 24), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 50, 24), 4, kGrey);
        drawCentredText("已订阅", CGRectMake(0, 4, 50, 16), UIFont::systemFontOfSize(12), kWhite);
    });
    ok &= writePicture(folder, "strategy_rank_bg", CGSizeMake(22, 22), [](CGContext& c) {
        c.setFillColor(kDeepOrange);
        c.fillEllipseInRect(CGRectMake(0, 0, 22, 22));
    });
    return ok;
}

bool drawSubscribedZones(const std::string& folder)
{
    bool ok = writePicture(folder, "edit_btn", CGSizeMake(44, 24), [](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(0.5, 0.5, 43, 23), 4, kInk, 1);
        drawCentredText("编辑", CGRectMake(0, 4, 44, 16), UIFont::systemFontOfSize(12), kInk);
    });
    ok &= writePicture(folder, "complete_btn", CGSizeMake(44, 24), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 44, 24), 4, kDeepOrange);
        drawCentredText("完成", CGRectMake(0, 4, 44, 16), UIFont::systemFontOfSize(12), kWhite);
    });
    // The two game badges share one size and text box and differ in fill colour and wording.
    ok &= writePicture(folder, "phoneGame_icon", CGSizeMake(28, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 28, 14), 3, kDeepOrange);
        drawCentredText("手游", CGRectMake(0, 1, 28, 12), UIFont::systemFontOfSize(9), kWhite);
    });
    ok &= writePicture(folder, "pcGame_icon", CGSizeMake(28, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 28, 14), 3, kBlue);
        drawCentredText("端游", CGRectMake(0, 1, 28, 12), UIFont::systemFontOfSize(9), kWhite);
    });
    // Four strokes, one per side and 12 points long, leave the middle from 16 to 44 empty. Each
    // moveToPoint starts a new subpath, so a single strokePath draws them all without joining
    // them.
    ok &= writePicture(folder, "btn_subcenter_animatin", CGSizeMake(60, 60), [](CGContext& c) {
        c.setStrokeColor(kOrange);
        c.setLineWidth(3);
        c.beginPath();
        c.moveToPoint(30, 4);
        c.addLineToPoint(30, 16);
        c.moveToPoint(30, 44);
        c.addLineToPoint(30, 56);
        c.moveToPoint(4, 30);
        c.addLineToPoint(16, 30);
        c.moveToPoint(44, 30);
        c.addLineToPoint(56, 30);
        c.strokePath();
    });
    return ok;
}

} // namespace

bool drawStrategyCategoryPictures(const std::string& folder)
{
    return drawCategoryMenu(folder) && drawRankRow(folder) && drawSubscribedZones(folder);
}
