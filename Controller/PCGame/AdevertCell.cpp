/*
 * Shows an ad's picture inside a fixed margin, with a placeholder passed along for the image
 * loader. The image view is made once, and each fill starts a new load into it.
 */
#include "Controller/PCGame/AdevertCell.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"

namespace {

constexpr double kMargin = 10;
constexpr double kHeight = 154;

} // namespace

AdevertCell::AdevertCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    double width = UIScreen::mainScreen().bounds().size.width;
    // On a 320-point screen this is a 300 by 134 picture at (10, 10); the flexible width follows
    // the row if its width changes.
    m_bigImageView = std::make_shared<UIImageView>(CGRectMake(kMargin, kMargin, width - 2 * kMargin, kHeight - 2 * kMargin));
    m_bigImageView->setClipsToBounds(true);
    m_bigImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    contentView()->addSubview(m_bigImageView);
}

void AdevertCell::cellWithData(const HyAd& ad)
{
    // An ad without custom data, or whose address trims to nothing, ends up with an empty address.
    std::string address = ad.custom ? trimString(ad.custom->ad_url).value_or(std::string()) : std::string();
    setImageWithURL_placeholderImage(*m_bigImageView, address, UIImage::imageNamed("placeholder-big"));
}
