/*
 * Builds and fills one grid tile from data that is a zone, a game record or nothing. loadData
 * keeps the data and dresses the icon, type mark, name and new mark for it; updateBubble sets the
 * count bubble separately, so a caller that changes the data has to set the bubble too. The
 * visibility of the delete button doubles as the editing flag: setEditing_animated flips it and
 * tapCell reads it. Taps and deletions hand the stored data to the two handlers.
 */
#include "Controller/Strategy/StrategyCollectionViewCell.h"

#include "Protocol/Strategy/BubbleRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Type 2 gets the PC picture; 1 and whatever else a record holds get the mobile one.
const char* typeMark(int64_t type)
{
    return type == 2 ? "computerGame_icon" : "newPhoneGame_icon";
}

} // namespace

StrategyCollectionViewCell::StrategyCollectionViewCell(const std::string& reuseIdentifier)
    : CollectionViewCell(reuseIdentifier)
{
    CGFloat s = scale();
    // updateBubble lets a wide bubble reach past the tile's right edge, which clipping would cut
    // off.
    setClipsToBounds(false);
    addTarget_action_forControlEvents(this, [this](UIControl&) { tapCell(); }, UIControlEventTouchUpInside);
    m_iconImageView = std::make_shared<UIImageView>(CGRectMake(13, 15, 70 * s, 70 * s));
    m_iconImageView->setClipsToBounds(true);
    addSubview(m_iconImageView);
    m_deletaBtn = std::make_shared<UIButton>(CGRectMake(0, 0, 34 * s, 34 * s));
    m_deletaBtn->setHidden(true);
    m_deletaBtn->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_deletaBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { deleteCell(); }, UIControlEventTouchUpInside);
    auto cross = std::make_shared<UIImageView>(CGRectMake(5, 10, 17 * s, 17 * s));
    cross->setImage(UIImage::imageNamed("delete_icon"));
    m_deletaBtn->addSubview(cross);
    m_bubbleBtn = std::make_shared<UIButton>(CGRectMake(0, 5, 24 * s, 17 * s));
    m_bubbleBtn->setHidden(true);
    m_bubbleBtn->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_bubbleBtn->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_bubbleBtn->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    CGRect iconFrame = m_iconImageView->frame();
    // The mark is a child of the icon view, so its place counts from the icon's corner and the
    // icon's rounding clips it.
    m_typeImageView = std::make_shared<UIImageView>(CGRectMake(0, iconFrame.size.height - 22 * s, 22 * s, 18 * s));
    m_typeImageView->setImage(UIImage::imageNamed("newPhoneGame_icon"));
    m_iconImageView->addSubview(m_typeImageView);
    m_nameLabel = std::make_shared<UILabel>(CGRectMake(iconFrame.origin.x, CGRectGetMaxY(iconFrame) + 10, 70 * s, 30 * s));
    m_nameLabel->setFont(UIFont::boldSystemFontOfSize(10 * s));
    m_nameLabel->setBackgroundColor(UIColor::clearColor());
    m_nameLabel->setTextColor(colorWithHexString("#4d4d4d").value_or(UIColor::darkGrayColor()));
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    m_nameLabel->setNumberOfLines(2);
    addSubview(m_nameLabel);
    auto line = std::make_shared<UIView>(CGRectMake(-13, CGRectGetMaxY(m_nameLabel->frame()), 350 * s, s));
    line->setBackgroundColor(UIColor::colorWithWhite_alpha(0.951, 1));
    addSubview(line);
    m_icon = std::make_shared<UIView>(CGRectMake(CGRectGetMaxX(iconFrame) - 10 * s, iconFrame.origin.y - 4, 10 * s, 10 * s));
    m_icon->setBackgroundColor(colorWithHexString("#ef6139").value_or(UIColor::redColor()));
    m_icon->setCornerRadius(5 * s);
    m_icon->setHidden(true);
    addSubview(m_icon);
    // Bubble and delete button go in last to lie over the icon they overlap: at scale 1 the button
    // covers 0 to 34 both ways, while the icon starts at 13, 15.
    addSubview(m_bubbleBtn);
    addSubview(m_deletaBtn);
}

