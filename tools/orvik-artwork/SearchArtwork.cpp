/*
 * Draws the search screens' pictures and writes them by name into one folder. The category buttons
 * come first, each as a grey ring and as a coloured disc around the same sign, followed by the
 * magnifiers, badges, placeholder and gift boxes. The magnifier scales with the size it is given,
 * while the category signs and gift boxes are fixed to one canvas. Results are gathered with &=,
 * so one failure does not stop the later pictures, yet the final result is still false.
 */
#include "tools/orvik-artwork/SearchArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const UIColor kCaption(0.49, 0.49, 0.49, 1); // 7e7e7e

// One row of the category table. The name serves twice: it becomes part of the picture names and
// it selects the sign to draw.
struct Category {
    const char* name;
    UIColor color;
};

// A ring with a handle, the magnifier of every search control.
void paintMagnifier(CGContext& c, CGFloat size, const UIColor& color)
{
    // All measures are shares of size. At 20 the radius is 6.4 and the centre 8.4, so the ring
    // spans 2 to 14.8 and leaves the lower right for the handle, which ends at 18.4.
    CGFloat radius = size * 0.32;
    CGFloat middle = size * 0.42;
    c.setStrokeColor(color);
    // The line is a tenth of the size but never thinner than 1.5: size 20 gives 2, while 13 would
    // give 1.3 and is raised to 1.5.
    c.setLineWidth(std::max<CGFloat>(1.5, size / 10));
    c.strokeEllipseInRect(CGRectMake(middle - radius, middle - radius, radius * 2, radius * 2));
    c.beginPath();
    double angle = kPi / 4;
    // The point at 45 degrees on the ring, about (12.9, 12.9) for size 20, so the handle starts on
    // the ring at any size.
    c.moveToPoint(middle + radius * std::cos(angle), middle + radius * std::sin(angle));
    c.addLineToPoint(size * 0.92, size * 0.92);
    c.strokePath();
}

// The sign of each category inside its round button.
void paintCategorySign(CGContext& c, const std::string& name, const UIColor& ink)
{
    c.setFillColor(ink);
    c.setStrokeColor(ink);
    c.setLineWidth(2);
    if (name == "game") {
        fillRoundedRect(c, CGRectMake(9, 15, 21, 12), 6, ink);
        // The body is already painted, so switching the fill to white affects only the details on
        // top: a cross centred on (16, 21) and a dot.
        c.setFillColor(kWhite);
        c.fillRect(CGRectMake(13, 20, 6, 2));
        c.fillRect(CGRectMake(15, 18, 2, 6));
        c.fillEllipseInRect(CGRectMake(23, 18, 3, 3));
    } else if (name == "gift") {
        c.fillRect(CGRectMake(11, 19, 17, 10));
        c.fillRect(CGRectMake(10, 15, 19, 4));
        c.setFillColor(kWhite);
        c.fillRect(CGRectMake(18.5, 15, 2, 14));
    } else if (name == "video") {
        c.beginPath();
        c.moveToPoint(15, 12);
        c.addLineToPoint(28, 20);
        c.addLineToPoint(15, 28);
        c.closePath();
        c.fillPath();
    } else if (name == "news") {
        c.fillRect(CGRectMake(11, 12, 17, 2.5));
        c.fillRect(CGRectMake(11, 18, 17, 2.5));
        c.fillRect(CGRectMake(11, 24, 11, 2.5));
    } else {
        // Any name not matched above ends here, which is how "picture" gets its framed hills. A
        // new category without a branch of its own would show this sign too.
        c.strokeRect(CGRectMake(10, 12, 19, 15));
        c.beginPath();
        c.moveToPoint(11, 26);
        c.addLineToPoint(17, 19);
        c.addLineToPoint(21, 23);
        c.addLineToPoint(24, 20);
        c.addLineToPoint(28, 26);
        c.closePath();
        c.fillPath();
    }
}

