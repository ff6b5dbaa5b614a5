/*
 * Draws the share screens' pictures and writes them into one folder. A table lists the platform
 * buttons, and each row is turned into two round buttons that differ only in colour, one in the
 * platform's own and one in grey. The send arrow, the close control, small marks and the app icon
 * follow, each with its own painter. Every row and every later picture is attempted whatever
 * happened before, and any failure makes the result false.
 */
#include "tools/orvik-artwork/ShareArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <initializer_list>

namespace {

// One row of the button table: the names of the coloured and the grey picture, the text on both,
// and the colour of the first. The pointers refer to string literals, so the row owns nothing.
struct PlatformButton {
    const char* light;
    const char* grey;
    const char* letter;
    UIColor colour;
};

// A round button with the platform's letter, in its colour or in grey.
bool drawPlatform(const std::string& folder, const PlatformButton& button)
{
    // Makes one painter for each colour. The colour is copied into it because the argument is gone
    // once this lambda returns, while button is only referred to and has to outlive both writes
    // below.
    auto paint = [&button](const UIColor& colour) {
        return [&button, colour](CGContext& c) {
            c.setFillColor(colour);
            c.fillEllipseInRect(CGRectMake(2, 2, 56, 56));
            drawCentredText(button.letter, CGRectMake(2, 2, 56, 56), UIFont::boldSystemFontOfSize(22), kWhite);
        };
    };
    // The grey picture is tried only after the coloured one succeeded, so a failed row may lack
    // both.
    return writePicture(folder, button.light, CGSizeMake(60, 60), paint(button.colour))
        && writePicture(folder, button.grey, CGSizeMake(60, 60), paint(kGrey));
}

} // namespace

bool drawSharePictures(const std::string& folder)
{
    const UIColor weibo(0.90, 0.16, 0.16, 1);
    const UIColor tencent(0.16, 0.55, 0.85, 1);
    const UIColor wechat(0.17, 0.72, 0.25, 1);
    const UIColor qq(0.12, 0.60, 0.90, 1);
    const UIColor qzone(0.98, 0.75, 0.10, 1);
    const UIColor pelko(0.55, 0.35, 0.80, 1);
    bool ok = true;
    // The list type is spelled out because nested braces alone give the loop no type to deduce.
    // Names are used exactly as written here, uneven spellings included, so tidying one would
    // rename its picture. Some rows repeat a letter and colour under another name, such as
    // sinaLight and share-sina, and so give the same image twice.
    for (const PlatformButton& button : std::initializer_list<PlatformButton> {
             { "sinaLight", "sinaGre", "微", weibo },
             { "tencentLight", "tencentGre", "腾", tencent },
             { "wechatLight", "wechatGre", "友", wechat },
             { "wechatFrindLight", "wechatFriendGre", "圈", wechat },
             { "qqLight", "qqGre", "Q", qq },
             { "qqSpaceLight", "qqSpaceGre", "空", qzone },
             { "share-sina", "share-sinaUn", "微", weibo },
             { "share-tencent", "share-tencenUnlight", "腾", tencent },
             { "share-pelK", "share-pelKoUnlight", "P", pelko },
             { "share-WXFriend", "share-WXFriendUnlight", "友", wechat },
             { "share-WXGroup", "share-WXGroupUn", "圈", wechat },
             { "share-QQGroup", "share-QQGroupUn", "Q", qq },
         })
        ok &= drawPlatform(folder, button);
    // One arrow shape serves three states, and only the colour changes. The fourth point, (15,
    // 18), lies inside the triangle of the other three and makes the notch in the arrow's tail.
    auto sendArrow = [](const UIColor& colour) {
        return [colour](CGContext& c) {
            c.setFillColor(colour);
            c.beginPath();
            c.moveToPoint(4, 15);
            c.addLineToPoint(28, 5);
            c.addLineToPoint(20, 28);
            c.addLineToPoint(15, 18);
            c.closePath();
            c.fillPath();
        };
    };
    ok &= writePicture(folder, "icon-send", CGSizeMake(32, 32), sendArrow(kWhite));
    ok &= writePicture(folder, "icon-sendPress", CGSizeMake(32, 32), sendArrow(kLightGrey));
    ok &= writePicture(folder, "icon-sendUn", CGSizeMake(32, 32), sendArrow(kGrey));
    ok &= writePicture(folder, "placeholder_alview_image", CGSizeMake(270, 360), [](CGContext& c) {
        c.setFillColor(kLightGrey);
        c.fillRect(CGRectMake(0, 0, 270, 360));
    });
    ok &= writePicture(folder, "advertisement_close", CGSizeMake(30, 30), [](CGContext& c) {
        c.setFillColor(UIColor(0, 0, 0, 0.6));
        c.fillEllipseInRect(CGRectMake(1, 1, 28, 28));
        // The sign is drawn in the same box as the disc, so the two stay centred together if the
        // box is changed in both places.
        drawCentredText("×", CGRectMake(1, 1, 28, 28), UIFont::boldSystemFontOfSize(18), kWhite);
    });
    ok &= writePicture(folder, "strategy_gift_icon", CGSizeMake(14, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 14, 14), 3, UIColor(0.94, 0.38, 0.22, 1));
        drawCentredText("礼", CGRectMake(0, 0, 14, 14), UIFont::systemFontOfSize(10), kWhite);
    });
    ok &= writePicture(folder, "strategy_live_icon", CGSizeMake(14, 14), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 14, 14), 3, UIColor(0.32, 0.79, 0.55, 1));
        drawCentredText("播", CGRectMake(0, 0, 14, 14), UIFont::systemFontOfSize(10), kWhite);
    });
    ok &= writePicture(folder, "Icon-60", CGSizeMake(60, 60), [](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, 60, 60), 12, kOrange);
        // The letter's box is the whole 60 by 60 tile, which centres it on the rounded square.
        drawCentredText("O", CGRectMake(0, 0, 60, 60), UIFont::boldSystemFontOfSize(34), kWhite);
    });
    return ok;
}
