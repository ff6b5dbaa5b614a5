/*
 * Fills a comment row and fits its labels to the text. The constructor sets the starting frames
 * for a row 375 wide; loadDataWithModel then measures the name, the area and the comment with each
 * label's own font. The cell's own height is not changed here.
 */
#include "Controller/Comment/CommentCell.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"

namespace {

// A height no comment should reach, so that measuring is limited by the width alone.
constexpr CGFloat kUnbounded = 100000;

std::shared_ptr<UILabel> makeLabel(const CGRect& frame, CGFloat fontSize, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

CGFloat oneLineWidth(const UILabel& label, const std::string& text)
{
    return sizeWithFont(text, label.font()).width;
}

void setWidth(UILabel& label, CGFloat width)
{
    CGRect frame = label.frame();
    frame.size.width = width;
    label.setFrame(frame);
}

}

std::shared_ptr<CommentCell> CommentCell::loadFromXib()
{
    return std::make_shared<CommentCell>();
}

CommentCell::CommentCell()
    : UITableViewCell(UITableViewCellStyle::Default, "CommentCell")
    , m_userLabel(makeLabel(CGRectMake(10, 8, 120, 20), 14, UIColor(0.22, 0.22, 0.22, 1)))
    , m_areaLabel(makeLabel(CGRectMake(130, 8, 120, 20), 12, UIColor(0.5, 0.5, 0.5, 1)))
    , m_timeLabel(makeLabel(CGRectMake(10, 30, 200, 16), 11, UIColor(0.5, 0.5, 0.5, 1)))
    , m_commnetLabel(makeLabel(CGRectMake(10, 50, 355, 20), 14, UIColor(0.22, 0.22, 0.22, 1)))
{
    setFrame(CGRectMake(0, 0, 375, 80));
    contentView()->setFrame(bounds());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // 0 lines means no limit, so long comments wrap.
    m_commnetLabel->setNumberOfLines(0);
    for (const auto& label : { m_userLabel, m_areaLabel, m_timeLabel, m_commnetLabel })
        contentView()->addSubview(label);
}

std::optional<std::string> CommentCell::getCommentDate(double milliseconds)
{
    return Comment::timeTextOfMilliseconds(milliseconds);
}

// Cells are reused, so each load sets every text again and shows or hides the area label. A null
// model leaves the row as it was.
void CommentCell::loadDataWithModel(const std::shared_ptr<Comment>& model)
{
    if (!model)
        return;
    m_userLabel->setText(model->nickname);
    if (!model->IPLocation.empty()) {
        std::string area = "【" + model->IPLocation + "】";
        // The name's width has to be set before the area is placed, because the area starts at the
        // name's right edge. A name measuring 60 gets a width of 65, which puts the area at 10 +
        // 65 = 75.
        setWidth(*m_userLabel, oneLineWidth(*m_userLabel, model->nickname) + 5);
        m_areaLabel->setText(area);
        CGRect frame = m_areaLabel->frame();
        frame.origin = { m_userLabel->frame().origin.x + m_userLabel->frame().size.width, m_userLabel->frame().origin.y };
        frame.size.width = oneLineWidth(*m_areaLabel, area) + 5;
        m_areaLabel->setFrame(frame);
        m_areaLabel->setHidden(false);
    } else {
        m_areaLabel->setHidden(true);
        setWidth(*m_userLabel, oneLineWidth(*m_userLabel, model->nickname) + 10);
    }
    // A time that gives no text empties the label, so no time from an earlier comment stays.
    m_timeLabel->setText(getCommentDate(model->createTime).value_or(""));
    m_commnetLabel->setText(model->content);
    CGRect comment = m_commnetLabel->frame();
    // The height is measured at the label's present width, with 5 added as room: text 34 high
    // gives 39.
    comment.size.height = heightForString_Size_Font(model->content, { comment.size.width, kUnbounded }, m_commnetLabel->font()).size.height + 5;
    m_commnetLabel->setFrame(comment);
}
