/*
 * Draws the game lists' pictures from a few parametrised writers: ribbon, word tag, placeholder
 * and button frame, plus two single shapes. Each writer pairs a name with a painter and returns
 * what writePicture reports. drawGamePictures joins them in one && chain, so the first failure
 * returns false and the pictures after it are not drawn.
 */
#include "tools/orvik-artwork/GameArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <string>

namespace {

const UIColor kRed(0.94, 0.38, 0.22, 1);   // f06239
const UIColor kGold(0.98, 0.70, 0.10, 1);
const UIColor kSilver(0.62, 0.66, 0.72, 1);
const UIColor kBronze(0.80, 0.50, 0.25, 1);
const UIColor kBlue(0.25, 0.55, 0.85, 1);
const UIColor kPlaceholder(0.94, 0.94, 0.94, 1);
const UIColor kGreen(0.32, 0.79, 0.55, 1);      // 52ca8d
const UIColor kPaleGreen(0.86, 0.96, 0.91, 1);
const UIColor kPaleOrange(1.0, 0.93, 0.80, 1);

// A ribbon across the top right corner of a row, the place on it.
bool writeCornerRibbon(const std::string& folder, const std::string& name, const std::string& place, const UIColor& color)
{
    // The painter holds references to the arguments, so it has to run before writePicture returns.
    // The triangle has its right angle at the top right; the text box is centred on (25, 9), well
    // above the diagonal.
    return writePicture(folder, name, CGSizeMake(34, 34), [&](CGContext& c) {
        c.setFillColor(color);
        c.beginPath();
        c.moveToPoint(0, 0);
        c.addLineToPoint(34, 0);
        c.addLineToPoint(34, 34);
        c.closePath();
        c.fillPath();
        drawCentredText(place, CGRectMake(17, 3, 16, 12), UIFont::boldSystemFontOfSize(8), kWhite);
    });
}

// A small rounded tag with a word on it.
bool writeMark(const std::string& folder, const std::string& name, CGSize size, const std::string& word, const UIColor& color)
{
    // The letter size follows the height: a tag 15 high gets a 10.5-point word, one 11 high gets
    // 7.7. The width is not looked at, so it has to be chosen to suit the word.
    return writePicture(folder, name, size, [&](CGContext& c) {
        fillRoundedRect(c, CGRectMake(0, 0, size.width, size.height), 2, color);
        drawCentredText(word, CGRectMake(0, 0, size.width, size.height), UIFont::systemFontOfSize(size.height * 0.7), kWhite);
    });
}

// A grey field with a game pad in its middle.
bool writePlaceholder(const std::string& folder, const std::string& name, CGSize size)
{
    return writePicture(folder, name, size, [size](CGContext& c) {
        c.setFillColor(kPlaceholder);
        c.fillRect(CGRectMake(0, 0, size.width, size.height));
        // The body is 40% of the shorter side wide and half as high. For 60 by 60 that is 24 by 12
        // at (18, 24), and the corner of 6, half the height, makes the ends round.
        CGFloat pad = std::min(size.width, size.height) * 0.4;
        CGRect body = CGRectMake((size.width - pad) / 2, (size.height - pad / 2) / 2, pad, pad / 2);
        fillRoundedRect(c, body, pad / 4, kLightGrey);
    });
}

// A row button's frame: outlined, or filled while pressed. The subscribe
// buttons carry their word in the picture, as the rows give them no title.
bool writeRowButton(const std::string& folder, const std::string& name, const UIColor& color, bool filled, const std::string& word = {},
    const UIColor& ink = kWhite)
{
    // The frame is inset by half a point so that the 1-point outline, which straddles its path,
    // ends exactly at the 60 by 26 edge. The filled form keeps the same rectangle, so a button
    // does not shift between its states. The ink matters only when there is a word.
    return writePicture(folder, name, CGSizeMake(60, 26), [&](CGContext& c) {
        if (filled)
            fillRoundedRect(c, CGRectMake(0.5, 0.5, 59, 25), 4, color);
        else
            strokeRoundedRect(c, CGRectMake(0.5, 0.5, 59, 25), 4, color, 1);
        if (!word.empty())
            drawCentredText(word, CGRectMake(0, 5, 60, 16), UIFont::systemFontOfSize(12), ink);
    });
}

// The round mark behind the first three rank numbers.
bool writeTopMark(const std::string& folder)
{
    return writePicture(folder, "qg_game_top_mark", CGSizeMake(26, 26), [](CGContext& c) {
        c.setFillColor(kDeepOrange);
        c.fillEllipseInRect(CGRectMake(1, 1, 24, 24));
    });
}

// Points down; the bar turns it over while find-games is on.
bool writeArrow(const std::string& folder)
{
    return writePicture(folder, "game_list_zhao_arrow", CGSizeMake(12, 8), [](CGContext& c) {
        c.setFillColor(kDeepOrange);
        c.beginPath();
        c.moveToPoint(0, 0);
        c.addLineToPoint(12, 0);
        c.addLineToPoint(6, 8);
        c.closePath();
        c.fillPath();
    });
}

} // namespace

bool drawGamePictures(const std::string& folder)
{
    // The subscribe frames pass their ink explicitly: the default white would be faint on the pale
    // orange fill, and the outlined frames have no fill behind the word.
    return writeCornerRibbon(folder, "jiaobiao_1", "1", kGold) && writeCornerRibbon(folder, "jiaobiao_2", "2", kSilver)
        && writeCornerRibbon(folder, "jiaobiao_3", "3", kBronze) && writeCornerRibbon(folder, "jiaobiao_4", "", kLightGrey)
        && writeMark(folder, "game_cell_gift_icon", CGSizeMake(12, 11), "礼", kRed)
        && writeMark(folder, "game_cell_live_icon", CGSizeMake(15, 10.5), "播", kBlue)
        && writeMark(folder, "game_cell_tui_icon", CGSizeMake(21, 15), "荐", kRed)
        && writePlaceholder(folder, "qg_game_list_placeholder_image", CGSizeMake(60, 60))
        && writePlaceholder(folder, "gamedetail_logo_placeholder", CGSizeMake(60, 60))
        && writePlaceholder(folder, "placeholder_270_325", CGSizeMake(270, 325))
        && writeArrow(folder) && writeTopMark(folder)
        && writeRowButton(folder, "qg_game_cell_download_button_n", kGreen, false)
        && writeRowButton(folder, "qg_game_cell_download_button_s", kPaleGreen, true)
        && writeRowButton(folder, "qg_game_cell_dubscribe_button_n", kDeepOrange, false, "订阅", kDeepOrange)
        && writeRowButton(folder, "qg_game_cell_dubscribe_button_s", kPaleOrange, true, "订阅", kDeepOrange)
        && writeRowButton(folder, "qg_game_cell_dubscribe_button_d", kGrey, false, "已订阅", kGrey);
}
