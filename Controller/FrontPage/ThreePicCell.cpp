/*
 * Ties three picture buttons to ads found by position key. The button's tag is the link:
 * makeButton sets it, and adForTag turns it into an ad both when bind draws the picture and when
 * buttonClick opens it. Both read m_data, so a tap opens the ad that is shown.
 */
#include "Controller/FrontPage/ThreePicCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/HyAd.h"

#include <cmath>

namespace {

// An ad of the expected kind with something to show; a content-API slot
// without ads counts as missing.
template<typename Ad>
std::shared_ptr<ModelBase> adAt(const ThreePicCell::AdsByPosition& ads, const std::string& position)
{
    auto found = ads.find(position);
    if (found == ads.end())
        return nullptr;
    // A record of another kind than the one asked for becomes null here, just like a missing one.
    auto ad = std::dynamic_pointer_cast<Ad>(found->second);
    // Decided at compile time, so firstAd is needed of CmsAd only and HyAd passes without it.
    if constexpr (std::is_same_v<Ad, CmsAd>) {
        if (ad && !ad->firstAd())
            return nullptr;
    }
    return ad;
}

} // namespace

// makeButton already runs in the initializer list. It may use contentView(), as the base class is
// built first, but not m_data, which is declared after the buttons and doesn't exist yet.
ThreePicCell::ThreePicCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_leftView(makeButton(kLeftTag))
    , m_rightTopView(makeButton(kRightTopTag))
    , m_rightBottomView(makeButton(kRightBottomTag))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

std::shared_ptr<UIButton> ThreePicCell::makeButton(long tag)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(tag);
    button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { buttonClick(static_cast<UIButton&>(sender)); },
        UIControlEventTouchUpInside);
    contentView()->addSubview(button);
    return button;
}

// The left picture is 270 by 325 and the right ones 370 by 160 at the
// pictures' own scale; the three fill the row's width.
void ThreePicCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    // At 320 points wide the left picture gets 135 and the right ones 185. Taking the right width
    // and the lower height as remainders leaves no gap: a height of 163 splits into 81 and 82.
    double leftWidth = std::floor(bounds.size.width * 270 / 640);
    double rightWidth = bounds.size.width - leftWidth;
    double half = std::floor(bounds.size.height / 2);
    m_leftView->setFrame(CGRectMake(0, 0, leftWidth, bounds.size.height));
    m_rightTopView->setFrame(CGRectMake(leftWidth, 0, rightWidth, half));
    m_rightBottomView->setFrame(CGRectMake(leftWidth, half, rightWidth, bounds.size.height - half));
}

std::shared_ptr<ModelBase> ThreePicCell::adForTag(long tag) const
{
    switch (tag) {
    case kLeftTag:
        // The left slot has two sources: the HyAd wins, and the CmsAd is used only without it.
        if (auto ad = adAt<HyAd>(m_data, "home_banner_AD_0003"))
            return ad;
        return adAt<CmsAd>(m_data, "home_banner_AD_0005");
    case kRightTopTag:
        return adAt<CmsAd>(m_data, "home_banner_AD_0006");
    case kRightBottomTag:
        return adAt<CmsAd>(m_data, "home_banner_AD_0007");
    default:
        return nullptr;
    }
}

void ThreePicCell::bind(UIButton& button, const char* placeholder)
{
    auto ad = adForTag(button.tag());
    if (!ad) {
        // Setting the placeholder also clears the picture of an earlier ad when the cell is loaded
        // again.
        button.setBackgroundImage_forState(UIImage::imageNamed(placeholder), UIControlStateNormal);
        return;
    }
    setBackgroundImageWithURL_placeholderImage(button, frontPageAdPicture(*ad), UIImage::imageNamed(placeholder));
    // Runs for each ad found, every time loadDataWithModel is called, not just the first time.
    showFrontPageAd(*ad);
}

void ThreePicCell::loadDataWithModel(const AdsByPosition& ads)
{
    // Must come before the binds, which look their ads up in m_data.
    m_data = ads;
    bind(*m_leftView, "placeholder_270_325.png");
    bind(*m_rightTopView, "placeholder_370_160.png");
    bind(*m_rightBottomView, "placeholder_370_160.png");
}

void ThreePicCell::buttonClick(UIButton& button)
{
    if (button.tag() < kLeftTag || button.tag() > kRightBottomTag)
        return;
    if (auto ad = adForTag(button.tag()))
        clickFrontPageAd(*ad);
    // The tap is reported even when the slot has no ad. Positions count from 1, so tag 1002 is the
    // second.
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条热门推荐", "第" + std::to_string(button.tag() - kLeftTag + 1) + "位");
}
