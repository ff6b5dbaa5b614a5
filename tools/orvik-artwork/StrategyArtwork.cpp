/*
 * Draws the strategy screens' pictures in five groups and writes them into one folder. Most are
 * made by three writers, for a plain filled shape, an outlined button and a word on a rounded
 * tile, and the rest have painters of their own. Inside a group every picture is attempted even
 * after a failure, but the groups are chained so that a failed one stops those after it. The last
 * group also makes the two guide pages, which depend on a change of blend mode in a strict order.
 */
#include "tools/orvik-artwork/StrategyArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

namespace {

const UIColor kInk(0.36, 0.36, 0.36, 1);
const UIColor kRed(0.94, 0.38, 0.22, 1);   // f06239
const UIColor kGreen(0.32, 0.79, 0.55, 1); // 52ca8d
const UIColor kTeal(0.32, 0.80, 0.73, 1);  // 51ccba
const UIColor kBlue(0.26, 0.55, 0.96, 1);  // 428df4
const UIColor kPlaceholder(0.94, 0.94, 0.94, 1);
const UIColor kTipGrey(0.2, 0.2, 0.2, 1);
const UIColor kShade(0, 0, 0, 0.72);

// Fills the whole canvas with one colour. Radius 0 gives square corners and half the height gives
// round ends: the bubbles are 17 high with radius 8.5, so the 22 wide one keeps a straight part of
// 5. The painter refers to the arguments, so it has to run before this returns.
bool writeFill(const std::string& folder, const std::string& name, CGSize size, const UIColor& color, CGFloat radius)
{
    return writePicture(folder, name, size, [&](CGContext& c) { fillRoundedRect(c, CGRectMake(0, 0, size.width, size.height), radius, color); });
}

bool writeOutlineButton(const std::string& folder, const std::string& name, const UIColor& color, bool pressed)
{
    return writePicture(folder, name, CGSizeMake(60, 30), [&](CGContext& c) {
        // The pressed state only adds a faint tint of the button's own colour under the same
        // outline. The tint goes first so that it does not lie over the line.
        if (pressed)
            fillRoundedRect(c, CGRectMake(0, 0, 60, 30), 4, color.colorWithAlphaComponent(0.15));
        // The outline is one unit wide and its box is inset by half a unit, which keeps the line
        // within the 60 by 30 canvas.
        strokeRoundedRect(c, CGRectMake(0.5, 0.5, 59, 29), 4, color, 1);
    });
}

bool writeWordIcon(const std::string& folder, const std::string& name, CGSize size, const std::string& word, const UIColor& color)
{
    // Corners, text box and font all follow the height, and the width only stretches the tile. A
    // height of 30 gives corners of 7.5, a text box from 5.4 to 26.4 and a font of 15; a height of
    // 18 gives a font of 9.
    return writePicture(folder, name, size, [&](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, size.width, size.height), size.height / 4, color);
        drawCentredText(word, CGRectMake(0, size.height * 0.18, size.width, size.height * 0.7), UIFont::boldSystemFontOfSize(size.height * 0.5), kWhite);
    });
}

// Draws an arrow pointing down at a base line, scaled to a square canvas. For size 20 the line is
// 2 wide, the shaft runs from 3 to 14 and the base lies at 17. One stroke at the end draws all
// three pieces.
void paintArrowDown(CGContext& c, CGFloat size, const UIColor& color)
{
    c.setStrokeColor(color);
    c.setLineWidth(size / 10);
    c.beginPath();
    c.moveToPoint(size / 2, size * 0.15);
    c.addLineToPoint(size / 2, size * 0.7);
    c.moveToPoint(size * 0.28, size * 0.48);
    c.addLineToPoint(size / 2, size * 0.7);
    c.addLineToPoint(size * 0.72, size * 0.48);
    c.moveToPoint(size * 0.18, size * 0.85);
    c.addLineToPoint(size * 0.82, size * 0.85);
    c.strokePath();
}

