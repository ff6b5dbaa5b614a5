/*
 * Lays out one comment row in code and fills it from a Comment. The constructor sets the starting
 * frames and the fonts; loadDataWithModel sets the texts, then sizes the content label and moves
 * the area label to follow the nickname. cellHeightWithContent also serves the table's row
 * heights, so the width and font it measures with must match those of the content label.
 */
#include "Controller/Comment/CommentViewCell.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// Counted in UTF-16 units, so a character outside the basic plane, such as many emoji, takes two.
constexpr size_t kShownCharacters = 10;
// Used for both the label and the measuring; if they differed, the text would wrap otherwise than
// measured.
constexpr CGFloat kContentWidth = 300;
constexpr CGFloat kViewCellUnboundedHeight = 100000;

const UIColor kDarkText(56 / 255.0, 56 / 255.0, 56 / 255.0, 1);
const UIColor kLightText(126 / 255.0, 126 / 255.0, 126 / 255.0, 1);

std::shared_ptr<UILabel> makeViewCellLabel(const CGRect& frame, CGFloat fontSize, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

}

std::shared_ptr<CommentViewCell> CommentViewCell::loadFromXib()
{
    return std::make_shared<CommentViewCell>();
}

CommentViewCell::CommentViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
    , m_nickNameLabel(makeViewCellLabel(CGRectMake(10, 12, 150, 20), 14, kDarkText))
    , m_timeLabel(makeViewCellLabel(CGRectMake(10, 36, 200, 18), 12, kLightText))
    , m_areaLabel(makeViewCellLabel(CGRectMake(120, 12, 180, 20), 12, kLightText))
    , m_contentLabel(makeViewCellLabel(CGRectMake(10, 62, kContentWidth, 18), 15, kDarkText))
    , m_lineView(std::make_shared<UIImageView>(CGRectMake(10, 95, 355, 1)))
{
    setFrame(CGRectMake(0, 0, 375, 96));
    contentView()->setFrame(bounds());
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_contentLabel->setNumberOfLines(0);
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_lineView->setBackgroundColor(UIColor(0.9, 0.9, 0.9, 1));
    // The flexible top margin keeps the line at the bottom edge when the row grows beyond 96.
    m_lineView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_nickNameLabel, m_timeLabel, m_areaLabel, m_contentLabel, m_lineView })
        contentView()->addSubview(view);
}

std::string CommentViewCell::shortenedText(const std::string& text)
{
    if (TextUtil::utf16Length(text) <= kShownCharacters)
        return text;
    // Ten units pass unchanged; eleven become the first ten and three dots.
    return TextUtil::substringToIndex(text, kShownCharacters) + "...";
}

CGFloat CommentViewCell::cellHeightWithContent(const std::string& content)
{
    if (content.empty())
        return 15;
    return heightForString_Size_Font(content, { kContentWidth, kViewCellUnboundedHeight }, UIFont::systemFontOfSize(15)).size.height;
}

CGFloat CommentViewCell::labelWidthWithContent(const std::string& content)
{
    if (content.empty())
        return 0;
    // The font size has to equal the nickname label's 14.
    return heightForString_Size_Font(content, { 200, kViewCellUnboundedHeight }, UIFont::systemFontOfSize(14)).size.width;
}

void CommentViewCell::loadDataWithModel(const std::shared_ptr<Comment>& model)
{
    // A comment already shown is skipped by pointer, so a change made inside the same object does
    // not appear.
    if (!model || model == m_comment)
        return;
    m_contentLabel->setText(model->content);
    m_nickNameLabel->setText(shortenedText(model->nickname));
    // Shortened before the brackets are put on, so the closing one is kept.
    m_areaLabel->setText(model->IPLocation.empty() ? std::string() : "【" + shortenedText(model->IPLocation) + "】");
    m_timeLabel->setText(Comment::timeTextOfMilliseconds(model->createTime).value_or(""));

    CGRect content = m_contentLabel->frame();
    content.size.height = cellHeightWithContent(model->content) + 3;
    m_contentLabel->setFrame(content);
    CGRect area = m_areaLabel->frame();
    // Measures the nickname as shown, after shortening. A width of 60 gives x 75: the name starts
    // at 10 and ends at 70, which leaves a gap of 5.
    area.origin.x = labelWidthWithContent(m_nickNameLabel->text()) + 15;
    m_areaLabel->setFrame(area);
    m_comment = model;
}
