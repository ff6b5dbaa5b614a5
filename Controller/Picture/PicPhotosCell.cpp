/*
 * Builds a row from a cover image and two labels, and places them by fixed insets each time the
 * cell is laid out. The constructor sets the styles once, and whoever fills the row supplies the
 * content through the accessors.
 */
#include "Controller/Picture/PicPhotosCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kPicPhotosInset = 8;
constexpr CGFloat kCountHeight = 16;

}

PicPhotosCell::PicPhotosCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_picImageView(std::make_shared<UIImageView>())
    , m_titleLable(std::make_shared<UILabel>())
    , m_IDlable(std::make_shared<UILabel>())
{
    m_picImageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill lets a picture spill over its frame, so it has to be clipped.
    m_picImageView->setClipsToBounds(true);
    m_titleLable->setFont(UIFont::systemFontOfSize(15));
    m_titleLable->setNumberOfLines(2);
    m_IDlable->setFont(UIFont::systemFontOfSize(12));
    m_IDlable->setTextColor(UIColor::grayColor());
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_picImageView, m_titleLable, m_IDlable })
        contentView()->addSubview(view);
}

void PicPhotosCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    // Drops the old cover so a reused row can't show another group's picture while its own loads.
    m_picImageView->setImage(nullptr);
}

void PicPhotosCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    m_picImageView->setFrame(CGRectMake(kPicPhotosInset, kPicPhotosInset, kCoverWidth, kCoverHeight));
    CGFloat textX = kPicPhotosInset * 2 + kCoverWidth;
    // In a 320-wide cell the text starts at 8 * 2 + 82 = 98 and is 320 - 98 - 8 = 214 wide. The
    // max keeps a very narrow cell from giving a negative width.
    CGFloat textWidth = std::max<CGFloat>(0, bounds.size.width - textX - kPicPhotosInset);
    m_titleLable->setFrame(CGRectMake(textX, kPicPhotosInset, textWidth, kCoverHeight - kCountHeight));
    m_IDlable->setFrame(CGRectMake(textX, kPicPhotosInset + kCoverHeight - kCountHeight, textWidth, kCountHeight));
}
