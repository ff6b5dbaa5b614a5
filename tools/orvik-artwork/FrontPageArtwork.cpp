/*
 * Draws a flat placeholder, eight numbered entry icons and two states of a refresh button, each
 * through writePicture. The steps are joined with &&, in the icon loop too, so the first failure
 * ends the run and later pictures are not attempted.
 */
#include "tools/orvik-artwork/FrontPageArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <algorithm>
#include <numbers>

namespace {

const UIColor kField(0.93, 0.93, 0.93, 1);

// A grey field with the app's rounded mark in its middle.
bool writeFlatPlaceholder(const std::string& folder)
{
    // The name gives twice this size. The mark is 40 points, half the shorter side, which puts it
    // at (72.5, 20) with a corner of 8.
    CGSize size = CGSizeMake(185, 80);
    return writePicture(folder, "placeholder_370_160", size, [size](CGContext& c) {
        c.setFillColor(kField);
        c.fillRect(CGRectMake(0, 0, size.width, size.height));
        CGFloat mark = std::min(size.width, size.height) * 0.5;
        fillRoundedRect(c, CGRectMake((size.width - mark) / 2, (size.height - mark) / 2, mark, mark), mark / 5, kLightGrey);
        drawCentredText("orvik", CGRectMake(0, (size.height - mark * 0.3) / 2 - 1, size.width, mark * 0.4),
            UIFont::boldSystemFontOfSize(mark * 0.24), kWhite);
    });
}

// Round icons of the entry grid, a colour and a number each.
bool writeEntryIcons(const std::string& folder)
{
    // Needs one colour for each pass of the loop below, so the list and the bound of 8 change
    // together. The painter refers to an entry here, which outlives every pass.
    const UIColor colors[] = { kDeepOrange, UIColor(0.30, 0.76, 0.55, 1), UIColor(0.40, 0.63, 0.98, 1), UIColor(0.98, 0.54, 0.49, 1),
        UIColor(0.78, 0.58, 0.91, 1), kOrange, UIColor(0.35, 0.72, 0.86, 1), UIColor(0.55, 0.55, 0.55, 1) };
    bool ok = true;
    for (int i = 0; i < 8; ++i) {
        const UIColor& color = colors[i];
        ok = ok && writePicture(folder, "i32_icon_head_" + std::to_string(i + 1), CGSizeMake(40, 40), [&color, i](CGContext& c) {
            c.setFillColor(color);
            c.fillEllipseInRect(CGRectMake(0, 0, 40, 40));
            drawCentredText(std::to_string(i + 1), CGRectMake(0, 9, 40, 22), UIFont::boldSystemFontOfSize(18), kWhite);
        });
    }
    return ok;
}

constexpr double kPi = std::numbers::pi;

// A round arrow, the refresh button of the activity page's bar.
Painter refreshArrow(const UIColor& color)
{
    // The arc runs from 18 to 315 degrees and leaves a gap of 63 on the right. It ends near (22.4,
    // 9.6), inside the triangle, so the head covers the end of the line; moving either one means
    // moving the other.
    return [color](CGContext& c) {
        c.setStrokeColor(color);
        c.setLineWidth(2.5);
        c.beginPath();
        c.addArc(16, 16, 9, kPi * 0.1, kPi * 1.75, 0);
        c.strokePath();
        c.setFillColor(color);
        c.beginPath();
        c.moveToPoint(20, 3);
        c.addLineToPoint(27, 9);
        c.addLineToPoint(19, 12);
        c.closePath();
        c.fillPath();
    };
}

bool writeActivityPagePictures(const std::string& folder)
{
    return writePicture(folder, "activity_refresh_normal", CGSizeMake(32, 32), refreshArrow(kWhite))
        && writePicture(folder, "activity_refresh_hightlighted", CGSizeMake(32, 32), refreshArrow(UIColor(1, 1, 1, 0.5)));
}

} // namespace

bool drawFrontPagePictures(const std::string& folder)
{
    return writeFlatPlaceholder(folder) && writeEntryIcons(folder) && writeActivityPagePictures(folder);
}