bool drawGridAndBubbles(const std::string& folder)
{
    // The two menu faces share a size and differ only in colour, so swapping them does not move
    // the cell's contents.
    bool ok = writeFill(folder, "menu_touch_up", CGSizeMake(100, 83), kWhite, 0);
    ok &= writeFill(folder, "menu_touch_down", CGSizeMake(100, 83), kLightGrey, 0);
    ok &= writePicture(folder, "downLoad_game_icon", CGSizeMake(28, 28), [](CGContext& c) { paintArrowDown(c, 28, kGreen); });
    ok &= writeFill(folder, "bubble", CGSizeMake(22, 17), kRed, 8.5);
    ok &= writeFill(folder, "bubble_small", CGSizeMake(22, 17), kRed, 8.5);
    ok &= writeFill(folder, "bubble_mid", CGSizeMake(30, 17), kRed, 8.5);
    ok &= writeFill(folder, "bubble_big", CGSizeMake(34, 17), kRed, 8.5);
    ok &= writeWordIcon(folder, "sub_menu_new", CGSizeMake(30, 30), "新", kBlue);
    ok &= writeWordIcon(folder, "sub_menu_video", CGSizeMake(30, 30), "视", kRed);
    ok &= writeWordIcon(folder, "sub_menu_image", CGSizeMake(30, 30), "图", kGreen);
    ok &= writeWordIcon(folder, "sub_menu_strategy", CGSizeMake(30, 30), "攻", kDeepOrange);
    return ok;
}

bool drawBarIcons(const std::string& folder)
{
    bool ok = writePicture(folder, "btn_substrategy_icon", CGSizeMake(20, 20), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        c.beginPath();
        c.moveToPoint(10, 3);
        c.addLineToPoint(10, 17);
        // The second moveToPoint lifts the pen between the bars, so the plus is two separate
        // lines, both running from 3 to 17 and crossing at 10.
        c.moveToPoint(3, 10);
        c.addLineToPoint(17, 10);
        c.strokePath();
    });
    ok &= writePicture(folder, "btn_downLoad_icon", CGSizeMake(20, 20), [](CGContext& c) { paintArrowDown(c, 20, kWhite); });
    ok &= writePicture(folder, "gift_detail_button_icon_gift", CGSizeMake(20, 20), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(3, 8, 14, 10), 1, kWhite);
        // The lid spans 5 to 9 and the box starts at 8, so they overlap by one unit and no line
        // shows between them. The red ribbon is painted after both because it has to cross them.
        fillRoundedRect(c, CGRectMake(2, 5, 16, 4), 1, kWhite);
        c.setFillColor(kRed);
        c.fillRect(CGRectMake(9, 5, 2, 13));
    });
    return ok;
}

bool drawTiles(const std::string& folder)
{
    bool ok = writePicture(folder, "delete_icon", CGSizeMake(17, 17), [](CGContext& c) {
        c.setFillColor(kRed);
        c.fillEllipseInRect(CGRectMake(0, 0, 17, 17));
        c.setFillColor(kWhite);
        // The bar runs from 7.5 to 9.5, centred on 8.5, the middle of the 17 high disc.
        c.fillRect(CGRectMake(4, 7.5, 9, 2));
    });
    ok &= writeWordIcon(folder, "newPhoneGame_icon", CGSizeMake(22, 18), "手", kGreen);
    ok &= writeWordIcon(folder, "computerGame_icon", CGSizeMake(22, 18), "端", kBlue);
    ok &= writeFill(folder, "placeholder-feature-corner", CGSizeMake(70, 70), kPlaceholder, 20);
    ok &= writeFill(folder, "placeholder-feature", CGSizeMake(65, 65), kPlaceholder, 15);
    ok &= writePicture(folder, "subscribe_add", CGSizeMake(70, 70), [](CGContext& c) {
        strokeRoundedRect(c, CGRectMake(1, 1, 68, 68), 20, kGrey, 1.5);
        c.setFillColor(kGrey);
        // Two bars 2 wide and 30 long, both centred on (35, 35), make the plus in the middle of
        // the 70 by 70 tile.
        c.fillRect(CGRectMake(34, 20, 2, 30));
        c.fillRect(CGRectMake(20, 34, 30, 2));
    });
    ok &= writeFill(folder, "edit_btn_normal", CGSizeMake(39, 22), kDeepOrange, 11);
    ok &= writeFill(folder, "complete_btn_normal", CGSizeMake(39, 22), kGreen, 11);
    return ok;
}

