/*
 * Lets the front-page cells handle two unrelated ad classes through a plain ModelBase. Each ad
 * function finds the item's real class with dynamic_cast, so callers carry no type tag.
 */
#include "Controller/FrontPage/FrontPageStyle.h"

#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/CmsAdData.h"
#include "shell/Model/HyAd.h"

#include <cmath>

UIColor frontPageRGB(int red, int green, int blue)
{
    // Dividing by 255.0 keeps the fraction: 121 gives about 0.475, while an integer division would
    // turn everything below 255 into 0.
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

double frontPageWidth()
{
    return std::floor(UIScreen::mainScreen().bounds().size.width);
}

std::string frontPageAdPicture(const ModelBase& item)
{
    if (const auto* slot = dynamic_cast<const CmsAd*>(&item)) {
        // The slot may have no first ad, and an ad-server ad may have no custom part; both cases
        // give an empty string.
        auto first = slot->firstAd();
        return first ? TextUtil::trimWhitespaceAndNewlines(first->picUrl) : std::string();
    }
    if (const auto* ad = dynamic_cast<const HyAd*>(&item))
        return ad->custom ? TextUtil::trimWhitespaceAndNewlines(ad->custom->ad_url) : std::string();
    return {};
}

void showFrontPageAd(ModelBase& item)
{
    if (auto* slot = dynamic_cast<CmsAd*>(&item))
        slot->show();
    else if (auto* ad = dynamic_cast<HyAd*>(&item))
        ad->show();
}

void clickFrontPageAd(ModelBase& item)
{
    if (auto* slot = dynamic_cast<CmsAd*>(&item))
        slot->click();
    else if (auto* ad = dynamic_cast<HyAd*>(&item))
        ad->click();
}

bool isServerAd(const ModelBase& item)
{
    return dynamic_cast<const HyAd*>(&item) != nullptr;
}
