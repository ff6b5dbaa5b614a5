/*
 * Builds an ad server request for a numbered group and turns the reply into ads ready for display.
 * The raw reply is archived by group, so the fresh and the archived path both run through
 * praseData, which filters the ads, encodes their counters, sizes their pictures and reads their
 * game. The group member links a request to its reply, as the handler archives under it. A switch
 * per group is checked before sending and before reading the archive.
 */
#include "shell/Protocol/HYRequester.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

// The place in this list is the group number less one: group 1 is the first name, and 12 and 13
// are the startup alert and startup groups that the header names. A reordering would ask for the
// wrong ads and mismatch the archived replies.
constexpr std::array<const char*, 13> kGroupNames = {
    "Home_AD_Group_1",
    "StrategyHome_AD_Group",
    "StrategyList_AD_Group",
    "PCGameDetail_AD_Group",
    "VideoDetail_AD_Group",
    "VideoList_AD_Group",
    "GameHome_AD_Group",
    "PictureList_AD_Group",
    "GameLive_AD_Group",
    "NewsDetail_AD_Group",
    "NewsList_AD_Group",
    "Startup_Alert_Ad_Group",
    "Startup_Ad_Group",
};

std::string groupName(int64_t group)
{
    // Numbers such as 0 or 14 give an empty name, which getHYADWithGroup turns into an empty
    // address.
    if (group < 1 || group > static_cast<int64_t>(kGroupNames.size()))
        return {};
    return kGroupNames[static_cast<size_t>(group - 1)];
}

std::string whole(double number)
{
    // The cast drops the fraction and does not round: 292.97 becomes "292".
    return std::to_string(static_cast<long>(number));
}

// The "_first_second" part that asks the ad server for a picture of the
// size the position shows on this screen; "" for positions of no fixed size.
std::string sizePartForPosition(std::string_view position)
{
    const UIScreen& screen = UIScreen::mainScreen();
    double scale = screen.scale();
    double points = screen.bounds().size.width;
    double width = points * scale;
    double height = screen.bounds().size.height * scale;
    // On a screen of 375 by 667 points at scale 2, width is 750 and height 1334. That gives W 750,
    // Ww 292 (from 292.97), Pw 140 (from 140.625), Wh 375, K 722, N 670, I 234 and H 1334.
    std::string W = whole(width);
    std::string Ww = whole(width / 640 * 250);
    std::string Pw = whole(points / 320 * 120);
    std::string Wh = whole(std::floor(width / 2));
    std::string K = whole(width - 14 * scale);
    std::string N = whole(width - 40 * scale);
    std::string I = whole(117 * scale);
    std::string H = whole(height);

    struct Sizes {
        std::initializer_list<std::string_view> positions;
        std::string first;
        std::string second;
    };
    // Built on each call because most rows hold sizes worked out above from the screen. On the
    // example screen "home_focus_AD_0001" gets "_750_292", while the rows with literal numbers are
    // the same on every screen.
    const Sizes table[] = {
        { { "game_focus_AD_0027", "game_focus_AD_0068", "home_focus_AD_0001", "home_focus_AD_0002", "home_banner_AD_0004",
              "home_banner_AD_0006", "news_focus_AD_0011" },
            W, Ww },
        { { "libraryDS_banner_AD_0031", "live_banner_AD_0022", "newsDS_banner_AD_0014", "news_banner_AD_0012" }, K, Ww },
        { { "tips_focus_AD_0029", "tips_focus_AD_0030", "video_focus_AD_0016", "news_focus_AD_0010", "tipsDS_focus_AD_0028" }, W, Wh },
        { { "newsDS_banner_AD_0015" }, K, Pw },
        { { "home_alert_AD_0007" }, N, I },
        { { "home_full_AD_0009" }, W, H },
        { { "home_banner_AD_0003" }, "270", "320" },
        { { "home_banner_AD_0005", "home_banner_AD_0069", "home_banner_AD_0070", "home_banner_AD_0071" }, "140", "100" },
        { { "picture_banner_AD_0021" }, "610", "206" },
        { { "video_banner_AD_0017" }, "292", "162" },
    };
    for (const auto& sizes : table) {
        for (std::string_view listed : sizes.positions) {
            if (listed == position)
                return "_" + sizes.first + "_" + sizes.second;
        }
    }
    return {};
}

