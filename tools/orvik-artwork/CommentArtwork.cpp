/*
 * Draws three pictures into the given folder, each by a lambda handed to writePicture. Results are
 * gathered with &=, which does not short-circuit, so a failed picture makes the answer false while
 * the rest are still tried.
 */
#include "tools/orvik-artwork/CommentArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

bool drawCommentPictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "input_bg_view", CGSizeMake(40, 40), [](CGContext& c) {
        c.setFillColor(UIColor(0.95, 0.95, 0.95, 1));
        c.fillRect(CGRectMake(0, 0, 40, 40));
        c.setFillColor(UIColor(0.82, 0.82, 0.82, 1));
        c.fillRect(CGRectMake(0, 0, 40, 0.5));
    });
    ok &= writePicture(folder, "navibar_background", CGSizeMake(40, 64), [](CGContext& c) {
        c.setFillColor(kOrange);
        c.fillRect(CGRectMake(0, 0, 40, 64));
    });
    // The chevron's tip is at y 15.5, half of the 31-point height.
    ok &= writePicture(folder, "navibar_back_normal", CGSizeMake(51, 31), [](CGContext& c) {
        c.setStrokeColor(kWhite);
        c.setLineWidth(2.5);
        c.beginPath();
        c.moveToPoint(20, 7);
        c.addLineToPoint(12, 15.5);
        c.addLineToPoint(20, 24);
        c.strokePath();
    });
    return ok;
}