bool drawCategoryButtons(const std::string& folder)
{
    const Category categories[] = {
        { "game", UIColor(0xc8 / 255.0, 0x95 / 255.0, 0xe7 / 255.0, 1) },
        { "gift", UIColor(0x4d / 255.0, 0xc2 / 255.0, 0x8c / 255.0, 1) },
        { "video", UIColor(0xf9 / 255.0, 0x8a / 255.0, 0x7e / 255.0, 1) },
        { "news", UIColor(0x65 / 255.0, 0xa1 / 255.0, 0xf9 / 255.0, 1) },
        { "picture", UIColor(0xfc / 255.0, 0xae / 255.0, 0x1b / 255.0, 1) },
    };
    bool ok = true;
    // Each row yields two pictures, for example category_game_default and category_game_highlight.
    // The painters refer to name and category by reference, so they must run within the same pass
    // of the loop.
    for (const auto& category : categories) {
        std::string name = category.name;
        ok &= writePicture(folder, "category_" + name + "_default", CGSizeMake(39, 40), [&](CGContext& c) {
            c.setStrokeColor(kGrey);
            c.setLineWidth(1.5);
            // A circle 36 across at (1.5, 2) is centred on the 39 by 40 canvas. The highlighted
            // disc uses the same box, so both states line up.
            c.strokeEllipseInRect(CGRectMake(1.5, 2, 36, 36));
            paintCategorySign(c, name, kCaption);
        });
        ok &= writePicture(folder, "category_" + name + "_highlight", CGSizeMake(39, 40), [&](CGContext& c) {
            c.setFillColor(category.color);
            c.fillEllipseInRect(CGRectMake(1.5, 2, 36, 36));
            paintCategorySign(c, name, kWhite);
        });
    }
    return ok;
}

} // namespace

bool drawSearchPictures(const std::string& folder)
{
    bool ok = drawCategoryButtons(folder);
    ok &= writePicture(folder, "nav_search", CGSizeMake(20, 20), [](CGContext& c) { paintMagnifier(c, 20, kCaption); });
    ok &= writePicture(folder, "nav_search_hl", CGSizeMake(20, 20), [](CGContext& c) { paintMagnifier(c, 20, kDeepOrange); });
    ok &= writePicture(folder, "HeadSearchIcon", CGSizeMake(13, 13), [](CGContext& c) { paintMagnifier(c, 13, kGrey); });
    ok &= writePicture(folder, "search_history_default", CGSizeMake(15, 15), [](CGContext& c) { paintMagnifier(c, 15, kGrey); });
    ok &= writePicture(folder, "search_history_highlight", CGSizeMake(15, 15), [](CGContext& c) { paintMagnifier(c, 15, kDeepOrange); });
    ok &= writePicture(folder, "game_home_search_bk", CGSizeMake(200, 29), [](CGContext& c) {
        // The half unit inset on every side leaves room for the one unit outline, and the fill
        // uses the same box so its edge lies under that line.
        fillRoundedRect(c, CGRectMake(0.5, 0.5, 199, 28), 14, kWhite);
        strokeRoundedRect(c, CGRectMake(0.5, 0.5, 199, 28), 14, kLightGrey, 1);
    });
    ok &= writePicture(folder, "strategy_icon", CGSizeMake(29, 16), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 29, 16), 3, UIColor(0.25, 0.55, 0.85, 1));
        drawCentredText("攻略", CGRectMake(0, 1.5, 29, 13), UIFont::systemFontOfSize(10), kWhite);
    });
    ok &= writePicture(folder, "image_placeholder", CGSizeMake(60, 60), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 60, 60), 10, UIColor(0.93, 0.93, 0.93, 1));
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(20, 20, 20, 20));
    });
    // Builds a painter for a given colour. The inner lambda copies the colour because it is used
    // after the outer call has returned. The white ribbon comes last, from 13 to 15, so it crosses
    // both lid and box on the middle of the 28 wide canvas.
    auto giftBox = [](const UIColor& color) {
        return [color](CGContext& c) {
            c.setFillColor(color);
            c.fillRect(CGRectMake(6, 10, 16, 12));
            c.fillRect(CGRectMake(4, 6, 20, 4));
            c.setFillColor(kWhite);
            c.fillRect(CGRectMake(13, 6, 2, 16));
        };
    };
    ok &= writePicture(folder, "gift_button_mine", CGSizeMake(28, 24), giftBox(kGrey));
    ok &= writePicture(folder, "gift_button_mine_s", CGSizeMake(28, 24), giftBox(kDeepOrange));
    return ok;
}
