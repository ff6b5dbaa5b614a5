/*
 * Shows one app as a grid item and passes taps on to its owner. setData keeps the app and fills
 * the picture and name, layoutSubviews fits both to the current size, and a tap goes through
 * downLoadAPP to the handler. Reuse clears the app and the handler, so the owner must set both
 * again.
 */
#include "Controller/Game/ApplyGrideCell.h"

#include "Model/FrontPage/App.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kNameHeight = 24;

}

ApplyGrideCell::ApplyGrideCell()
    : GridViewCell(CGRectMake(0, 0, kWidth, kHeight))
    , m_imageView(std::make_shared<UIImageView>())
    , m_inforLabel(std::make_shared<UILabel>())
{
    setBackgroundColor(UIColor::whiteColor());
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_inforLabel->setFont(UIFont::systemFontOfSize(13));
    m_inforLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(0x48 / 255.0, 0x42 / 255.0, 0x3c / 255.0, 1));
    m_inforLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(m_imageView);
    addSubview(m_inforLabel);
}

void ApplyGrideCell::layoutSubviews()
{
    // Frames come from the current bounds because the grid may resize the item. At the base size
    // of 149 x 109 the picture gets 149 x 85 and the name the lowest 24 points.
    GridViewCell::layoutSubviews();
    CGRect box = bounds();
    m_imageView->setFrame(CGRectMake(0, 0, box.size.width, box.size.height - kNameHeight));
    m_inforLabel->setFrame(CGRectMake(4, box.size.height - kNameHeight, box.size.width - 8, kNameHeight));
}

void ApplyGrideCell::setData(const std::any& data)
{
    // The pointer form of any_cast yields null for another type instead of throwing. Such data, or
    // a null app, leaves the item as it was.
    const auto* app = std::any_cast<std::shared_ptr<App>>(&data);
    if (!app || !*app)
        return;
    m_appInfor = *app;
    // Falls back to the app's own picture address when no sized one is returned.
    std::string picture = Utility::news_photo_livePicUrlDeal_width_height(m_appInfor->img, 280, 157).value_or(m_appInfor->img);
    setImageWithURL_placeholderImage(*m_imageView, trimString(picture).value_or(""), UIImage::imageNamed("placeholder-mid"));
    m_inforLabel->setText(m_appInfor->name);
}

void ApplyGrideCell::handleTap(UIView&)
{
    downLoadAPP();
}

// Does nothing without a handler or a bound app, as after prepareForReuse.
void ApplyGrideCell::downLoadAPP()
{
    if (m_didTapCell && m_appInfor)
        m_didTapCell(m_appInfor);
}

void ApplyGrideCell::prepareForReuse()
{
    GridViewCell::prepareForReuse();
    m_imageView->setImage(nullptr);
    m_appInfor.reset();
    // A handler kept from the former use would receive taps meant for the next app.
    m_didTapCell = nullptr;
}
