/*
 * Draws the live screens' pictures. The paint functions put one shape on a canvas in a given
 * colour or state and write nothing; drawLivePictures wraps them in lambdas that give a control's
 * normal and highlighted forms the same shape in two colours. Their coordinates are fixed, so a
 * shape does not follow the size passed to writePicture. Results are collected with &=, so one
 * failure is remembered and the remaining pictures are still tried.
 */
#include "tools/orvik-artwork/LiveArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

namespace {

const UIColor kPale(0.59, 0.6, 0.64, 1); // 969aa3

// A rounded button face with a caption: the follow buttons.
bool writeCaptionButton(const std::string& folder, const std::string& name, CGSize size, const UIColor& fill, const std::string& caption)
{
    // The caption box is 15 points high and centred, so at a height of 24 it starts at 4.5. The
    // letters stay at 12 points whatever the size, so a longer caption needs a wider button: 68
    // for the four characters of the unfollow button, 46 for the two of the follow button. An
    // empty caption leaves just the face.
    return writePicture(folder, name, size, [=](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0.5, 0.5, size.width - 1, size.height - 1), 4, fill);
        if (!caption.empty())
            drawCentredText(caption, CGRectMake(0, (size.height - 15) / 2, size.width, 15), UIFont::systemFontOfSize(12), kWhite);
    });
}

// A padlock, open or shut.
void paintLock(CGContext& c, bool shut, const UIColor& colour)
{
    // The shackle starts at the left, at (14, 16), and goes over the top. Shut, it ends at (26,
    // 16) on the body's upper edge; open, it stops 0.6 radians earlier, near (25, 12.6), which
    // leaves a gap above the body. The body goes on last and covers the lower ends of the stroke.
    c.setStrokeColor(colour);
    c.setLineWidth(2.5);
    c.beginPath();
    c.addArc(20, 16, 6, 3.14159, shut ? 0 : -0.6, 0);
    c.strokePath();
    fillRoundedRect(c, CGRectMake(11, 16, 18, 14), 2, colour);
}

void paintPlay(CGContext& c, const UIColor& colour)
{
    // The triangle's centre of mass is near (19.3, 20), which makes it look centred on a 40-point
    // button.
    c.setFillColor(colour);
    c.beginPath();
    c.moveToPoint(14, 10);
    c.addLineToPoint(30, 20);
    c.addLineToPoint(14, 30);
    c.closePath();
    c.fillPath();
}

void paintPause(CGContext& c, const UIColor& colour)
{
    c.setFillColor(colour);
    // The bars mirror each other about x 20 with a gap of 4, and share the play triangle's height
    // of 10 to 30, so swapping the two buttons keeps the mark's size.
    c.fillRect(CGRectMake(13, 10, 5, 20));
    c.fillRect(CGRectMake(22, 10, 5, 20));
}

// A person with a play mark: the entry to the viewer's anchors.
void paintAnchorEntry(CGContext& c, const UIColor& colour)
{
    // Head and body share the centre line x 11.5. The play mark is white whatever the colour
    // passed in, and has to come after the body or it would be painted over.
    c.setFillColor(colour);
    c.fillEllipseInRect(CGRectMake(7, 3, 9, 9));
    c.fillEllipseInRect(CGRectMake(3, 13, 17, 12));
    c.setFillColor(kWhite);
    c.beginPath();
    c.moveToPoint(10, 15);
    c.addLineToPoint(15, 18);
    c.addLineToPoint(10, 21);
    c.closePath();
    c.fillPath();
}

// A bin, or a tick when editing is done.
void paintBin(CGContext& c, const UIColor& colour)
{
    c.setFillColor(colour);
    // Lid, handle and body are centred on x 12; the free point between y 7 and 8 sets the lid
    // apart from the body.
    c.fillRect(CGRectMake(5, 5, 14, 2));
    c.fillRect(CGRectMake(9, 3, 6, 2));
    fillRoundedRect(c, CGRectMake(6, 8, 12, 13), 2, colour);
}

void paintTick(CGContext& c, const UIColor& colour)
{
    c.setStrokeColor(colour);
    c.setLineWidth(2.5);
    c.beginPath();
    c.moveToPoint(4, 12);
    c.addLineToPoint(10, 18);
    c.addLineToPoint(20, 6);
    c.strokePath();
}

void paintSelectionMark(CGContext& c, bool selected)
{
    // The selected form fills the disc first and strokes the tick over it, then returns so that
    // the grey ring is not added.
    if (selected) {
        c.setFillColor(kDeepOrange);
        c.fillEllipseInRect(CGRectMake(1, 1, 20, 20));
        c.setStrokeColor(kWhite);
        c.setLineWidth(2);
        c.beginPath();
        c.moveToPoint(6, 11);
        c.addLineToPoint(10, 15);
        c.addLineToPoint(16, 7);
        c.strokePath();
        return;
    }
    c.setStrokeColor(kGrey);
    c.setLineWidth(1.5);
    // Half of the 1.5-point line falls outside this rectangle, so the ring reaches from 0.75 to
    // 21.25 and stays within the 22-point picture.
    c.strokeEllipseInRect(CGRectMake(1.5, 1.5, 19, 19));
}

} // namespace

