/*
 * Lays out and styles a table section's header or footer in one of two looks, plain or grouped.
 * The look is stored as a flag, so it can be set before or after the label exists, and both
 * setGroupedLook and the layout read it.
 */
#include "platform/ui/UITableViewHeaderFooterView.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <cmath>

namespace {

const UIColor kPlainBackground(247 / 255.0, 247 / 255.0, 247 / 255.0, 1);
const UIColor kGroupedText(109 / 255.0, 109 / 255.0, 114 / 255.0, 1);
constexpr CGFloat kGroupedBottomMargin = 7;

}

UITableViewHeaderFooterView::UITableViewHeaderFooterView()
    : UITableViewHeaderFooterView(std::string())
{
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView(const std::string& reuseIdentifier)
    : m_reuseIdentifier(reuseIdentifier)
    , m_contentView(std::make_shared<UIView>())
{
    setBackgroundColor(kPlainBackground);
    addSubview(m_contentView);
}

std::shared_ptr<UILabel> UITableViewHeaderFooterView::textLabel()
{
    if (m_textLabel)
        return m_textLabel;
    m_textLabel = std::make_shared<UILabel>();
    // Runs after m_textLabel is assigned because setGroupedLook leaves early without a label; this
    // gives the new label the font and colour of a look chosen earlier.
    setGroupedLook(m_grouped);
    m_contentView->addSubview(m_textLabel);
    setNeedsLayout();
    return m_textLabel;
}

void UITableViewHeaderFooterView::setGroupedLook(bool grouped)
{
    m_grouped = grouped;
    setBackgroundColor(grouped ? std::optional<UIColor>() : kPlainBackground);
    if (!m_textLabel)
        return;
    m_textLabel->setFont(grouped ? UIFont::systemFontOfSize(13) : UIFont::boldSystemFontOfSize(15));
    m_textLabel->setTextColor(grouped ? kGroupedText : UIColor::blackColor());
    setNeedsLayout();
}

void UITableViewHeaderFooterView::layoutSubviews()
{
    CGRect b = bounds();
    m_contentView->setFrame(b);
    if (!m_textLabel)
        return;
    CGFloat width = std::max(0.0, b.size.width - 2 * UITableViewCell::kMargin);
    if (!m_grouped) {
        m_textLabel->setFrame(CGRectMake(UITableViewCell::kMargin, 0, width, b.size.height));
        return;
    }
    // Grouped text sits 7 points above the bottom: in a 40 point view a 16 point label starts at
    // 40 - 7 - 16 = 17. A label too tall for that starts at 0.
    CGFloat height = m_textLabel->sizeThatFits({ width, 0 }).height;
    m_textLabel->setFrame(CGRectMake(UITableViewCell::kMargin, std::max(0.0, b.size.height - kGroupedBottomMargin - height), width, height));
}
