/*
 * Builds a game card in code and fills it from a game. The constructor creates the views once,
 * layoutSubviews places them from the card's size, and setModel copies the texts, starts the icon
 * load and hands the game to the download button. The views can therefore be filled and laid out
 * in either order.
 */
#include "Controller/Game/WPayCollectionViewCell.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Model/Game/Game.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <numbers>

namespace {

constexpr CGFloat kIconSize = 60;
constexpr CGFloat kRibbonSize = 36;

} // namespace

WPayCollectionViewCell::WPayCollectionViewCell(const CGRect& frame)
    : UICollectionViewCell(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    m_iconBk = std::make_shared<UIImageView>();
    m_iconBk->setImage(UIImage::imageNamed("game_icon_frame"));
    m_icon = std::make_shared<UIImageView>();
    m_icon->setCornerRadius(12);
    m_icon->setClipsToBounds(true);
    m_nameLabel = std::make_shared<UILabel>();
    m_nameLabel->setFont(UIFont::systemFontOfSize(13));
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    m_nameLabel->setTextColor(UIColor::colorWithWhite_alpha(0.22, 1));
    m_sizeLabel = std::make_shared<UILabel>();
    m_sizeLabel->setFont(UIFont::systemFontOfSize(10));
    m_sizeLabel->setTextAlignment(NSTextAlignment::Center);
    m_sizeLabel->setTextColor(UIColor::colorWithWhite_alpha(0.5, 1));
    // A long size text shrinks to stay on its single line.
    m_sizeLabel->setAdjustsFontSizeToFitWidth(true);
    m_jiaobiao = std::make_shared<UILabel>();
    m_jiaobiao->setFont(UIFont::boldSystemFontOfSize(10));
    m_jiaobiao->setTextColor(UIColor::whiteColor());
    m_jiaobiao->setTextAlignment(NSTextAlignment::Center);
    m_jiaobiao->setAdjustsFontSizeToFitWidth(true);
    // A turn of -45 degrees, so the text climbs from lower left to upper right.
    m_jiaobiao->setTransform(CGAffineTransformMakeRotation(-std::numbers::pi / 4));
    m_downloadButton = std::make_shared<QGDownloadButton>();
    m_downloadButton->setGameStyle();
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_line = std::make_shared<UIView>();
    m_line->setBackgroundColor(UIColor::colorWithWhite_alpha(0.9, 1));
    // The order is the stacking order: the frame lies under the icon, and the ribbon comes last to
    // lie over both.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_iconBk, m_icon, m_nameLabel, m_sizeLabel, m_downloadButton, m_line, m_jiaobiao })
        contentView()->addSubview(view);
    // Gives the ribbon a text before the first setModel.
    setGameScore(0);
}

void WPayCollectionViewCell::layoutSubviews()
{
    UICollectionViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    CGFloat width = bounds.size.width;
    // For a card of 106 by 155 the icon starts at x = (106 - 60) / 2 = 23 and ends at y = 72; the
    // name starts at 78, the size at 96 and the button at 123.
    CGRect iconFrame = CGRectMake((width - kIconSize) / 2, 12, kIconSize, kIconSize);
    // Negative insets enlarge: the frame picture is 64 wide, 2 more on each side than the icon.
    m_iconBk->setFrame(CGRectInset(iconFrame, -2, -2));
    m_icon->setFrame(iconFrame);
    m_nameLabel->setFrame(CGRectMake(4, CGRectGetMaxY(iconFrame) + 6, width - 8, 16));
    m_sizeLabel->setFrame(CGRectMake(4, CGRectGetMaxY(iconFrame) + 24, width - 8, 12));
    m_downloadButton->setFrame(CGRectMake((width - 60) / 2, bounds.size.height - 32, 60, 22));
    // One device pixel in points, for instance 0.5 at a scale of 2.
    CGFloat pixel = 1 / UIScreen::mainScreen().scale();
    m_line->setFrame(CGRectMake(width - pixel, 0, pixel, bounds.size.height));
    // The ribbon is rotated, and a transformed view's frame is not its own size, so bounds and
    // centre are set instead. The centre lands at (5 + 10, 0 + 10) = (15, 10).
    m_jiaobiao->setBounds(CGRectMake(0, 0, kRibbonSize, 12));
    m_jiaobiao->setCenter(CGPointMake(m_numLabelLeft + 10, m_numLabelTop + 10));
}

void WPayCollectionViewCell::setModel(const std::shared_ptr<Game>& game)
{
    // Without a game the card keeps what it showed.
    if (!game)
        return;
    m_nameLabel->setText(game->gameName);
    m_sizeLabel->setText(game->gameSize.empty() ? std::string("未知") : game->gameSize);
    setGameScore(game->gameScore);
    m_downloadButton->setModel(game);
    // The address is trimmed of surrounding blanks first; if nothing comes back, an empty one is
    // passed on.
    setImageWithURL_placeholderImage(*m_icon, trimString(game->pic).value_or(std::string()), UIImage::imageNamed("placeholder-feature"));
}

void WPayCollectionViewCell::setGameScore(int64_t score)
{
    // A score of 85 reads "85分", with only the last character given the small font.
    NSAttributedString text(std::to_string(score));
    text.appendString("分", TextAttributes { .font = UIFont::boldSystemFontOfSize(7) });
    m_jiaobiao->setAttributedText(text);
}
