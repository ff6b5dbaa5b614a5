/*
 * Builds and fills the row for one game. The constructor creates the views at fixed places,
 * measured partly from the screen width, and updateCellContain then puts a game's data into them.
 * That call also keeps the game in m_game, from which the download button takes its look. Since
 * rows are reused, each update sets the texts, colour and badge visibility again and moves the
 * badges behind the new name.
 */
#include "Controller/Game/ClassTableViewCell.h"

#include "Controller/Game/DetailDownloadButtonStyle.h"
#include "Model/Game/QGGameDetail.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <cmath>
#include <cstdio>

namespace {

// The one style shared by the four grey detail labels: size, score, downloads and subscriptions.
std::shared_ptr<UILabel> smallLabel(const CGRect& frame)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(11));
    label->setTextColor(UIColor::colorWithWhite_alpha(0.5, 1));
    return label;
}

} // namespace

ClassTableViewCell::ClassTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(10, 12, 64, 64));
    m_iconImageView->setCornerRadius(8);
    m_iconImageView->setClipsToBounds(true);
    m_tuiguangImageView = std::make_shared<UIImageView>(CGRectMake(0, 0, 21, 15));
    m_tuiguangImageView->setImage(UIImage::imageNamed("game_cell_tui_icon"));
    m_gameNameLabel = std::make_shared<UILabel>(CGRectMake(84, 14, width - 212, 21));
    m_gameNameLabel->setFont(UIFont::systemFontOfSize(14));
    m_iconGiftImageView = std::make_shared<UIImageView>(CGRectMake(0, 19, 12, 11));
    m_iconGiftImageView->setImage(UIImage::imageNamed("game_cell_gift_icon"));
    m_iconLiveImageView = std::make_shared<UIImageView>(CGRectMake(0, 19.5, 15, 10.5));
    m_iconLiveImageView->setImage(UIImage::imageNamed("game_cell_live_icon"));
    m_gameSizeLabel = smallLabel(CGRectMake(84, 40, 70, 14));
    m_gameScoreLabel = smallLabel(CGRectMake(158, 40, 70, 14));
    m_gameDownloadLabel = smallLabel(CGRectMake(84, 58, 90, 14));
    m_gameNoticeLabel = smallLabel(CGRectMake(178, 58, 90, 14));
    // The size of its pictures, which holds a four-character title.
    m_downloadButton = std::make_shared<UIButton>(CGRectMake(width - 70, 31, 60, 26));
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_downloadButton->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // The order is also the stacking order: the promotion badge at the top left corner comes after
    // the icon, so it is drawn over the icon where the two overlap.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_iconImageView, m_tuiguangImageView, m_gameNameLabel, m_iconGiftImageView,
             m_iconLiveImageView, m_gameSizeLabel, m_gameScoreLabel, m_gameDownloadLabel, m_gameNoticeLabel, m_downloadButton })
        contentView()->addSubview(view);
}

std::string ClassTableViewCell::sizeText(const QGGameDetail& game)
{
    double megabytes = static_cast<double>(game.gameSize) / 1024 / 1024;
    // The bound is about half a byte, so among whole byte counts only 0 falls under it. 52428800
    // bytes give 50.0MB, but only when the package address is a store link.
    if (std::fabs(megabytes) < 5e-7 || !QGGameDetail::isStoreLink(game.packageURL))
        return "未知";
    char text[32];
    std::snprintf(text, sizeof text, "%.1fMB", megabytes);
    return text;
}

void ClassTableViewCell::updateCellContain(const std::shared_ptr<QGGameDetail>& game)
{
    // Without a game the row keeps what it showed before, m_game included.
    if (!game)
        return;
    // Has to come before the button is styled, because setDownloadButtonDownloadStyle reads m_game
    // and not an argument.
    m_game = game;
    setDownloadButtonDownloadStyle();
    // The same bound as the label's first width: on a 320 point screen a name may take 108 points,
    // which leaves room for both badges before the button at 250.
    CGFloat limit = UIScreen::mainScreen().bounds().size.width - 212;
    CGFloat nameWidth = compatibleSizeWithFont_size_lineBreakMode(game->gameName, UIFont::systemFontOfSize(14), CGSizeMake(limit, 21),
        NSLineBreakMode::ByCharWrapping).width + 5;
    CGRect name = m_gameNameLabel->frame();
    // Only the left edge, top and height come from the old frame; the width is measured afresh, so
    // a long name from an earlier game does not linger in a reused row.
    m_gameNameLabel->setFrame(CGRectMake(name.origin.x, name.origin.y, nameWidth, name.size.height));
    m_gameNameLabel->setText(game->gameName);
    // A name measured at 60 becomes 65 wide, which puts the gift badge at 84 + 65 + 2 = 151 and
    // the live badge at 84 + 65 + 18 = 167. The live badge keeps that place even when the gift
    // badge is hidden.
    m_iconGiftImageView->setFrame(CGRectMake(name.origin.x + nameWidth + 2, 19, 12, 11));
    m_iconLiveImageView->setFrame(CGRectMake(name.origin.x + nameWidth + 18, 19.5, 15, 10.5));
    setImageWithURL_placeholderImage(*m_iconImageView, trimString(game->logo).value_or(std::string()), UIImage::imageNamed("placeholder-mid"));
    m_gameDownloadLabel->setText("下载：" + std::to_string(game->downloadCount));
    m_gameNoticeLabel->setText("订阅：" + std::to_string(game->subscribeCount));
    m_gameScoreLabel->setText("评分" + std::to_string(Value(game->gameScore).longValue()));
    m_gameSizeLabel->setText(sizeText(*game));
    // Any nonzero number counts as promoted and drives both the red name and the badge, while the
    // gift and live badges ask for exactly 1.
    bool promoted = Value(game->isBindRecommend).longValue() != 0;
    m_gameNameLabel->setTextColor(colorWithHexString(promoted ? "eb4f43" : "383838").value_or(UIColor::blackColor()));
    m_tuiguangImageView->setHidden(!promoted);
    m_iconGiftImageView->setHidden(game->isExistGift != 1);
    m_iconLiveImageView->setHidden(game->isBindLive != 1);
}

// Does nothing until a game has been set. It can be called by itself to restyle the button without
// refilling the rest of the row.
void ClassTableViewCell::setDownloadButtonDownloadStyle()
{
    if (m_game)
        DetailDownloadButtonStyle::apply(*m_downloadButton, *m_game);
}
