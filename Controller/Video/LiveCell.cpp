/*
 * Builds a fixed layout of picture, title strip, marks and two text lines once, in the
 * constructor, and then fills it either for a live room or for an ad. Both load methods work on
 * the same views and differ in what they show or hide, so an element added for one of them must
 * also be switched in the other, or a reused cell keeps it from its former row. Between two uses,
 * prepareForReuse drops the picture and its pending load.
 */
#include "Controller/Video/LiveCell.h"

#include "foundation/Category/UILabel+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"

namespace {

constexpr CGFloat kMargin = 10;
constexpr CGFloat kPictureHeight = 170;
constexpr CGFloat kTitleBarHeight = 28;
constexpr const char* kPlaceholder = "live_cell_bg.png";
constexpr int kPictureWidth = 604;

} // namespace

LiveCell::LiveCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat inner = width - 2 * kMargin;
    m_picImageView = std::make_shared<UIImageView>(CGRectMake(kMargin, kMargin, inner, kPictureHeight));
    m_picImageView->setClipsToBounds(true);
    // The strip ends level with the picture: it starts at 10 + 170 - 28 = 152 and is 28 high, so
    // both stop at 180.
    m_titleBar = std::make_shared<UIView>(CGRectMake(kMargin, kMargin + kPictureHeight - kTitleBarHeight, inner, kTitleBarHeight));
    m_titleBar->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    // The label is a sibling of the strip, not its child, so hiding the strip does not hide the
    // title.
    m_titleLabel = rowLabel(CGRectMake(2 * kMargin, kMargin + kPictureHeight - kTitleBarHeight, inner - 2 * kMargin, kTitleBarHeight), 14,
        UIColor::whiteColor());
    m_institutionImageView = std::make_shared<UIImageView>(CGRectMake(width - kMargin - 44, kMargin, 44, 20));
    m_institutionImageView->setImage(UIImage::imageNamed("live_institution_icon"));
    m_adIcon = std::make_shared<UIImageView>(CGRectMake(kMargin, kMargin, 36, 18));
    m_adIcon->setImage(UIImage::imageNamed("live_ad_icon"));
    UIColor grey = UIColor::colorWithWhite_alpha(0.45, 1);
    m_liverLabel = rowLabel(CGRectMake(kMargin, kMargin + kPictureHeight + 2, inner * 0.6, 20), 13, grey);
    // The line is split 60 to 40: on a screen 320 wide, inner is 300, the left label spans 10 to
    // 190 and this one 190 to 310.
    m_watchedNumLabel = rowLabel(CGRectMake(kMargin + inner * 0.6, kMargin + kPictureHeight + 2, inner * 0.4, 20), 13, grey);
    m_watchedNumLabel->setTextAlignment(NSTextAlignment::Right);
    // Later views lie over earlier ones, so the picture must stay first and the strip must come
    // before its title.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_picImageView, m_titleBar, m_titleLabel, m_institutionImageView, m_adIcon,
             m_liverLabel, m_watchedNumLabel })
        contentView()->addSubview(view);
}

void LiveCell::loadWithLiveDetail(const LiveDetail& live)
{
    // When the helper returns no value, the room's own picture address is used unchanged.
    std::string picture = Utility::news_photo_livePicUrlDeal_width_height(live.normalImg, kPictureWidth, 0).value_or(live.normalImg);
    setImageWithURL_placeholderImage(*m_picImageView, picture, UIImage::imageNamed(kPlaceholder));
    m_titleLabel->setText(live.liveTitle);
    m_institutionImageView->setHidden(live.liveType == 0);
    m_liverLabel->setText(live.userName);
    m_watchedNumLabel->setText(Utility::subscribeCountStringWithCount(live.viewSum));
    m_titleBar->setHidden(false);
    m_titleLabel->setHidden(false);
    m_liverLabel->setHidden(false);
    m_watchedNumLabel->setHidden(false);
    m_adIcon->setHidden(true);
}

void LiveCell::loadWithAd(const HyAd& ad)
{
    // An ad without its custom part gives an empty address and an empty title instead of a null
    // dereference.
    std::string picture = ad.custom ? ad.custom->ad_url : std::string();
    setImageWithURL_placeholderImage(*m_picImageView, picture, UIImage::imageNamed(kPlaceholder));
    m_titleLabel->setText(ad.custom ? ad.custom->ad_title : std::string());
    m_institutionImageView->setHidden(true);
    m_titleBar->setHidden(true);
    m_liverLabel->setHidden(true);
    m_watchedNumLabel->setHidden(true);
    m_adIcon->setHidden(false);
}

void LiveCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    // Cancelling comes before the cell is filled again, so a slow load for the former row cannot
    // put its picture into the new one.
    cancelCurrentImageLoad(*m_picImageView);
    m_picImageView->setImage(nullptr);
}
