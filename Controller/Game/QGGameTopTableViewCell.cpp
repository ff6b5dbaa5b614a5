/*
 * Lays out and fills one row of a ranked game list. The constructor creates the views with fixed
 * frames, setModel fills them from a game and moves the gift and live marks behind the measured
 * name, and setNum draws the rank. The list's own figure is separate: setValueTitle stores a
 * caption that setGameValue then joins with the number. Cells are reused, so the setters also
 * restore hidden states and colors left by an earlier row.
 */
#include "Controller/Game/QGGameTopTableViewCell.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Model/Game/Game.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <cstdio>

namespace {

// Upper bound for the measured name width, and the label's width until the first setModel.
constexpr CGFloat kNameLimit = 150;

UIColor topCellRgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::shared_ptr<UILabel> label(const CGRect& frame, CGFloat size)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(topCellRgb(126, 126, 126));
    return label;
}

// The text with its first `boldUnits` (UTF-16 units) or last two
// characters in the small bold font.
NSAttributedString withBoldPart(const std::string& text, const UIFont& font, size_t location, size_t length)
{
    NSAttributedString attributed(text, TextAttributes { .font = font });
    // Overrides the font on this range only; the rest keeps the base font. Location and length
    // count UTF-16 units, not the bytes of the std::string, so a Chinese character that takes
    // three bytes counts as one.
    attributed.addAttributes_range(TextAttributes { .font = UIFont::boldSystemFontOfSize(9) }, location, length);
    return attributed;
}

// The button holds its longest title ("免费下载", a price) whole in its font.
constexpr CGFloat kButtonFontSize = 12;
constexpr CGFloat kButtonWidth = 60;

} // namespace

QGGameTopTableViewCell::QGGameTopTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_icon = std::make_shared<UIImageView>(CGRectMake(4, 30, 26, 26));
    m_icon->setImage(UIImage::imageNamed("qg_game_top_mark"));
    // Same frame as the mark, so the number sits centered on it in the first three rows.
    m_numLabel = std::make_shared<UILabel>(CGRectMake(4, 30, 26, 26));
    m_numLabel->setFont(UIFont::boldSystemFontOfSize(13));
    m_numLabel->setTextAlignment(NSTextAlignment::Center);
    m_logo = std::make_shared<UIImageView>(CGRectMake(34, 12, 60, 60));
    m_logo->setCornerRadius(8);
    m_logo->setClipsToBounds(true);
    m_nameLabel = label(CGRectMake(102, 14, kNameLimit, 18), 14);
    m_typeLabel = label(CGRectMake(102, 36, 80, 14), 11);
    m_sizeLabel = label(CGRectMake(186, 36, 70, 14), 11);
    m_valueLabel = label(CGRectMake(102, 56, 160, 14), 11);
    m_valueLabel->setTextColor(topCellRgb(255, 147, 8));
    m_gift = std::make_shared<UIImageView>(CGRectMake(0, 17, 12, 11));
    m_gift->setImage(UIImage::imageNamed("game_cell_gift_icon"));
    // Ends at y 28 like the gift mark (17 + 11 and 17.5 + 10.5), so the two share a bottom edge.
    // Their x of 0 holds only until setModel places them.
    m_live = std::make_shared<UIImageView>(CGRectMake(0, 17.5, 15, 10.5));
    m_live->setImage(UIImage::imageNamed("game_cell_live_icon"));
    m_tuiguang = std::make_shared<UIImageView>(CGRectMake(0, 0, 21, 15));
    m_tuiguang->setImage(UIImage::imageNamed("game_cell_tui_icon"));
    m_downloadButton = std::make_shared<QGDownloadButton>(CGRectMake(0, 30, kButtonWidth, 25));
    // Anchored to the right with an 18-point margin: on a 320-point screen it spans 242 to 302.
    m_downloadButton->setFrame(CGRectMake(width - kButtonWidth - 18, 30, kButtonWidth, 25));
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(kButtonFontSize));
    m_downloadButton->setSmallStyle();
    // Later views are drawn above earlier ones, so m_numLabel has to follow m_icon or the mark
    // would cover the number.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_icon, m_numLabel, m_logo, m_nameLabel, m_typeLabel, m_sizeLabel, m_valueLabel,
             m_gift, m_live, m_tuiguang, m_downloadButton })
        contentView()->addSubview(view);
}

