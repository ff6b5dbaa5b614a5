/*
 * Builds, lays out and paints one message row. The table's controller fills a cell with
 * setdataWithModel and then sets its mode with setEditing_selected, which schedules a layout that
 * shifts the content sideways. A tap on the select button travels the other way: the cell flips
 * the button and reports the stored push id to its weakly held delegate. The cell keeps no lasting
 * selection of its own, so a reused cell must be given both calls again.
 */
#include "Controller/Personal/PushCenter/PushCenterCell.h"

#include "Model/Personal/PushCenterModel.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255, green / 255, blue / 255, 1);
}

} // namespace

// The base class gets the same reuse identifier that the controller dequeues with, so scrolled-off
// cells can be found again.
PushCenterCell::PushCenterCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_operateView(std::make_shared<UIView>())
    , m_selectBtn(UIButton::buttonWithType(UIButtonType::Custom))
    , m_readsImg(std::make_shared<UIImageView>())
    , m_nameLabel(std::make_shared<UILabel>())
    , m_timeLabel(std::make_shared<UILabel>())
    , m_arrowsImg(std::make_shared<UIImageView>(UIImage::imageNamed("Center_arrow.png")))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_selectBtn->setImage_forState(UIImage::imageNamed("editor"), UIControlStateNormal);
    m_selectBtn->setImage_forState(UIImage::imageNamed("editor-select"), UIControlStateSelected);
    m_selectBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { selctBtnPressed(); }, UIControlEventTouchUpInside);
    m_operateView->addSubview(m_selectBtn);
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_timeLabel->setFont(UIFont::systemFontOfSize(12));
    m_timeLabel->setTextColor(rgb(153, 153, 153));
    // The select button is not in this list because it lives inside m_operateView and moves with
    // it.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_operateView, m_readsImg, m_nameLabel, m_timeLabel, m_arrowsImg })
        contentView()->addSubview(view);
}

void PushCenterCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    // Outside edit mode the button strip sits at -55, just off the left edge, so left is -55 + 55
    // + 12 = 12; in edit mode x is 0 and left becomes 67.
    CGFloat x = m_isDeleteed ? 0 : -kOperateWidth;
    m_operateView->setFrame(CGRectMake(x, 0, kOperateWidth, bounds.size.height));
    m_selectBtn->setFrame(CGRectMake(15, (bounds.size.height - 25) / 2, 25, 25));
    CGFloat left = x + kOperateWidth + 12;
    m_readsImg->setFrame(CGRectMake(left, 14, 10, 10));
    // Subtracting left from the width keeps the right edge fixed while the start moves. In a row
    // 320 wide the label runs from 28 to 286 normally and from 83 to 286 in edit mode, 10 short of
    // the arrow at 296.
    m_nameLabel->setFrame(CGRectMake(left + 16, 8, bounds.size.width - left - 50, 22));
    m_timeLabel->setFrame(CGRectMake(left + 16, 34, bounds.size.width - left - 50, 18));
    m_arrowsImg->setFrame(CGRectMake(bounds.size.width - 24, (bounds.size.height - 14) / 2, 8, 14));
}

void PushCenterCell::setdataWithModel(const PushCenterModel& model)
{
    m_pushId = model.push_id;
    // Only the value 1 counts as read. Both colours and both images are set explicitly, since a
    // reused cell still carries the look of its last message.
    bool read = model.isRead == 1;
    m_nameLabel->setText(model.title);
    m_nameLabel->setTextColor(read ? rgb(153, 153, 153) : UIColor::blackColor());
    m_readsImg->setImage(UIImage::imageNamed(read ? "Center_Read.png" : "Center_NoRead.png"));
    m_timeLabel->setText(model.sendDate);
}

void PushCenterCell::setEditing_selected(bool editing, bool selected)
{
    m_isDeleteed = editing;
    m_selectBtn->setSelected(selected);
    // The new offset is applied in the next layout pass, where layoutSubviews reads m_isDeleteed.
    setNeedsLayout();
}

void PushCenterCell::selctBtnPressed()
{
    // Flip first, so that the delegate hears the new state. If the delegate is gone, only the
    // button changes.
    m_selectBtn->setSelected(!m_selectBtn->isSelected());
    if (auto delegate = m_delegate.lock())
        delegate->cell_pushId_selected(*this, m_pushId, m_selectBtn->isSelected());
}

void PushCenterCell::drawRect(const CGRect& rect)
{
    UITableViewCell::drawRect(rect);
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect bounds = this->bounds();
    CGFloat bottom = bounds.size.height;
    context->setFillColor(rgb(245, 245, 245));
    context->fillRect(CGRectMake(0, bottom - 2, bounds.size.width, 2));
    // The strokes need a colour even when the cell has no background set, hence white as the
    // fallback.
    UIColor background = backgroundColor().value_or(UIColor::whiteColor());
    // Each pass strokes a grey line and then covers its lower part with the background colour half
    // a point further down, which leaves a thin edge. In a row 64 high the grey goes to 61 and 63,
    // the cover to 61.5 and 63.5.
    for (CGFloat above : { 3.0, 1.0 }) {
        context->setStrokeColor(rgb(238, 238, 238));
        context->strokeRect(CGRectMake(0, bottom - above, bounds.size.width, 1));
        context->setStrokeColor(background);
        context->strokeRect(CGRectMake(0, bottom - above + 0.5, bounds.size.width, 1));
    }
}