bool drawRows(const std::string& folder)
{
    bool ok = writeWordIcon(folder, "strategy_recommend_icon", CGSizeMake(24, 24), "荐", kRed);
    ok &= writePicture(folder, "strategy_red_dot", CGSizeMake(8, 8), [](CGContext& c) {
        c.setFillColor(kRed);
        c.fillEllipseInRect(CGRectMake(0, 0, 8, 8));
    });
    // Each outlined button comes as a plain and a pressed picture of one colour. The pair has to
    // keep the same colour argument, as only the flag should set them apart.
    ok &= writeOutlineButton(folder, "sub_btn_up", kDeepOrange, false);
    ok &= writeOutlineButton(folder, "sub_btn_down", kDeepOrange, true);
    ok &= writeFill(folder, "subed_btn", CGSizeMake(60, 30), kGrey, 4);
    ok &= writeOutlineButton(folder, "blue_normal", kBlue, false);
    ok &= writeOutlineButton(folder, "blue_pressed", kBlue, true);
    ok &= writeOutlineButton(folder, "green_normal", kTeal, false);
    ok &= writeOutlineButton(folder, "green_pressed", kTeal, true);
    return ok;
}

// The tips over the lists are solid: the rows under them do not show
// through their text. The first-visit guide shades the page it introduces
// and leaves a clear window on what it points at: the mobile and PC
// segments of the title bar, then the first subscribed zone.
bool drawOverlaysAndGuide(const std::string& folder)
{
    bool ok = writeFill(folder, "floatinlayer", CGSizeMake(233, 109), kTipGrey, 8);
    ok &= writeFill(folder, "closeFloatinlayer_btn_normal", CGSizeMake(39, 22), kDeepOrange, 4);
    ok &= writeFill(folder, "closeFloatinlayer_btn_pressed", CGSizeMake(39, 22), kOrange, 4);
    // Texts and spotlights are matched by position: entry 0 belongs to the first page and entry 1
    // to the second. A third page needs an entry in both arrays and a higher loop limit.
    const char* texts[] = { "订阅你喜欢的游戏专区", "专区更新会在这里提醒你" };
    const CGRect spotlights[] = { CGRectMake(148, 24, 150, 36), CGRectMake(8, 112, 118, 140) };
    for (int page = 0; page < 2; ++page) {
        // The index starts at 0 but the names count from 1, so page 0 writes SubscribeGuide(1).
        std::string name = "SubscribeGuide(" + std::to_string(page + 1) + ")";
        ok &= writePicture(folder, name, CGSizeMake(375, 667), [&](CGContext& c) {
            c.setFillColor(kShade);
            c.fillRect(CGRectMake(0, 0, 375, 667));
            // Clear removes what is already there instead of painting over it, so the next fill
            // cuts a transparent window into the shade and its white colour has no effect. The
            // shade has to be painted before this, or there would be nothing to cut.
            c.setBlendMode(CGBlendMode::Clear);
            fillRoundedRect(c, spotlights[page], 8, kWhite);
            // Normal mode must return before the outline and texts, which would otherwise erase
            // the shade too. The outline follows the cut so that its inner half is not removed
            // with the window.
            c.setBlendMode(CGBlendMode::Normal);
            strokeRoundedRect(c, spotlights[page], 8, kOrange, 2);
            // The texts begin at 300, below both windows, which end at 60 and 252, so they stay on
            // the shade on either page.
            drawCentredText(texts[page], CGRectMake(0, 300, 375, 30), UIFont::boldSystemFontOfSize(20), kWhite);
            drawCentredText("点击继续", CGRectMake(0, 340, 375, 24), UIFont::systemFontOfSize(14), kLightGrey);
        });
    }
    return ok;
}

} // namespace

// Runs the groups in order and stops at the first that returns false. The guide pages come last,
// so they are written only if everything before them succeeded.
bool drawStrategyPictures(const std::string& folder)
{
    return drawGridAndBubbles(folder) && drawBarIcons(folder) && drawTiles(folder) && drawRows(folder) && drawOverlaysAndGuide(folder);
}
