/*
 * Lays out a title, a badge and a picture in a table row. The constructor creates the three views
 * once and adds them to the content view; each layout pass then recomputes their frames from the
 * content view's current size. Loading a model leaves all three untouched.
 */
#include "Controller/News/NewsPicturesCell.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kPicturesMargin = 10;
constexpr CGFloat kPicturesTitleHeight = 20;
constexpr CGFloat kPicturesBadgeWidth = 26;
constexpr CGFloat kPicturesBadgeHeight = 13;

} // namespace

NewsPicturesCell::NewsPicturesCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_picView(std::make_shared<UIImageView>())
    , m_topicView(std::make_shared<UIImageView>())
{
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(colorWithHex("#48423c"));
    m_picView->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill lets a picture of other proportions spill past its frame, so the view has to
    // clip.
    m_picView->setClipsToBounds(true);
    m_topicView->setHidden(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_titleLabel, m_picView, m_topicView })
        contentView()->addSubview(view);
}

void NewsPicturesCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    CGFloat width = bounds.size.width - kPicturesMargin * 2;
    // On a 320-point row the title runs from 10 to 280 and the badge from 284 to 310, a gap of 4.
    m_titleLabel->setFrame(CGRectMake(kPicturesMargin, 5, width - kPicturesBadgeWidth - 4, kPicturesTitleHeight));
    m_topicView->setFrame(CGRectMake(bounds.size.width - kPicturesMargin - kPicturesBadgeWidth, 5 + (kPicturesTitleHeight - kPicturesBadgeHeight) / 2, kPicturesBadgeWidth, kPicturesBadgeHeight));
    CGFloat pictureTop = 10 + kPicturesTitleHeight;
    // The picture starts at 30 and ends 5 above the bottom, so the row must be taller than 35
    // points.
    m_picView->setFrame(CGRectMake(kPicturesMargin, pictureTop, width, bounds.size.height - pictureTop - 5));
}

void NewsPicturesCell::loadDataWithModel(const NewsDetail&)
{
    // Picture-set rows are drawn by the one-picture cell today; this layout
    // takes no data of its own.
}
