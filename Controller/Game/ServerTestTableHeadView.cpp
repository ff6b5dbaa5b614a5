/*
 * Builds four grey labels and places them from left to right, each as wide as its text. Positions
 * are worked out in layoutSubviews, so a changed text or hidden state moves the labels at the next
 * layout pass.
 */
#include "Controller/Game/ServerTestTableHeadView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "platform/ui/UILabel.h"

namespace {

std::shared_ptr<UILabel> headerLabel(CGFloat size)
{
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    // Falls back to the system grey if the hex text gives no colour.
    label->setTextColor(colorWithHexString("7e7e7e").value_or(UIColor::grayColor()));
    return label;
}

} // namespace

ServerTestTableHeadView::ServerTestTableHeadView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(colorWithHexString("f4f4f4"));
    m_firstLabel = headerLabel(14);
    m_secondLabel = headerLabel(14);
    m_thdLabel = headerLabel(14);
    m_thdLabel->setText("0");
    m_fourthLabel = headerLabel(12);
    for (const auto& label : { m_firstLabel, m_secondLabel, m_thdLabel, m_fourthLabel })
        addSubview(label);
}

// The four texts one after the other on one line.
void ServerTestTableHeadView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGFloat x = 10;
    CGFloat height = bounds().size.height;
    for (const auto& label : { m_firstLabel, m_secondLabel, m_thdLabel, m_fourthLabel }) {
        // A hidden label takes neither width nor gap, so the later ones close up.
        if (label->isHidden())
            continue;
        CGFloat width = compatibleSizeWithFont_width_lineBreakMode(label->text(), label->font(), 400, NSLineBreakMode::ByClipping).width;
        label->setFrame(CGRectMake(x, 0, width, height));
        // With texts 40 and 20 wide, the first three labels start at 10, 56 and 82.
        x += width + 6;
    }
}