bool drawLivePictures(const std::string& folder)
{
    bool ok = true;
    ok &= writePicture(folder, "live_cell_bg", CGSizeMake(302, 170), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 302, 170));
        drawCentredText("orvik 直播", CGRectMake(0, 72, 302, 26), UIFont::boldSystemFontOfSize(20), kGrey);
    });
    ok &= writePicture(folder, "placeholder-videos", CGSizeMake(150, 80), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 150, 80));
        paintPlay(c, kGrey);
    });
    ok &= writeCaptionButton(folder, "live_institution_icon", CGSizeMake(44, 20), kDeepOrange, "机构");
    ok &= writeCaptionButton(folder, "live_ad_icon", CGSizeMake(36, 18), kGrey, "广告");
    // The shoulders are an ellipse from y 19 to 35 on a picture 32 high, so the bottom edge cuts
    // them off. The grey shapes go over the light disc and must follow it.
    ok &= writePicture(folder, "live_master_portrait", CGSizeMake(32, 32), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillEllipseInRect(CGRectMake(0, 0, 32, 32));
        c.setFillColor(kGrey);
        c.fillEllipseInRect(CGRectMake(10, 6, 12, 12));
        c.fillEllipseInRect(CGRectMake(6, 19, 20, 16));
    });
    ok &= writeCaptionButton(folder, "live_subscribe_btn", CGSizeMake(56, 24), kWhite, "");
    ok &= writeCaptionButton(folder, "live_unsubscribe_btn", CGSizeMake(56, 24), kLightGrey, "");
    ok &= writeCaptionButton(folder, "live_subscribe_btn_up", CGSizeMake(46, 24), kDeepOrange, "关注");
    ok &= writeCaptionButton(folder, "live_subscribe_btn_down", CGSizeMake(46, 24), kOrange, "关注");
    ok &= writeCaptionButton(folder, "live_unsubscribe_btn_up", CGSizeMake(68, 24), kPale, "取消关注");
    ok &= writeCaptionButton(folder, "live_unsubscribe_btn_down", CGSizeMake(68, 24), kGrey, "取消关注");
    ok &= writePicture(folder, "video_slider_icon", CGSizeMake(16, 16), [](CGContext& c) {
        c.setFillColor(kWhite);
        c.fillEllipseInRect(CGRectMake(1, 1, 14, 14));
    });
    // For the lock, play and pause buttons the normal form is white and the highlighted one
    // orange, over the same shape, so a press changes the colour and moves nothing.
    ok &= writePicture(folder, "video_lock_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, true, kWhite); });
    ok &= writePicture(folder, "video_lock_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, true, kOrange); });
    ok &= writePicture(folder, "video_unlock_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, false, kWhite); });
    ok &= writePicture(folder, "video_unlock_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, false, kOrange); });
    ok &= writePicture(folder, "video_play_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintPlay(c, kWhite); });
    ok &= writePicture(folder, "video_play_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintPlay(c, kOrange); });
    ok &= writePicture(folder, "video_pause_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintPause(c, kWhite); });
    ok &= writePicture(folder, "video_pause_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintPause(c, kOrange); });
    ok &= writePicture(folder, "liveSubscribe_Enter", CGSizeMake(24, 24), [](CGContext& c) { paintAnchorEntry(c, kDeepOrange); });
    ok &= writePicture(folder, "liveSubscribe_Enter_press", CGSizeMake(24, 24), [](CGContext& c) { paintAnchorEntry(c, kOrange); });
    // drawMyAreaPictures also writes pictures under these four nav names, with a drawing of its
    // own, so renaming one concerns both functions.
    ok &= writePicture(folder, "nav_delete", CGSizeMake(24, 24), [](CGContext& c) { paintBin(c, kDeepOrange); });
    ok &= writePicture(folder, "nav_delete_hl", CGSizeMake(24, 24), [](CGContext& c) { paintBin(c, kOrange); });
    ok &= writePicture(folder, "nav_complete", CGSizeMake(24, 24), [](CGContext& c) { paintTick(c, kDeepOrange); });
    ok &= writePicture(folder, "nav_complete_hl", CGSizeMake(24, 24), [](CGContext& c) { paintTick(c, kOrange); });
    ok &= writePicture(folder, "live_history_selected", CGSizeMake(22, 22), [](CGContext& c) { paintSelectionMark(c, true); });
    ok &= writePicture(folder, "live_history_unselected", CGSizeMake(22, 22), [](CGContext& c) { paintSelectionMark(c, false); });
    // Dot and ring share the centre (10, 10); with its line width the ring reaches from 1.25 to
    // 18.75.
    ok &= writePicture(folder, "live_history_living", CGSizeMake(20, 20), [](CGContext& c) {
        c.setFillColor(kDeepOrange);
        c.fillEllipseInRect(CGRectMake(6, 6, 8, 8));
        c.setStrokeColor(kDeepOrange);
        c.setLineWidth(1.5);
        c.strokeEllipseInRect(CGRectMake(2, 2, 16, 16));
    });
    // As in the portrait, the lower ellipse runs past the edge, here to y 64 on a height of 62,
    // and is cut to shoulders.
    ok &= writePicture(folder, "placeholder-small", CGSizeMake(62, 62), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 62, 62));
        c.setFillColor(kGrey);
        c.fillEllipseInRect(CGRectMake(21, 12, 20, 20));
        c.fillEllipseInRect(CGRectMake(13, 34, 36, 30));
    });
    ok &= writePicture(folder, "dividingLine", CGSizeMake(1, 18), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 1, 18));
    });
    return ok;
}
