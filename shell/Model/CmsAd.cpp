/*
 * Reports and opens the first ad of a front-page slot. The model framework fills the slot through
 * classInfo and dictionaryMap; show and click then both work on firstAd and look up a report label
 * by adPos. A position without a label is not reported, but a tap there still opens its target.
 */
#include "shell/Model/CmsAd.h"

#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/AdTarget.h"
#include "shell/Model/CmsAdData.h"
#include "shell/Model/CmsAdDataList.h"
#include "shell/PushAndSchemeManager.h"
#include "shell/RouteScreenRegistry.h"

#include <map>

namespace {

// Null means the position has no label, which show and click take as "send no report".
const char* labelOf(const std::map<std::string, const char*>& labels, const std::string& position)
{
    auto found = labels.find(position);
    return found == labels.end() ? nullptr : found->second;
}

const char* impressionLabel(const std::string& position)
{
    static const std::map<std::string, const char*> labels {
        { "home_focus_AD_0001", "头条/轮播图广告1位" },
        { "home_focus_AD_0002", "头条/轮播图广告4位" },
        { "home_focus_AD_0003", "头条/轮播图广告5位" },
        { "home_focus_AD_0004", "头条/轮播图广告6位" },
        { "home_banner_AD_0005", "头条/热门推荐广告1位" },
        { "home_banner_AD_0006", "头条/热门推荐广告2位" },
        { "home_banner_AD_0007", "头条/热门推荐广告3位" },
        { "home_banner_AD_0008", "头条/热门推荐广告4位" },
        { "home_banner_AD_0009", "头条/热门推荐广告5位" },
    };
    return labelOf(labels, position);
}

// Five of the nine positions with an impression label have one here; a tap on
// "home_banner_AD_0005", for example, goes unreported.
const char* clickLabel(const std::string& position)
{
    static const std::map<std::string, const char*> labels {
        { "home_focus_AD_0001", "头条/轮播图广告2位" },
        { "home_focus_AD_0002", "头条/轮播图广告4位" },
        { "home_focus_AD_0003", "头条/轮播图广告5位" },
        { "home_focus_AD_0004", "头条/轮播图广告6位" },
        { "home_banner_AD_0009", "头条/每日推荐广告2位" },
    };
    return labelOf(labels, position);
}

} // namespace

const ModelClass& CmsAd::classInfo()
{
    static const ModelClass& info = ModelClass::define<CmsAd, ModelBase>("CmsAd", {
        ModelProperty::make("adPos", &CmsAd::adPos),
        ModelProperty::make("endTime", &CmsAd::endTime),
        ModelProperty::make("startTime", &CmsAd::startTime),
        ModelProperty::make("key", &CmsAd::key),
        ModelProperty::make("adList", &CmsAd::adList),
    });
    return info;
}

const ModelKeyMap* CmsAd::dictionaryMap() const
{
    static const ModelKeyMap map { { "data", "adList" } };
    return &map;
}

// A key of "x:y: home_focus_AD_0001" gives "home_focus_AD_0001", while "x:y" gives nothing. show
// and click don't call this; they read the adPos member.
std::optional<std::string> CmsAd::getAdPos() const
{
    if (key.empty())
        return std::nullopt;
    auto parts = TextUtil::componentsSeparatedByString(key, ":");
    if (parts.size() != 3)
        return std::nullopt;
    return TextUtil::trimWhitespaceAndNewlines(parts[2]);
}

// A slot whose list was never filled gives null, and both show and click return early on it.
std::shared_ptr<CmsAdData> CmsAd::firstAd() const
{
    return adList ? adList->objectAtIndex<CmsAdData>(0) : nullptr;
}

void CmsAd::show()
{
    auto ad = firstAd();
    if (!ad)
        return;
    if (const char* label = impressionLabel(adPos))
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, std::to_string(ad->adId), ad->adWord, label);
}

void CmsAd::click()
{
    auto ad = firstAd();
    if (!ad)
        return;
    // The target is opened before the label is looked up, so the early return below skips only the
    // reports. An action type other than 1, 2 or 4 opens nothing but is still reported.
    switch (ad->actionType) {
    case 1:
        openAdWebPage(ad->iosUrl, ad->adName);
        break;
    case 2:
        RouteScreenRegistry::shared().showAppInApp(escapedAdAddress(ad->iosUrl));
        break;
    case 4:
        if (auto router = PushAndSchemeManager::sharePushAndSchemeManager())
            router->dealOpenUrlWithUrl(URL(TextUtil::trimWhitespaceAndNewlines(escapedAdAddress(ad->iosUrl))));
        break;
    default:
        break;
    }
    const char* label = clickLabel(adPos);
    if (!label)
        return;
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, std::to_string(ad->adId), ad->adName, label);
    // Sent only for ads that name a game, and only at labelled positions; type 2 is reported as
    // not being a game.
    if (!ad->gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, ad->type != 2, label);
}
