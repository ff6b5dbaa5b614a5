/*
 * Builds one ranking row in code. The constructor creates the views once and hangs them in a
 * single inner view, layoutSubviews places them from the content view's current bounds, and
 * setRank picks the badge picture and number. The other texts and pictures are set from outside
 * through the accessors.
 */
#include "Controller/News/GameRankCell.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

GameRankCell::GameRankCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_rankBgImageView(std::make_shared<UIImageView>())
    , m_rankLabel(std::make_shared<UILabel>())
    , m_subContentView(std::make_shared<UIView>())
    , m_iconImageView(std::make_shared<UIImageView>())
    , m_titleLabel(std::make_shared<UILabel>())
    , m_contentLabel(std::make_shared<UILabel>())
    , m_viewLabel(std::make_shared<UILabel>())
    , m_subscribeBtn(UIButton::buttonWithType(UIButtonType::Custom))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_rankLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_rankLabel->setTextColor(UIColor::whiteColor());
    m_rankLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(colorWithHex("#48423c"));
    m_contentLabel->setFont(UIFont::systemFontOfSize(12));
    m_contentLabel->setTextColor(colorWithHex("#797979"));
    m_viewLabel->setFont(UIFont::systemFontOfSize(11));
    m_viewLabel->setTextColor(colorWithHex("#ff9308"));
    // Nothing in this class unhides the button, so an owner that wants it must do so.
    m_subscribeBtn->setHidden(true);
    contentView()->addSubview(m_subContentView);
    // Subviews draw in the order they are added, so the badge has to come before the number that
    // lies on it.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_rankBgImageView, m_rankLabel, m_iconImageView, m_titleLabel,
             m_contentLabel, m_viewLabel, m_subscribeBtn })
        m_subContentView->addSubview(view);
}

void GameRankCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    m_subContentView->setFrame(bounds);
    m_rankBgImageView->setFrame(CGRectMake(8, 27, 24, 28));
    m_rankLabel->setFrame(m_rankBgImageView->frame());
    m_iconImageView->setFrame(CGRectMake(40, 10, 84, 63));
    CGFloat textLeft = 134;
    // A row 320 points wide leaves 320 - 134 - 10 = 176 points for the texts.
    CGFloat textWidth = bounds.size.width - textLeft - 10;
    m_titleLabel->setFrame(CGRectMake(textLeft, 12, textWidth, 20));
    m_contentLabel->setFrame(CGRectMake(textLeft, 34, textWidth, 18));
    m_viewLabel->setFrame(CGRectMake(textLeft, 54, textWidth, 16));
    m_subscribeBtn->setFrame(CGRectMake(bounds.size.width - 70, 27, 60, 28));
}

void GameRankCell::setRank(long rank)
{
    // The number is cleared here because a reused row may still hold one from its last rank. Other
    // values, zero and negatives included, take the plain badge and show their number.
    if (rank >= 1 && rank <= 3) {
        m_rankBgImageView->setImage(UIImage::imageNamed("rank_" + std::to_string(rank)));
        m_rankLabel->setText("");
        return;
    }
    m_rankBgImageView->setImage(UIImage::imageNamed("rank_other"));
    m_rankLabel->setText(std::to_string(rank));
}
