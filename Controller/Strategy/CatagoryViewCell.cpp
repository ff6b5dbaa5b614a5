/*
 * Shows one sub-menu as a button of fixed size and reports taps on it. setData stores the column
 * that a later tap hands to the block, and the button and handleTap both end in cellBtnhandleTap,
 * so either way of tapping gives the same result.
 */
#include "Controller/Strategy/CatagoryViewCell.h"

#include "Model/Video/Column.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

CatagoryViewCell::CatagoryViewCell(const CGRect& frame)
    : GridViewCell(frame)
{
    setBackgroundColor(UIColor::clearColor());
    m_btnCell = UIButton::buttonWithType(UIButtonType::Custom);
    m_btnCell->setFrame(CGRectMake(0, 0, kWidth, kHeight));
    auto background = UIImage::imageNamed("strategy_catagory_bg2");
    for (auto state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected })
        m_btnCell->setBackgroundImage_forState(background, state);
    m_btnCell->setTitleColor_forState(colorWithHexString("#555555").value_or(UIColor::darkGrayColor()), UIControlStateNormal);
    m_btnCell->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_btnCell->addTarget_action_forControlEvents(this, [this](UIControl&) { cellBtnhandleTap(); }, UIControlEventTouchUpInside);
    addSubview(m_btnCell);
}

void CatagoryViewCell::setData(const std::any& data)
{
    const auto* column = std::any_cast<std::shared_ptr<Column>>(&data);
    // Data of any other type leaves no column and an empty title, and a tap then passes null to
    // the block.
    m_game = column ? *column : nullptr;
    m_btnCell->setTitle_forState(m_game ? m_game->name : std::string(), UIControlStateNormal);
}

void CatagoryViewCell::handleTap(UIView&)
{
    cellBtnhandleTap();
}

void CatagoryViewCell::cellBtnhandleTap()
{
    // The block may replace itself or the row it sits in.
    auto tapped = m_didTapSubColumn;
    if (tapped)
        tapped(m_game);
}

void CatagoryViewCell::prepareForReuse()
{
    GridViewCell::prepareForReuse();
    // Without this a reused cell could report a tap to the block of the sub-menu it showed before.
    m_didTapSubColumn = nullptr;
    m_game = nullptr;
}
