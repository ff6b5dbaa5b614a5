/*
 * Shows one game of a ranked list in a fixed layout for a 320-point width, with a separator
 * painted along the bottom. loadFromXib builds the parts and then runs awakeFromNib, which alone
 * creates the place label, so a cell must pass through it before it is given data.
 * setDataWithModel_withRow stores the model and fits the name's width. The mark methods look that
 * model up in their dictionaries and place the gift and live icons after the name, so they have to
 * run later.
 */
#include "Controller/PCGame/PCGameTableViewCell.h"

#include "Controller/PCGame/PCGameStageText.h"
#include "Model/PCGame/PCGameModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <numbers>

namespace {

constexpr CGFloat kMarkGap = 5;

void moveLeftEdge(UIView& view, CGFloat x)
{
    CGRect frame = view.frame();
    view.setFrame(CGRectMake(x, frame.origin.y, frame.size.width, frame.size.height));
}

} // namespace

// The gift and live marks get only their vertical place here; canShowLiBaoWithDic sets their x
// once the name's width is known.
PCGameTableViewCell::PCGameTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "PCGameTableViewCell")
    , m_gameIconImg(std::make_shared<UIImageView>(CGRectMake(10, 10, 70, 70)))
    , m_gameNameLabel(std::make_shared<UILabel>(CGRectMake(88, 12, 150, 16)))
    , m_ceshiLabel(std::make_shared<UILabel>(CGRectMake(88, 37, 200, 14)))
    , m_reDuLabel(std::make_shared<UILabel>(CGRectMake(88, 62, 200, 14)))
    , m_dengjiImg(std::make_shared<UIImageView>(CGRectMake(286, 0, 34, 34)))
    , m_liBaoImg(std::make_shared<UIImageView>(CGRectMake(0, 14, 12, 11)))
    , m_zhiBoImg(std::make_shared<UIImageView>(CGRectMake(0, 14.5, 15, 10.5)))
    , m_tuiJianImg(std::make_shared<UIImageView>(CGRectMake(0, 0, 21, 15)))
{
    m_gameNameLabel->setFont(UIFont::systemFontOfSize(15));
    m_ceshiLabel->setFont(UIFont::systemFontOfSize(12));
    m_reDuLabel->setFont(UIFont::systemFontOfSize(12));
    m_liBaoImg->setImage(UIImage::imageNamed("game_cell_gift_icon"));
    m_zhiBoImg->setImage(UIImage::imageNamed("game_cell_live_icon"));
    m_tuiJianImg->setImage(UIImage::imageNamed("game_cell_tui_icon"));
    for (const auto& mark : { m_liBaoImg, m_zhiBoImg, m_tuiJianImg })
        mark->setHidden(true);
    for (const auto& part : std::initializer_list<std::shared_ptr<UIView>> { m_gameIconImg, m_gameNameLabel, m_ceshiLabel, m_reDuLabel, m_dengjiImg, m_liBaoImg, m_zhiBoImg, m_tuiJianImg })
        contentView()->addSubview(part);
}

std::shared_ptr<PCGameTableViewCell> PCGameTableViewCell::loadFromXib()
{
    auto cell = std::make_shared<PCGameTableViewCell>();
    cell->awakeFromNib();
    return cell;
}

void PCGameTableViewCell::awakeFromNib()
{
    m_paihangLabel = std::make_shared<UILabel>(CGRectMake(296, 13, 36, 10));
    m_paihangLabel->setFont(UIFont::systemFontOfSize(8));
    m_paihangLabel->setTextColor(UIColor::whiteColor());
    m_paihangLabel->setBackgroundColor(UIColor::clearColor());
    m_paihangLabel->setTextAlignment(NSTextAlignment::Left);
    m_paihangLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    // Turns the text by 45 degrees to run along the corner badge. The frame is set before this,
    // since UIKit leaves a view's frame undefined under a rotation.
    m_paihangLabel->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 4));
}

void PCGameTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    // drawRect places the separator from the bounds, so a new layout needs a new drawing.
    setNeedsDisplay();
}

