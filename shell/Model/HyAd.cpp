/*
 * Sends the counters and reports of an ad-server ad and opens its target. show and click take the
 * position from adPos, which picks the report label, and the title and target from the custom
 * payload, which may be null. Counter addresses go out as they are, while outside trackers first
 * pass through trackerAddress to gain device ids. hasShow is the state that keeps repeated show
 * calls from counting twice.
 */
#include "shell/Model/HyAd.h"

#include "foundation/Category/UIDevice+Extension.h"
#include "foundation/SharedDeviceIdentifier.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpRequest.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/AdTarget.h"
#include "shell/Protocol/HyAdPositionRequest.h"
#include "shell/PushAndSchemeManager.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/ZRACommonUtils.h"

#include <map>

namespace {

// Counter and tracker requests: nothing waits for them or reads them.
void sendCounter(const std::string& address)
{
    // Blank addresses end here, so show and click can pass sc and cc without checking them.
    std::string trimmed = TextUtil::trimWhitespaceAndNewlines(address);
    if (trimmed.empty())
        return;
    auto request = HttpRequest::create(trimmed);
    request->setUseCookiePersistence(true);
    request->start();
}

// The labels of the front page's positions for impressions.
const char* impressionLabel(const std::string& position)
{
    static const std::map<std::string, const char*> labels {
        { "home_focus_AD_0001", "头条/轮播图广告2位" },
        { "home_focus_AD_0002", "头条/轮播图广告3位" },
        { "home_banner_AD_0003", "头条/热门推荐广告1位" },
        { "home_banner_AD_0004", "头条/热门推荐广告4位" },
        { "home_banner_AD_0005", "头条/今日要闻广告5位" },
        { "home_banner_AD_0006", "头条/今日要闻广告6位" },
    };
    auto found = labels.find(position);
    return found == labels.end() ? nullptr : found->second;
}

// The label of a click at a front-page position, with its place from the
// ad-position table (0 when the table lacks it); "" elsewhere.
std::string clickLabel(const std::string& position)
{
    // The table is asked for this single position; a place of 3 at "home_focus_AD_0001" gives
    // "头条/轮播图广告3位".
    auto sequences = HyAdPositionRequest::getHyAdPosition(std::vector<std::string> { position });
    std::string sequence = sequences.contains(position) ? sequences[position].stringValue() : "0";
    if (position == "home_focus_AD_0001" || position == "home_focus_AD_0002")
        return "头条/轮播图广告" + sequence + "位";
    // The place is part of this label's text, so the number from the table isn't used.
    if (position == "home_banner_AD_0004")
        return "头条/每日推荐广告1位";
    if (position == "home_banner_AD_0005")
        return "头条/今日要闻广告" + sequence + "位";
    return {};
}

} // namespace

const ModelClass& HyAd::classInfo()
{
    static const ModelClass& info = ModelClass::define<HyAd, ModelBase>("HyAd", {
        ModelProperty::make("custom", &HyAd::custom),
        ModelProperty::make("adPos", &HyAd::adPos),
        ModelProperty::make("name", &HyAd::name),
        ModelProperty::make("tfid", &HyAd::tfid),
        ModelProperty::make("cc", &HyAd::cc),
        ModelProperty::make("sc", &HyAd::sc),
        ModelProperty::make("trd_click", &HyAd::trd_click),
        ModelProperty::make("trd_show", &HyAd::trd_show),
        ModelProperty::make("originalityId", &HyAd::originalityId),
        ModelProperty::make("hasShow", &HyAd::hasShow),
        ModelProperty::make("type", &HyAd::type),
        ModelProperty::make("gameId", &HyAd::gameId),
        ModelProperty::make("gameName", &HyAd::gameName),
        ModelProperty::make("gameType", &HyAd::gameType),
    });
    return info;
}

// A name of "x|y| home_focus_AD_0002" gives "home_focus_AD_0002"; "x|y" gives nothing.
std::optional<std::string> HyAd::getAdPos() const
{
    if (name.empty())
        return std::nullopt;
    auto parts = TextUtil::componentsSeparatedByString(name, "|");
    if (parts.size() != 3)
        return std::nullopt;
    return TextUtil::trimWhitespaceAndNewlines(parts[2]);
}

std::string HyAd::trackerAddress(const std::string& address) const
{
    std::string tracked = address;
    if (tracked.find('?') == std::string::npos)
        tracked += "?";
    if (!custom)
        return tracked;
    // The payload supplies the parameter name and the device the value; if either is empty the
    // pair is left out. With idfa set to "d" and an advertising id of "42", the address "track"
    // becomes "track?d=42&".
    auto append = [&](const std::string& name, const std::optional<std::string>& value) {
        if (!name.empty() && value && !value->empty())
            tracked += name + "=" + *value + "&";
    };
    append(custom->openudid, SharedDeviceIdentifier::value());
    append(custom->mac_address, macAddress());
    append(custom->idfa, ZRACommonUtils::advertisingId());
    return tracked;
}

void HyAd::show()
{
    std::string title = custom ? custom->ad_title : std::string();
    if (const char* label = impressionLabel(adPos))
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, originalityId, title, label);
    // The impression report above stays outside this check because it goes out on every call.
    // hasShow is also a model property, so a record filled with it already set sends no show
    // counters.
    if (!hasShow) {
        sendCounter(sc);
        if (!trd_show.empty())
            sendCounter(trackerAddress(trd_show));
    }
    hasShow = true;
}

void HyAd::click()
{
    // Unlike in show, no flag guards these, so each tap counts.
    sendCounter(cc);
    if (!trd_click.empty())
        sendCounter(trackerAddress(trd_click));
    std::string title = custom ? custom->ad_title : std::string();
    std::string target = custom ? custom->redirect_url : std::string();
    // A missing payload, or a type that is empty or not a number, gives 0 and opens nothing; the
    // reports below still go out. The codes differ from CmsAd's action types: there 1 is the web
    // page and 2 the App Store, here it is the other way round.
    switch (custom ? std::atoi(custom->redirect_type.c_str()) : 0) {
    case 1:
        RouteScreenRegistry::shared().showAppInApp(escapedAdAddress(target));
        break;
    case 2:
    case 3:
        openAdWebPage(target, title);
        break;
    case 4:
        if (auto router = PushAndSchemeManager::sharePushAndSchemeManager())
            router->dealOpenUrlWithUrl(URL(TextUtil::trimWhitespaceAndNewlines(escapedAdAddress(target))));
        break;
    default:
        break;
    }
    std::string label = clickLabel(adPos);
    bool isGame = type != 2;
    if (!label.empty())
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, originalityId, title, label);
    // Unlike CmsAd, a game is reported at unlabelled positions too, with "100" standing in for the
    // label.
    if (!gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(gameId, gameName, isGame, label.empty() ? "100" : label);
}
