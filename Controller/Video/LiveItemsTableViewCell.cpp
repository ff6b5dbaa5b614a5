/*
 * Lays out a title between two thin lines and, below it, four item views in two columns and two
 * rows. The constructor builds the items empty; their parts carry fixed tags by which the code
 * that fills them can find them. A tap goes from an item's covering button to itemPressed, which
 * stores the item's number and then calls the handler with the cell.
 */
#include "Controller/Video/LiveItemsTableViewCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat titleHeight = 30;
constexpr CGFloat itemHeight = 120;
constexpr int buttonTagBase = 20;
// Comes to 30 + 5 + 2 * (120 + 5) = 285, so the last item row keeps 5 points below it.
constexpr CGFloat rowHeight = titleHeight + 5 + 2 * (itemHeight + 5);

std::shared_ptr<UILabel> taggedLabel(long tag, const CGRect& frame, CGFloat fontSize)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setTag(tag);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}

std::shared_ptr<UIImageView> taggedImage(long tag, const CGRect& frame)
{
    auto image = std::make_shared<UIImageView>(frame);
    image->setTag(tag);
    return image;
}

} // namespace

LiveItemsTableViewCell::LiveItemsTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    setFrame(CGRectMake(0, 0, width, rowHeight));
    contentView()->setFrame(bounds());
    contentView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Hairlines on screens that can draw them.
    CGFloat line = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    m_topTitleLine = std::make_shared<UIImageView>(CGRectMake(0, 0, width, line));
    m_titleLabel = taggedLabel(0, CGRectMake(10, 0, width - 20, titleHeight), 14);
    m_bottomTitleLine = std::make_shared<UIImageView>(CGRectMake(0, titleHeight - line, width, line));
    for (const auto& lineView : { m_topTitleLine, m_bottomTitleLine })
        lineView->setBackgroundColor(UIColor::colorWithWhite_alpha(0.8, 1));
    contentView()->addSubview(m_topTitleLine);
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_bottomTitleLine);
    // Takes off three gaps of 10, left, middle and right: a width of 320 leaves 145 for each item.
    CGFloat itemWidth = (width - 30) / 2;
    for (int index = 0; index < itemCount; ++index) {
        // The remainder gives the column and the quotient the row. At width 320, index 3 falls in
        // column 1, row 1: x = 10 + 155 = 165 and y = 35 + 125 = 160.
        CGRect frame = CGRectMake(10 + (index % 2) * (itemWidth + 10), titleHeight + 5 + (index / 2) * (itemHeight + 5), itemWidth, itemHeight);
        // Item numbers and tags start at 1 while the array starts at 0; subItemView takes the same
        // 1 off again.
        m_itemViews[index] = makeItemView(index + 1, frame);
        contentView()->addSubview(m_itemViews[index]);
    }
}

std::shared_ptr<UIView> LiveItemsTableViewCell::makeItemView(int number, const CGRect& frame)
{
    auto item = std::make_shared<UIView>(frame);
    item->setTag(number);
    CGFloat width = frame.size.width;
    // Of the 120 points the picture gets 80. The strip with the two small texts covers its last
    // 20, from 60 to 80, and the title runs from 82 to 118.
    CGFloat pictureHeight = frame.size.height - 40;
    item->addSubview(taggedImage(11, CGRectMake(0, 0, width, pictureHeight)));
    item->addSubview(taggedImage(12, CGRectMake(0, pictureHeight - 20, width, 20)));
    item->addSubview(taggedLabel(13, CGRectMake(4, pictureHeight - 20, width / 2, 20), 11));
    auto count = UIButton::buttonWithType(UIButtonType::Custom);
    count->setTag(14);
    count->setFrame(CGRectMake(width / 2, pictureHeight - 20, width / 2 - 4, 20));
    item->addSubview(count);
    item->addSubview(taggedLabel(15, CGRectMake(0, pictureHeight + 2, width, 36), 13));
    item->addSubview(taggedImage(16, CGRectMake(width - 40, 0, 40, 18)));
    item->addSubview(taggedImage(66, CGRectMake(0, 0, 36, 18)));
    // Added last, this button lies over all the other parts and takes the touches for the whole
    // item, also those on the count button. Its tag is 20 plus the number, 21 to 24, which keeps
    // it apart from the tags of the other parts.
    auto tap = UIButton::buttonWithType(UIButtonType::Custom);
    tap->setTag(buttonTagBase + number);
    tap->setFrame(CGRectMake(0, 0, width, frame.size.height));
    tap->addTarget_action_forControlEvents(this, [this](UIControl& sender) { itemPressed(static_cast<UIButton&>(sender)); },
        UIControlEventTouchUpInside);
    item->addSubview(tap);
    return item;
}

std::shared_ptr<UIView> LiveItemsTableViewCell::subItemView(int number) const
{
    // A number outside 1 to 4 gives null, so callers have to check the result.
    return number >= 1 && number <= itemCount ? m_itemViews[number - 1] : nullptr;
}

void LiveItemsTableViewCell::itemPressed(const UIButton& button)
{
    // The remainder undoes the offset: tag 23 gives 3. This works as long as item numbers stay
    // below buttonTagBase.
    m_lastTapedItemIndex = button.tag() % buttonTagBase;
    // The number is stored before the call because the handler gets just the cell and has to read
    // lastTapedItemIndex from it.
    if (m_didTapCell)
        m_didTapCell(*this);
}