void QGGameTopTableViewCell::setNum(const NSIndexPath& indexPath)
{
    long row = indexPath.row();
    // Rows count from zero, so 0 to 2 carry the mark and a white number; later rows hide the mark
    // and use orange. Both are set before the early return below, so a reused cell is right even
    // without a number.
    m_icon->setHidden(row >= 3);
    m_numLabel->setTextColor(row < 3 ? UIColor::whiteColor() : topCellRgb(234, 126, 42));
    if (row > 98) {
        m_numLabel->setText("");
        return;
    }
    char number[24];
    // Row 0 gives "01" and row 98 gives "99", the last one shown.
    std::snprintf(number, sizeof number, "%02ld", row + 1);
    m_numLabel->setText(number);
}

void QGGameTopTableViewCell::setModel(const std::shared_ptr<Game>& model)
{
    if (!model)
        return;
    const Game& game = *model;
    CGRect name = m_nameLabel->frame();
    // Measured against kNameLimit rather than the label's current width, which may have been
    // shrunk for an earlier game. The 5 extra points separate the text from the marks after it.
    CGFloat nameWidth = compatibleSizeWithFont_size_lineBreakMode(game.gameName, m_nameLabel->font(), CGSizeMake(kNameLimit, name.size.height),
        NSLineBreakMode::ByTruncatingTail).width + 5;
    m_nameLabel->setFrame(CGRectMake(name.origin.x, name.origin.y, nameWidth, name.size.height));
    m_nameLabel->setText(game.gameName);
    m_typeLabel->setText(game.categoryName);
    m_downloadButton->setModel(model);
    setImageWithURL_placeholderImage(*m_logo, trimString(game.pic).value_or(std::string()), UIImage::imageNamed("qg_game_list_placeholder_image"));
    // Only a text long enough to end in a two-letter unit has one to bold.
    if (game.gameSize == "未知" || TextUtil::utf16Length(game.gameSize) < 3)
        m_sizeLabel->setText(game.gameSize);
    else
        setGameSize(game.gameSize);
    // Both outcomes are written out, color and mark alike, so a reused cell drops the promoted
    // look of its previous game.
    bool promoted = game.isBindRecommend != 0;
    m_nameLabel->setTextColor(promoted ? topCellRgb(240, 98, 57) : UIColor::blackColor());
    m_tuiguang->setHidden(!promoted);
    // Right edge of the name: a text 80 points wide gives nameWidth 85 and right 187.
    CGFloat right = name.origin.x + nameWidth;
    bool gift = game.isBindGift != 0;
    m_gift->setHidden(!gift);
    CGRect giftFrame = m_gift->frame();
    m_gift->setFrame(CGRectMake(right, giftFrame.origin.y, giftFrame.size.width, giftFrame.size.height));
    CGRect liveFrame = m_live->frame();
    m_live->setHidden(game.isBindLive == 0);
    // Follows the gift mark when there is one, otherwise takes its place. With right at 187 it
    // starts at 187 + 12 + 2 = 201 beside a gift, or at 187 without.
    m_live->setFrame(CGRectMake(right + (gift ? giftFrame.size.width + 2 : 0), liveFrame.origin.y, liveFrame.size.width, liveFrame.size.height));
}

void QGGameTopTableViewCell::setGameValue(int64_t value)
{
    // The caption must be set first; without one the value label keeps what it had.
    if (m_valueTitle.empty())
        return;
    std::string text = m_valueTitle + " " + std::to_string(value);
    // Bolds the caption alone: for "期待" and 120 the range is 0 to 2, and the space and digits stay
    // in the label's font.
    m_valueLabel->setAttributedText(withBoldPart(text, m_valueLabel->font(), 0, TextUtil::utf16Length(m_valueTitle)));
}

void QGGameTopTableViewCell::setGameSize(const std::string& size)
{
    // For "128MB" the length is 5, so the bold range starts at 3 and covers "MB".
    size_t length = TextUtil::utf16Length(size);
    m_sizeLabel->setAttributedText(withBoldPart(size, m_sizeLabel->font(), length >= 2 ? length - 2 : 0, 2));
}