// "base?query" with the query in Base64; addresses without exactly one "?"
// stay as they are.
std::string withBase64Query(const std::string& address)
{
    // A text like "a?b?c" splits into three parts and so comes back unchanged.
    auto parts = TextUtil::componentsSeparatedByString(address, "?");
    if (parts.size() != 2)
        return address;
    return parts[0] + "?" + HYRequester::paramsBase64(parts[1]);
}

// The creative id: the third ","-separated piece of the display counter's
// second query pair.
std::optional<std::string> creativeIdOfDisplayCounter(const std::string& address)
{
    auto parts = TextUtil::componentsSeparatedByString(address, "?");
    if (parts.size() != 2)
        return std::nullopt;
    auto pairs = TextUtil::componentsSeparatedByString(parts[1], "&");
    if (pairs.size() < 2)
        return std::nullopt;
    // For "x?u=1&p=a,b,77,c" the second pair is "p=a,b,77,c", whose third piece is "77". The first
    // piece still carries the name "p=".
    auto pieces = TextUtil::componentsSeparatedByString(pairs[1], ",");
    if (pieces.size() < 3)
        return std::nullopt;
    return pieces[2];
}

void takeTrackers(HyAd& ad, const Value& item)
{
    for (const auto& tracker : item["trd"]["u"].asArray()) {
        // An entry with both keys counts as a click tracker only, and a later entry of the same
        // kind replaces an earlier one.
        if (tracker.contains("click"))
            ad.trd_click = tracker["click"].stringValue();
        else if (tracker.contains("show"))
            ad.trd_show = tracker["show"].stringValue();
    }
}

// The game that a tap on the ad leads to, from its target's query.
void takeGameOfTarget(HyAd& ad)
{
    if (!ad.custom)
        return;
    std::string target = TextUtil::trimWhitespaceAndNewlines(ad.custom->redirect_url);
    size_t question = target.find('?');
    if (question == std::string::npos)
        return;
    std::string query = target.substr(question + 1);
    // The fragment is cut off so that it does not end up in the last value: "x?id=5&type=2#top"
    // leaves "id=5&type=2".
    query = query.substr(0, query.find('#'));
    if (query.empty())
        return;
    for (const auto& pair : TextUtil::componentsSeparatedByString(query, "&")) {
        auto nameAndValue = TextUtil::componentsSeparatedByString(pair, "=");
        if (nameAndValue.size() != 2)
            continue;
        // Only the name is URL-decoded, and it keeps its raw text when the decoding gives nothing;
        // the id is taken as it stands.
        const std::string& value = nameAndValue[1];
        if (nameAndValue[0] == "id")
            ad.gameId = value;
        else if (nameAndValue[0] == "type")
            ad.type = Value(value).longValue();
        else if (nameAndValue[0] == "name")
            ad.gameName = URLDecodingUTF8String(value).value_or(value);
    }
}

bool isAccepted(const HyAd& ad)
{
    // An ad needs a position to be filed under, a tfid of at least 1 and both counter addresses;
    // otherwise praseData drops it.
    return !ad.adPos.empty() && ad.tfid >= 1 && !ad.sc.empty() && !ad.cc.empty();
}

} // namespace

bool HYRequester::isGateOpen(int64_t group)
{
    return group == startupGroup ? Config::isStartAdHidden() : Config::enableAD();
}

void HYRequester::getHYADWithGroup(int64_t adGroup)
{
    if (!isGateOpen(adGroup)) {
        // The delegate hears of the closed gate later through the run loop, never from inside this
        // call.
        RunLoop::main().performAfterDelay(weak_from_this(), closedGateDelay, [this] { requestSuccessed(); });
        return;
    }
    // Must be set before the request starts, as the handler builds its archive key from it.
    group = adGroup;
    std::string name = groupName(adGroup);
    requestUrl = name.empty() ? std::string() : getUrlWithGroupName(name);
    requestMethod = "GET";
    startRequest();
}

