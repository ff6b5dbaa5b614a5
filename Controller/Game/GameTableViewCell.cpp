/*
 * Lays out a game row and sets its download button from a game. The constructor puts the button
 * and the rank label above the drawing view that fills the row, with the icon below it.
 * setButtonState chooses between a subscribe look, for games without a package, and a download
 * look titled with a price or charge mode. Rows are reused, so it writes title, look and enabled
 * state on both paths; drawRect adds only the separator at the bottom edge.
 */
#include "Controller/Game/GameTableViewCell.h"

#include "Controller/Game/GameContentView.h"
#include "Model/Game/Game.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <cstdio>
#include <numbers>

namespace {

UIColor tableCellRgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

void strokeLine(CGContext& context, const CGRect& rect, const UIColor& color)
{
    context.setStrokeColor(color);
    context.strokeRect(rect);
}

} // namespace

GameTableViewCell::GameTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The button and the rank label are placed from the screen's width, not the cell's, and do not
    // follow a later resize. On a 320-point screen the button runs from 264 to 310.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;

    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(10, 11, 65, 65));
    m_iconImageView->setCornerRadius(16);
    // The corner radius alone does not cut the image; clipping does.
    m_iconImageView->setClipsToBounds(true);
    m_iconImageView->setImage(UIImage::imageNamed("image_placeholder"));
    contentView()->addSubview(m_iconImageView);

    m_drawContentView = std::make_shared<GameContentView>(contentView()->bounds(), this);
    m_drawContentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Keeps what was drawn at its size on the left when the width changes, where the default mode
    // would stretch it until the next redraw.
    m_drawContentView->setContentMode(UIViewContentMode::Left);
    m_drawContentView->setBackgroundColor(UIColor::clearColor());
    contentView()->addSubview(m_drawContentView);

    m_downloadButton = std::make_shared<UIButton>(CGRectMake(width - 56, 33, 46, 25));
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_download_button_n"), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_download_button_s"), UIControlStateHighlighted);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_download_button_s"), UIControlStateSelected);
    // The disabled look is set once, here, and belongs to subscribing: setButtonState disables the
    // button only for a game already subscribed to.
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("qg_game_cell_dubscribe_button_d"), UIControlStateDisabled);
    m_downloadButton->setTitleColor_forState(tableCellRgb(82, 202, 141), UIControlStateNormal);
    m_downloadButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateDisabled);
    m_downloadButton->setTitle_forState(std::string("下载"), UIControlStateNormal);
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_downloadButton->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(m_downloadButton);

    m_rankLabel = std::make_shared<UILabel>(CGRectMake(width - 24, 13, 36, 10));
    m_rankLabel->setBackgroundColor(UIColor::clearColor());
    m_rankLabel->setFont(UIFont::systemFontOfSize(8));
    m_rankLabel->setTextColor(UIColor::whiteColor());
    m_rankLabel->setTextAlignment(NSTextAlignment::Left);
    m_rankLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    // Turned 45 degrees about its centre, which lies 6 points from the screen's right edge and 18
    // from the top. The frame is given before the transform, since frame is not meaningful on a
    // rotated view.
    m_rankLabel->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 4));
    contentView()->addSubview(m_rankLabel);
}

// The two shorter forms end up here, filling in left alignment and, for the shortest, black text.
GameLabelDescription GameTableViewCell::dicLabel_Color_font_frame_alignment(const std::string& title, const UIColor& color, CGFloat fontSize,
    const CGRect& frame, NSTextAlignment alignment)
{
    return GameLabelDescription { title, color, UIFont::systemFontOfSize(fontSize), frame, alignment };
}

GameLabelDescription GameTableViewCell::dicLabel_Color_font_frame(const std::string& title, const UIColor& color, CGFloat fontSize, const CGRect& frame)
{
    return dicLabel_Color_font_frame_alignment(title, color, fontSize, frame, NSTextAlignment::Left);
}

GameLabelDescription GameTableViewCell::dicLabel_font_frame(const std::string& title, CGFloat fontSize, const CGRect& frame)
{
    return dicLabel_Color_font_frame(title, UIColor::blackColor(), fontSize, frame);
}

void GameTableViewCell::setButtonState(const Game& game)
{
    // No package address means there is nothing to download, so the button offers a subscription
    // and stays enabled until the database reports the game as subscribed.
    if (game.packageUrl.empty()) {
        m_downloadButton->setTitle_forState(std::string(), UIControlStateNormal);
        changeButtonBackgroundImageDownloadButton(false);
        m_downloadButton->setEnabled(!DatabaseManager::sharedDatabaseManager()->gameSubscribeState(game.gameId));
        return;
    }
    changeButtonBackgroundImageDownloadButton(true);
    // A reused row may still be disabled from a subscribed game.
    m_downloadButton->setEnabled(true);
    std::string title = "下载";
    // The charge is kept as text and an empty one counts as 0. Mode "收费" with "6" gives "￥6.00",
    // while "收费" with "0" or no charge keeps "下载". Any other non-empty mode name becomes the title
    // itself.
    double kind = game.chargeKind.empty() ? 0 : Value(game.chargeKind).doubleValue();
    if (game.chargeModeName == "收费" && kind > 0) {
        char price[64];
        // snprintf cuts a longer number to fit the buffer and still ends the string.
        std::snprintf(price, sizeof price, "￥%.2f", kind);
        title = price;
    } else if (!game.chargeModeName.empty() && game.chargeModeName != "收费") {
        title = game.chargeModeName;
    }
    m_downloadButton->setTitle_forState(title, UIControlStateNormal);
}

// Leaves the disabled picture and the white disabled title alone, as both looks share them.
void GameTableViewCell::changeButtonBackgroundImageDownloadButton(bool download)
{
    const char* normal = download ? "qg_game_cell_download_button_n" : "qg_game_cell_dubscribe_button_n";
    const char* pressed = download ? "qg_game_cell_download_button_s" : "qg_game_cell_dubscribe_button_s";
    m_downloadButton->setTitleColor_forState(download ? tableCellRgb(82, 202, 141) : tableCellRgb(255, 177, 8), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed(normal), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed(pressed), UIControlStateHighlighted);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed(pressed), UIControlStateSelected);
}

void GameTableViewCell::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGFloat height = bounds().size.height;
    CGFloat width = bounds().size.width;
    UIColor background = backgroundColor().value_or(UIColor::clearColor());
    context->setFillColor(tableCellRgb(245, 245, 245));
    context->fillRect(CGRectMake(0, height - 2, width, 2));
    context->setLineWidth(1);
    // A stroke is centred on its path, so this rectangle, with edges at height - 3 and height - 2,
    // paints from height - 3.5 to height - 1.5. The order of the four strokes matters: over an
    // opaque background each covers the lower part of the one before, leaving grey half-point
    // lines at height - 3.5 and height - 1.5. With the clear background set in the constructor,
    // the second and fourth leave no mark.
    strokeLine(*context, CGRectMake(0, height - 3, width, 1), tableCellRgb(238, 238, 238));
    strokeLine(*context, CGRectMake(0, height - 2.5, width, 1), background);
    strokeLine(*context, CGRectMake(0, height - 1, width, 1), tableCellRgb(238, 238, 238));
    strokeLine(*context, CGRectMake(0, height - 0.5, width, 1), background);
}
