/*
 * Shows a list ad as a title with a mark beside it and a picture below. The constructor builds the
 * views once, layoutSubviews sizes them to the row, and loadDataWithModel refills them for each
 * ad.
 */
#include "Controller/News/NewsAdCell.h"

#include "foundation/Category/UIColor+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Model/HyAd.h"

namespace {

constexpr CGFloat kMargin = 10;
constexpr CGFloat kTitleHeight = 30;

} // namespace

NewsAdCell::NewsAdCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_imageButton(std::make_shared<UIImageView>())
    , m_adMark(std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang")))
{
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(colorWithHex("#48423c"));
    m_imageButton->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill can make the picture larger than its frame, so the overflow is cut off.
    m_imageButton->setClipsToBounds(true);
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_imageButton);
    contentView()->addSubview(m_adMark);
}

void NewsAdCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    CGFloat width = bounds.size.width - kMargin * 2;
    // The 40 points given up hold the 30-point mark and a gap of 10.
    m_titleLabel->setFrame(CGRectMake(kMargin, 0, width - 40, kTitleHeight));
    m_adMark->setFrame(CGRectMake(bounds.size.width - kMargin - 30, 8, 30, 14));
    // The floor keeps the height from going negative in rows under 38 points.
    m_imageButton->setFrame(CGRectMake(kMargin, kTitleHeight, width, std::max<CGFloat>(0, bounds.size.height - kTitleHeight - 8)));
}

void NewsAdCell::loadDataWithModel(const std::shared_ptr<HyAd>& ad)
{
    m_ad = ad;
    if (!ad)
        return;
    // The flag belongs to the ad record, so another cell filled with the same record skips show()
    // too.
    if (!ad->hasShow)
        ad->show();
    // Without custom data the title is emptied, so a reused cell drops the previous one.
    m_titleLabel->setText(ad->custom ? ad->custom->ad_title : std::string());
    setImageWithURL_placeholderImage(*m_imageButton, ad->custom ? ad->custom->ad_url : std::string(),
        UIImage::imageNamed("placeholder_612_250.png"));
}
