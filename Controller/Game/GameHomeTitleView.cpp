/*
 * Draws a block header from a dot and a label whose visibility follows one lookup in a title list,
 * with both frames worked out from the bounds at each layout pass.
 */
#include "Controller/Game/GameHomeTitleView.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

GameHomeTitleView::GameHomeTitleView()
{
    setBackgroundColor(UIColor::whiteColor());
    m_dot = std::make_shared<UIImageView>(UIImage::imageNamed("game_home_title_dot"));
    m_titleLabel = std::make_shared<UILabel>();
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(UIColor::colorWithWhite_alpha(0.2, 1));
    addSubview(m_dot);
    addSubview(m_titleLabel);
}

void GameHomeTitleView::titles_section(const std::vector<std::string>& titles, long section)
{
    // Both start hidden because the view is reused: a header that showed a title before must not
    // keep it for a block without one. With two titles, section 2 or -1 leaves them hidden.
    m_dot->setHidden(true);
    m_titleLabel->setHidden(true);
    if (section < 0 || section >= static_cast<long>(titles.size()) || titles[static_cast<size_t>(section)].empty())
        return;
    m_dot->setHidden(false);
    m_titleLabel->setHidden(false);
    m_titleLabel->setText(titles[static_cast<size_t>(section)]);
}

void GameHomeTitleView::layoutSubviews()
{
    UICollectionReusableView::layoutSubviews();
    CGFloat middle = bounds().size.height / 2;
    m_dot->setFrame(CGRectMake(10, middle - 4, 8, 8));
    m_titleLabel->setFrame(CGRectMake(24, middle - 10, bounds().size.width - 34, 20));
}
