#include "Controller/Picture/PhotosCell.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kMargin = 10;
constexpr CGFloat kTitleHeight = 30;
constexpr CGFloat kCountWidth = 60;

} // namespace

PhotosCell::PhotosCell()
    : UITableViewCell(UITableViewCellStyle::Default, "pictureListCell")
{
    auto& content = *contentView();
    m_photosImage = std::make_shared<UIImageView>();
    m_photosImage->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_photosImage->setClipsToBounds(true);
    content.addSubview(m_photosImage);
    m_titleLabel = std::make_shared<UILabel>();
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(0x48 / 255.0, 0x42 / 255.0, 0x3c / 255.0, 1));
    m_titleLabel->setBackgroundColor(UIColor::clearColor());
    content.addSubview(m_titleLabel);
    m_sizeLabel = std::make_shared<UILabel>();
    m_sizeLabel->setFont(UIFont::systemFontOfSize(12));
    m_sizeLabel->setTextColor(UIColor::grayColor());
    m_sizeLabel->setTextAlignment(NSTextAlignment::Right);
    m_sizeLabel->setBackgroundColor(UIColor::clearColor());
    content.addSubview(m_sizeLabel);
    m_spreadImg = std::make_shared<UIImageView>();
    content.addSubview(m_spreadImg);
}

std::shared_ptr<PhotosCell> PhotosCell::loadFromXib()
{
    return std::make_shared<PhotosCell>();
}

void PhotosCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    CGFloat width = bounds.size.width - kMargin * 2;
    m_photosImage->setFrame(CGRectMake(kMargin, kMargin, width, kCoverHeight));
    CGFloat textTop = kMargin + kCoverHeight + 2;
    m_titleLabel->setFrame(CGRectMake(kMargin, textTop, width - kCountWidth, kTitleHeight));
    m_sizeLabel->setFrame(CGRectMake(kMargin + width - kCountWidth, textTop, kCountWidth, kTitleHeight));
    m_spreadImg->setFrame(CGRectMake(bounds.size.width - 30, textTop + 8, 14, 14));
}
