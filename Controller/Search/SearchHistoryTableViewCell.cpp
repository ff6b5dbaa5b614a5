/*
 * Builds a list row in code from an icon and a one-line label, both created once in the
 * constructor and placed again on each layout pass.
 */
#include "Controller/Search/SearchHistoryTableViewCell.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kIconSize = 15;
constexpr CGFloat kMargin = 15;

} // namespace

SearchHistoryTableViewCell::SearchHistoryTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    m_iconImageView = std::make_shared<UIImageView>(UIImage::imageNamed("search_history_default"));
    // The second picture is the one the image view shows while the row is highlighted.
    m_iconImageView->setHighlightedImage(UIImage::imageNamed("search_history_highlight"));
    contentView()->addSubview(m_iconImageView);
    m_wordLabel = std::make_shared<UILabel>();
    m_wordLabel->setFont(UIFont::systemFontOfSize(14));
    m_wordLabel->setTextColor(UIColor::colorWithWhite_alpha(0.3, 1));
    m_wordLabel->setBackgroundColor(UIColor::clearColor());
    contentView()->addSubview(m_wordLabel);
}

std::shared_ptr<SearchHistoryTableViewCell> SearchHistoryTableViewCell::loadFromXib()
{
    return std::make_shared<SearchHistoryTableViewCell>();
}

void SearchHistoryTableViewCell::setWord(const std::string& word)
{
    m_word = word;
    m_wordLabel->setText(word);
}

void SearchHistoryTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    m_iconImageView->setFrame(CGRectMake(kMargin, (bounds.size.height - kIconSize) / 2, kIconSize, kIconSize));
    // The text starts after the icon and a margin on both sides of it, at 15 * 2 + 15 = 45. In a
    // row 320 wide the label gets 320 - 45 - 15 = 260.
    CGFloat textX = kMargin * 2 + kIconSize;
    m_wordLabel->setFrame(CGRectMake(textX, 0, bounds.size.width - textX - kMargin, bounds.size.height));
}