std::optional<HYRequester::Ads> HYRequester::getHYADCacheWithGroup(int64_t adGroup)
{
    if (!isGateOpen(adGroup))
        return std::nullopt;
    auto archived = getProtocolCacheDataWithKey(cacheKeyWithGroup(adGroup));
    if (!archived || !archived->isDictionary())
        return std::nullopt;
    // The archive holds the raw reply, so filter, encoding and picture sizes are worked out anew
    // on each read.
    return praseData(*archived);
}

RequestResult HYRequester::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // A reply without ads returns before the archive is written, so the last good one stays
    // available.
    if (!result.isDictionary() || result["root"].asArray().empty())
        return RequestResult {};
    cacheProtocol_withKey(result, cacheKeyWithGroup(group));
    RequestResult ads;
    for (auto& [position, ad] : praseData(result))
        ads.modelsByKey.emplace(position, ad);
    return ads;
}

HYRequester::Ads HYRequester::praseData(const Value& reply) const
{
    Ads ads;
    for (const auto& item : reply["root"].asArray()) {
        auto ad = ModelBase::createWithDictionary<HyAd>(item["chan"]);
        if (!ad)
            continue;
        // Comes first because isAccepted tests the position and urlAppendSizeWithAd looks up the
        // size by it.
        ad->adPos = ad->getAdPos().value_or("");
        takeTrackers(*ad, item);
        if (!isAccepted(*ad))
            continue;
        // The id must be taken before the counter is encoded below, since Base64 hides the "&" and
        // "," that it is found by.
        if (auto creativeId = creativeIdOfDisplayCounter(ad->sc))
            ad->originalityId = *creativeId;
        ad->sc = withBase64Query(ad->sc);
        ad->cc = withBase64Query(ad->cc);
        urlAppendSizeWithAd(*ad);
        takeGameOfTarget(*ad);
        ads[ad->adPos] = ad;
    }
    return ads;
}

void HYRequester::urlAppendSizeWithAd(HyAd& ad)
{
    if (!ad.custom || ad.custom->ad_url.empty())
        return;
    // The query is dropped from the picture address, also for a position without a fixed size. For
    // "home_banner_AD_0003", "pics/a.png?x=1" becomes "pics/a_270_320.png".
    std::string address = ad.custom->ad_url.substr(0, ad.custom->ad_url.find('?'));
    size_t lastSlash = address.rfind('/');
    size_t dot = address.rfind('.');
    // The dot counts only after the last slash and with something behind it. "v1.2/pic" and "pic."
    // have no extension, so these addresses stay whole, query included.
    bool hasExtension = dot != std::string::npos && (lastSlash == std::string::npos || dot > lastSlash) && dot + 1 < address.size();
    if (!hasExtension)
        return;
    ad.custom->ad_url = address.substr(0, dot) + sizePartForPosition(ad.adPos) + address.substr(dot);
}

std::string HYRequester::paramsBase64(const std::string& text)
{
    return base64Encode(text);
}

std::string HYRequester::getUrlWithGroupName(const std::string& groupName)
{
    auto& settings = ServiceSettings::shared();
    std::string query = "user=||" + groupName + "&db=" + settings.string("adDatabase") + "&border=0&local=list&t=129&kv=p|iOS";
    // The whole query is encoded as one text; only the server address and the "?" stay readable.
    return settings.serviceAddress("adServer") + "?" + paramsBase64(query);
}

std::string HYRequester::cacheKeyWithGroup(int64_t adGroup) const
{
    // The number keeps the groups' replies apart, as in "_12+safsdf" after the class name. The
    // ending is part of the stored key, so changing it would leave earlier replies unreachable.
    return className() + "_" + std::to_string(adGroup) + "+safsdf";
}

void HYRequester::requestSuccessed()
{
    // The delegate is held weakly; if it is gone by now, nothing is reported.
    if (auto listener = delegate.lock())
        listener->requestSuccessed_result(*this, RequestResult {});
}