// Sizes are drawn for a width of 320 points: a 400-point screen gives 1.25, so the 70-point icon
// becomes 87.5.
CGFloat StrategyCollectionViewCell::scale() const
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

void StrategyCollectionViewCell::showName(const std::string& name)
{
    CGFloat s = scale();
    CGRect frame = m_nameLabel->frame();
    // The height is measured for the text at the label's width, for two lines in a box of 30
    // scaled points, so a one-line name keeps to the top of its place.
    frame.size.height = heightForString_Size_Font_Lines(name, CGSizeMake(frame.size.width, 30 * s), m_nameLabel->font(), 2).size.height;
    m_nameLabel->setFrame(frame);
    m_nameLabel->setText(name);
}

void StrategyCollectionViewCell::loadData(const Data& data)
{
    CGFloat s = scale();
    m_data = data;
    if (std::holds_alternative<std::monostate>(data)) {
        // A tile may have shown a zone or game before, so the rounding, border and marks those set
        // are undone here.
        m_iconImageView->setCornerRadius(0);
        m_iconImageView->setBorderWidth(0);
        m_iconImageView->setImage(UIImage::imageNamed("subscribe_add"));
        // Measured as a name is, so that it sits on the line of the names
        // beside it instead of in the middle of a two-line box.
        showName("添加");
        m_typeImageView->setHidden(true);
        m_icon->setHidden(true);
        return;
    }
    m_iconImageView->setCornerRadius(20 * s);
    m_iconImageView->setBorderColor(colorWithHexString("#e6e6e6").value_or(UIColor::lightGrayColor()));
    m_iconImageView->setBorderWidth(5 * s);
    m_typeImageView->setHidden(false);
    if (const auto* zone = std::get_if<std::shared_ptr<StrategyDetailInfo>>(&data)) {
        if (*zone && ((*zone)->type == 1 || (*zone)->type == 2))
            m_typeImageView->setImage(UIImage::imageNamed(typeMark((*zone)->type)));
        // A null zone pointer still gets a tile: placeholder picture, empty name and no new mark.
        setImageWithURL_placeholderImage(*m_iconImageView, *zone ? trimString((*zone)->iconUrl).value_or("") : "", UIImage::imageNamed("placeholder-feature-corner"));
        showName(*zone ? (*zone)->name : "");
        m_icon->setHidden(!*zone || (*zone)->isNew != 1);
        return;
    }
    // The empty and zone cases have returned, so the variant holds the game record and std::get
    // finds it.
    const Value& game = std::get<Value>(data);
    m_typeImageView->setImage(UIImage::imageNamed(typeMark(game["type"].longValue())));
    setImageWithURL_placeholderImage(*m_iconImageView, game["icon"].stringValue(), UIImage::imageNamed("placeholder-feature-corner"));
    showName(game["name"].stringValue());
    m_icon->setHidden(true);
}

void StrategyCollectionViewCell::updateBubble(long count)
{
    CGFloat s = scale();
    auto title = BubbleRequest::bubbleTitle(count);
    m_bubbleBtn->setHidden(!title);
    if (!title)
        return;
    // The left edge stays 25 scaled points from the tile's right one while the width grows: at
    // scale 1 a count of 7 ends 1 point inside the tile, 12 ends 3 points outside and 150 ends 5
    // outside.
    CGFloat width = (count >= 100 ? 30 : count >= 10 ? 28 : 24) * s;
    m_bubbleBtn->setFrame(CGRectMake(frame().size.width - 25 * s, 5, width, 17 * s));
    m_bubbleBtn->setTitle_forState(*title, UIControlStateNormal);
    for (unsigned state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled })
        m_bubbleBtn->setBackgroundImage_forState(UIImage::imageNamed("bubble"), state);
}

void StrategyCollectionViewCell::setEditing_animated(bool editing, bool)
{
    m_deletaBtn->setHidden(!editing);
}

void StrategyCollectionViewCell::tapCell()
{
    // While editing, a tap on the tile opens nothing; the cross has its own action.
    if (!m_deletaBtn->isHidden())
        return;
    if (m_tapHandler)
        m_tapHandler(m_data);
}

void StrategyCollectionViewCell::deleteCell()
{
    if (m_deleteHandler)
        m_deleteHandler(m_data);
}