void PCGameTableViewCell::setDataWithModel_withRow(const std::shared_ptr<PCGameModel>& model, long row)
{
    // A null model is stored too: the old texts stay, but each mark method then finds no game and
    // hides its icon.
    m_model = model;
    if (!model)
        return;
    m_gameNameLabel->setText(model->gameName);
    CGRect name = m_gameNameLabel->frame();
    CGSize fitted = sizeWithFont(model->gameName, m_gameNameLabel->font());
    // The label takes the width of its text because the marks start at its right edge: a 60-point
    // name beginning at 88 ends at 148.
    m_gameNameLabel->setFrame(CGRectMake(name.origin.x, name.origin.y, fitted.width, name.size.height));
    m_ceshiLabel->setText(PCGameStageText::plainStage(*model));
    m_reDuLabel->setText(std::to_string(model->heats));
    m_gameIconImg->setCornerRadius(10);
    m_gameIconImg->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*m_gameIconImg, model->logoPicUrl, nullptr);
    m_paihangLabel->setText("NO." + std::to_string(row + 1));
    // Undoes an earlier hiddenJiaoBiao on a reused cell.
    m_paihangLabel->setHidden(false);
    contentView()->addSubview(m_paihangLabel);
    static const char* const badges[] = { "jiaobiao_1.png", "jiaobiao_2.png", "jiaobiao_3.png", "jiaobiao_4.png" };
    // Rows 0 to 2 take the first three badges; any other row, a negative one included, takes index
    // 3, which keeps the access inside the array.
    m_dengjiImg->setImage(UIImage::imageNamed(badges[row >= 0 && row < 3 ? row : 3]));
    m_dengjiImg->setHidden(false);
}

// Has to follow setDataWithModel_withRow, which shows both parts again.
void PCGameTableViewCell::hiddenJiaoBiao()
{
    m_paihangLabel->setHidden(true);
    m_dengjiImg->setHidden(true);
}

bool PCGameTableViewCell::holdsGame(const Dictionary& games) const
{
    return m_model && games.contains(std::to_string(m_model->gameCode));
}

// Moves the live mark as well, visible or not, because its place depends on the gift. With the
// name ending at 148 the gift starts at 153 and, being 12 wide, puts the live mark at 170; without
// a gift the live mark takes 153.
void PCGameTableViewCell::canShowLiBaoWithDic(const Dictionary& games)
{
    bool shown = holdsGame(games);
    m_liBaoImg->setHidden(!shown);
    CGFloat nameEnd = CGRectGetMaxX(m_gameNameLabel->frame());
    if (shown) {
        moveLeftEdge(*m_liBaoImg, nameEnd + kMarkGap);
        moveLeftEdge(*m_zhiBoImg, CGRectGetMaxX(m_liBaoImg->frame()) + kMarkGap);
    } else {
        moveLeftEdge(*m_zhiBoImg, nameEnd + kMarkGap);
    }
}

// Changes visibility only; the position comes from canShowLiBaoWithDic, which is therefore needed
// even for a game without a gift.
void PCGameTableViewCell::canshowLiveWithDic(const Dictionary& games)
{
    m_zhiBoImg->setHidden(!holdsGame(games));
}

void PCGameTableViewCell::canshowTuiJianWithDic(const Dictionary& games)
{
    bool shown = holdsGame(games);
    m_tuiJianImg->setHidden(!shown);
    // Black is set explicitly so that a reused cell loses the red of its previous game.
    m_gameNameLabel->setTextColor(shown ? UIColor::redColor() : UIColor::blackColor());
}

void PCGameTableViewCell::drawRect(const CGRect& rect)
{
    UITableViewCell::drawRect(rect);
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGSize size = bounds().size;
    CGFloat w = size.width;
    CGFloat h = size.height;
    UIColor line(238 / 255.0, 238 / 255.0, 238 / 255.0, 1);
    UIColor background = backgroundColor().value_or(UIColor::whiteColor());
    context->setFillColor(UIColor(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    context->fillRect(CGRectMake(0, h - 2, w, 2));
    // The order matters: each background outline lies half a point below the grey one before it
    // and paints over part of it. At a height of 90 they start at 87, 87.5, 89 and 89.5.
    const std::pair<CGFloat, UIColor> outlines[] = { { h - 3, line }, { h - 2.5, background }, { h - 1, line }, { h - 0.5, background } };
    for (const auto& [y, colour] : outlines) {
        context->setStrokeColor(colour);
        context->strokeRect(CGRectMake(0, y, w, 1));
    }
}
