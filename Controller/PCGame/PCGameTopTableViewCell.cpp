/*
 * Fills a ranked row whose place, game and value line are set by separate calls. setModel reads
 * the gift and live flags while it lays out the name and its marks, so setIsGift and setIsLive
 * have to come first; a flag changed later shows only at the next setModel. setGameValue does
 * nothing until setValueTitle has given a title, and awakeFromNib clears that title, so it has to
 * be set after the row is made.
 */
#include "Controller/PCGame/PCGameTopTableViewCell.h"

#include "Controller/PCGame/PCGameStageText.h"
#include "Model/PCGame/PCGameModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <cstdio>

namespace {

constexpr CGFloat kNameLeft = 108;

// Scales with the screen: 150 points at a width of 320, 187.5 at 400.
CGFloat nameWidth()
{
    return 150 * UIScreen::mainScreen().bounds().size.width / 320;
}

} // namespace

PCGameTopTableViewCell::PCGameTopTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    // The medal at its picture's shape, its disc centred under the place.
    , m_icon(std::make_shared<UIImageView>(CGRectMake(7.5, 23.25, 25, 30)))
    , m_numLabel(std::make_shared<UILabel>(CGRectMake(5, 32, 30, 20)))
    , m_logo(std::make_shared<UIImageView>(CGRectMake(40, 12, 60, 60)))
    , m_nameLabel(std::make_shared<UILabel>(CGRectMake(kNameLeft, 14, nameWidth(), 18)))
    , m_dateLabel(std::make_shared<UILabel>(CGRectMake(kNameLeft, 38, 200, 16)))
    , m_valueLabel(std::make_shared<UILabel>(CGRectMake(kNameLeft, 58, 200, 16)))
    , m_gift(std::make_shared<UIImageView>(CGRectMake(0, 17, 12, 11)))
    , m_live(std::make_shared<UIImageView>(CGRectMake(0, 17.5, 15, 10.5)))
    , m_tuiguang(std::make_shared<UIImageView>(CGRectMake(0, 0, 21, 15)))
{
    m_icon->setImage(UIImage::imageNamed("rank_medal"));
    m_numLabel->setTextAlignment(NSTextAlignment::Center);
    m_numLabel->setFont(UIFont::boldSystemFontOfSize(14));
    m_nameLabel->setFont(UIFont::systemFontOfSize(14));
    m_nameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_dateLabel->setFont(UIFont::systemFontOfSize(12));
    m_valueLabel->setFont(UIFont::systemFontOfSize(12));
    m_gift->setImage(UIImage::imageNamed("game_cell_gift_icon"));
    m_live->setImage(UIImage::imageNamed("game_cell_live_icon"));
    m_tuiguang->setImage(UIImage::imageNamed("game_cell_tui_icon"));
    m_tuiguang->setHidden(true);
    for (const auto& part : std::initializer_list<std::shared_ptr<UIView>> { m_icon, m_numLabel, m_logo, m_nameLabel, m_dateLabel, m_valueLabel, m_gift, m_live, m_tuiguang })
        contentView()->addSubview(part);
}

// Both arguments are ignored; the row carries kReuseIdentifier whatever is passed. The delegated
// constructor has built the views before awakeFromNib touches the logo.
PCGameTopTableViewCell::PCGameTopTableViewCell(UITableViewCellStyle, const std::string&)
    : PCGameTopTableViewCell()
{
    awakeFromNib();
}

std::shared_ptr<PCGameTopTableViewCell> PCGameTopTableViewCell::loadFromXib()
{
    auto cell = std::make_shared<PCGameTopTableViewCell>();
    cell->awakeFromNib();
    return cell;
}

void PCGameTopTableViewCell::awakeFromNib()
{
    m_logo->setCornerRadius(8);
    m_logo->setClipsToBounds(true);
    m_valueTitle.clear();
}

void PCGameTopTableViewCell::setNum(const NSIndexPath& indexPath)
{
    long row = indexPath.row();
    bool medal = row >= 0 && row <= 2;
    m_icon->setHidden(!medal);
    m_numLabel->setTextColor(medal ? UIColor::whiteColor() : UIColor(234 / 255.0, 126 / 255.0, 42 / 255.0, 1));
    // Row 98 is the last with a number, 99. Later rows are blanked explicitly, or a reused row
    // would keep its old place.
    if (row > 98) {
        m_numLabel->setText("");
        return;
    }
    // Row 0 becomes 01. The 24 bytes hold any 64-bit long with its sign and terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", row + 1);
    m_numLabel->setText(text);
}

void PCGameTopTableViewCell::setModel(const std::shared_ptr<PCGameModel>& model)
{
    // A null model changes nothing, so a reused row keeps its former game.
    if (!model)
        return;
    m_nameLabel->setText(model->gameName);
    setGameDate(*model);
    setImageWithURL_placeholderImage(*m_logo, TextUtil::trimWhitespaceAndNewlines(model->logoPicUrl), UIImage::imageNamed("qg_game_list_placeholder_image"));
    CGRect name = m_nameLabel->frame();
    CGFloat width = nameWidth();
    // Measured with the label's own font size and truncation, so the result matches what the label
    // shows.
    CGFloat fitted = sizeWithFont_forWidth_lineBreakMode(model->gameName, UIFont::systemFontOfSize(14), width, NSLineBreakMode::ByTruncatingTail).width;
    // Without marks the name keeps the full width. With one it shrinks to its text plus 4 points,
    // so that the marks follow closely: a 60-point name ends at 108 + 64 = 172.
    if (m_isGift || m_isLive)
        width = fitted + 4;
    m_nameLabel->setFrame(CGRectMake(name.origin.x, name.origin.y, width, name.size.height));
    CGFloat nameEnd = CGRectGetMaxX(m_nameLabel->frame());
    m_gift->setHidden(!m_isGift);
    if (m_isGift)
        m_gift->setFrame(CGRectMake(nameEnd, m_gift->frame().origin.y, m_gift->frame().size.width, m_gift->frame().size.height));
    m_live->setHidden(!m_isLive);
    if (m_isLive) {
        // Steps over the gift's 12 points and a gap of 8, which gives 192 in that example; without
        // a gift the live mark stands at 172 itself.
        CGFloat left = nameEnd + (m_isGift ? m_gift->frame().size.width + 8 : 0);
        m_live->setFrame(CGRectMake(left, m_live->frame().origin.y, m_live->frame().size.width, m_live->frame().size.height));
    }
}

void PCGameTopTableViewCell::setGameDate(const PCGameModel& model)
{
    m_dateLabel->setAttributedText(PCGameStageText::attributedStage(model));
}

void PCGameTopTableViewCell::setGameValue(long value)
{
    // Without a title the label keeps whatever it showed before.
    if (m_valueTitle.empty())
        return;
    NSAttributedString text(m_valueTitle, TextAttributes { UIFont::boldSystemFontOfSize(9) });
    text.appendString(" " + std::to_string(value));
    m_valueLabel->setAttributedText(text);
}
