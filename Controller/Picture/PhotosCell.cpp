/*
 * Builds and lays out one list row: a white pane inset from the cell, with the cover on top and a
 * 24-point strip below it for the title, the picture count and the ad mark. The constructor
 * creates the views once, and layoutSubviews works out their frames from the content view's
 * current size. Reuse clears the cover and leaves the texts and the ad mark to whoever fills the
 * row.
 */
#include "Controller/Picture/PhotosCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr double kInset = 10;
constexpr double kPhotosTitleHeight = 24;
constexpr double kCountWidth = 40;

}

PhotosCell::PhotosCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_backView(std::make_shared<UIView>())
    , m_photosImage(std::make_shared<UIImageView>())
    , m_titleLabel(std::make_shared<UILabel>())
    , m_sizeLabel(std::make_shared<UILabel>())
    , m_photoCountImg(std::make_shared<UIImageView>(UIImage::imageNamed("photo_count_icon")))
    , m_spreadImg(std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang")))
{
    m_backView->setBackgroundColor(UIColor::whiteColor());
    m_photosImage->setContentMode(UIViewContentMode::ScaleAspectFill);
    // A filled cover can overflow its frame, and without clipping it would draw over the title
    // strip.
    m_photosImage->setClipsToBounds(true);
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_sizeLabel->setFont(UIFont::systemFontOfSize(12));
    m_sizeLabel->setTextColor(UIColor::grayColor());
    m_sizeLabel->setTextAlignment(NSTextAlignment::Right);
    m_spreadImg->setHidden(true);
    contentView()->addSubview(m_backView);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_photosImage, m_titleLabel, m_sizeLabel, m_photoCountImg, m_spreadImg })
        m_backView->addSubview(view);
}

void PhotosCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    // Keeps a reused row from showing the previous group's cover.
    m_photosImage->setImage(nullptr);
}

void PhotosCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    CGRect back = CGRectMake(kInset, kInset / 2, bounds.size.width - 2 * kInset, bounds.size.height - kInset);
    m_backView->setFrame(back);
    // In a content view 168 points high the pane is 158 and the cover 134. The clamp keeps a very
    // low row from getting a negative height.
    double coverHeight = std::max(0.0, back.size.height - kPhotosTitleHeight);
    m_photosImage->setFrame(CGRectMake(0, 0, back.size.width, coverHeight));
    m_titleLabel->setFrame(CGRectMake(8, coverHeight, back.size.width - 16 - kCountWidth - 16, kPhotosTitleHeight));
    m_sizeLabel->setFrame(CGRectMake(back.size.width - 8 - kCountWidth, coverHeight, kCountWidth, kPhotosTitleHeight));
    m_photoCountImg->setFrame(CGRectMake(back.size.width - 8 - kCountWidth - 16, coverHeight + 5, 14, 14));
    m_spreadImg->setFrame(CGRectMake(back.size.width - 8 - 38, coverHeight + 5, 38, 15));
}
