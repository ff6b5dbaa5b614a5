#include "tools/orvik-artwork/LiveArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

namespace {

const UIColor kPale(0.59, 0.6, 0.64, 1); // 969aa3

// A rounded button face with a caption: the follow buttons.
bool writeCaptionButton(const std::string& folder, const std::string& name, CGSize size, const UIColor& fill, const std::string& caption)
{
    return writePicture(folder, name, size, [=](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0.5, 0.5, size.width - 1, size.height - 1), 4, fill);
        if (!caption.empty())
            drawCentredText(caption, CGRectMake(0, (size.height - 15) / 2, size.width, 15), UIFont::systemFontOfSize(12), kWhite);
    });
}

// A padlock, open or shut.
void paintLock(CGContext& c, bool shut, const UIColor& colour)
{
    c.setStrokeColor(colour);
    c.setLineWidth(2.5);
    c.beginPath();
    c.addArc(20, 16, 6, 3.14159, shut ? 0 : -0.6, 0);
    c.strokePath();
    fillRoundedRect(c, CGRectMake(11, 16, 18, 14), 2, colour);
}

void paintPlay(CGContext& c, const UIColor& colour)
{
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
    c.fillRect(CGRectMake(13, 10, 5, 20));
    c.fillRect(CGRectMake(22, 10, 5, 20));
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
    ok &= writePicture(folder, "video_lock_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, true, kWhite); });
    ok &= writePicture(folder, "video_lock_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, true, kOrange); });
    ok &= writePicture(folder, "video_unlock_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, false, kWhite); });
    ok &= writePicture(folder, "video_unlock_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintLock(c, false, kOrange); });
    ok &= writePicture(folder, "video_play_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintPlay(c, kWhite); });
    ok &= writePicture(folder, "video_play_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintPlay(c, kOrange); });
    ok &= writePicture(folder, "video_pause_btn_normal", CGSizeMake(40, 40), [](CGContext& c) { paintPause(c, kWhite); });
    ok &= writePicture(folder, "video_pause_btn_highligt", CGSizeMake(40, 40), [](CGContext& c) { paintPause(c, kOrange); });
    return ok;
}
