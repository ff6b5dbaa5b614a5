/*
 * Maps the several key spellings of game answers onto one record and derives a few facts from it:
 * the subscription state, the kind of download link and the height of the information row. Filling
 * runs through ModelBase first, and the gift mark is settled afterwards. The height is a sum of
 * fixed blocks, each added when its data is present, so it must be asked for again whenever the
 * lists, the texts or introduceExpand change.
 */
#include "Model/Game/QGGameDetail.h"

#include "Model/Game/GameList.h"
#include "Model/Game/QGGameDetailList.h"
#include "Model/Game/QGGameDownloadInfoList.h"
#include "Model/Game/QGGift4GameDetailList.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Model/DatabaseManager.h"
#include "Model/Video/LiveDetailList.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"

namespace {

// A list that was never filled is a null pointer and counts as empty.
size_t countOf(const std::shared_ptr<QGGameDetailList>& list)
{
    return list ? list->count() : 0;
}

// The strips of live streams and of videos: a row of tiles scaled to the
// screen, one more line when there are more than two.
double stripHeight(size_t count, double screenWidth)
{
    if (count == 0)
        return 0;
    // The tile height keeps the ratio of 80 to a 320-point width, and the 32 does not scale. At
    // 320 points one or two items take 112 and three or more take 160; at 375 points one item
    // takes 125.75.
    double height = screenWidth / 320 * 80 + 32;
    if (count > 2)
        height += 48;
    return height;
}

// The result has two steps, not the measured height itself: 148 when the wrapped text is taller
// than 67 points, otherwise 100. Empty text skips the measuring and gets the same 100.
double introductionHeight(const std::string& introduce, double screenWidth)
{
    if (introduce.empty())
        return 100;
    // The 30 points taken off the width narrow the wrapping, so this must agree with the width the
    // text is really drawn at.
    CGSize size = compatibleSizeWithFont_width_lineBreakMode(introduce, UIFont::systemFontOfSize(13), screenWidth - 30,
        NSLineBreakMode::ByCharWrapping);
    return size.height > 67 ? 148 : 100;
}

} // namespace

const ModelClass& QGGameDetail::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGGameDetail, ModelBase>("QGGameDetail", {
        ModelProperty::make("serverCount", &QGGameDetail::serverCount),
        ModelProperty::make("gameID", &QGGameDetail::gameID),
        ModelProperty::make("gameSize", &QGGameDetail::gameSize),
        ModelProperty::make("typeID", &QGGameDetail::typeID),
        ModelProperty::make("downloadCount", &QGGameDetail::downloadCount),
        ModelProperty::make("commentCount", &QGGameDetail::commentCount),
        ModelProperty::make("strategyCode", &QGGameDetail::strategyCode),
        ModelProperty::make("score", &QGGameDetail::score),
        ModelProperty::make("gameName", &QGGameDetail::gameName),
        ModelProperty::make("logo", &QGGameDetail::logo),
        ModelProperty::make("developerCompany", &QGGameDetail::developerCompany),
        ModelProperty::make("introduce", &QGGameDetail::introduce),
        ModelProperty::make("categoryName", &QGGameDetail::categoryName),
        ModelProperty::make("storeURL", &QGGameDetail::storeURL),
        ModelProperty::make("packageURL", &QGGameDetail::packageURL),
        ModelProperty::make("packageName", &QGGameDetail::packageName),
        ModelProperty::make("downloadInfoList", &QGGameDetail::downloadInfoList),
        ModelProperty::make("shareLink", &QGGameDetail::shareLink),
        ModelProperty::make("evaluationTitle", &QGGameDetail::evaluationTitle),
        ModelProperty::make("version", &QGGameDetail::version),
        ModelProperty::make("commentId", &QGGameDetail::commentId),
        ModelProperty::make("chargeModeName", &QGGameDetail::chargeModeName),
        ModelProperty::make("chargeKind", &QGGameDetail::chargeKind),
        ModelProperty::make("price", &QGGameDetail::price),
        ModelProperty::make("chargeMode", &QGGameDetail::chargeMode),
        ModelProperty::make("subscribeCount", &QGGameDetail::subscribeCount),
        ModelProperty::make("videos", &QGGameDetail::videos),
        ModelProperty::make("giftDispatching", &QGGameDetail::giftDispatching),
        ModelProperty::make("liveVideos", &QGGameDetail::liveVideos),
        ModelProperty::make("screenshots", &QGGameDetail::screenshots),
        ModelProperty::make("gameIntro", &QGGameDetail::gameIntro),
        ModelProperty::make("appPic", &QGGameDetail::appPic),
        ModelProperty::make("gameScore", &QGGameDetail::gameScore),
        ModelProperty::make("gameType", &QGGameDetail::gameType),
        ModelProperty::make("posterImg", &QGGameDetail::posterImg),
        ModelProperty::make("isHasStrategy", &QGGameDetail::isHasStrategy),
        ModelProperty::make("strategyId", &QGGameDetail::strategyId),
        ModelProperty::make("isExistGift", &QGGameDetail::isExistGift),
        ModelProperty::make("isBindGift", &QGGameDetail::isBindGift),
        ModelProperty::make("isBindLive", &QGGameDetail::isBindLive),
        ModelProperty::make("serverName", &QGGameDetail::serverName),
        ModelProperty::make("serverTime", &QGGameDetail::serverTime),
        ModelProperty::make("serverStatus", &QGGameDetail::serverStatus),
        ModelProperty::make("serverStatusName", &QGGameDetail::serverStatusName),
        ModelProperty::make("testStatus", &QGGameDetail::testStatus),
        ModelProperty::make("testStatusName", &QGGameDetail::testStatusName),
        ModelProperty::make("testIschk", &QGGameDetail::testIschk),
        ModelProperty::make("testTime", &QGGameDetail::testTime),
        ModelProperty::make("testID", &QGGameDetail::testID),
        ModelProperty::make("serverID", &QGGameDetail::serverID),
        ModelProperty::make("serverList", &QGGameDetail::serverList),
        ModelProperty::make("testList", &QGGameDetail::testList),
        ModelProperty::make("recommendList", &QGGameDetail::recommendList),
        ModelProperty::make("isBindRecommend", &QGGameDetail::isBindRecommend),
        ModelProperty::make("introduceExpand", &QGGameDetail::introduceExpand),
    });
    return info;
}

// Left is the key in the answer, right the property it fills. Some properties have two spellings,
// such as "storeUrl" and "iosUrl" for storeURL. The map is static, so the returned pointer stays
// valid.
const ModelKeyMap* QGGameDetail::dictionaryMap() const
{
    static const ModelKeyMap map {
        { "gameId", "gameID" },
        { "pic", "logo" },
        { "scoreLevel", "score" },
        { "typeId", "typeID" },
        { "storeUrl", "storeURL" },
        { "packageUrl", "packageURL" },
        { "screenShots", "screenshots" },
        { "downloadInfo", "downloadInfoList" },
        { "strategyId", "strategyCode" },
        { "iosUrl", "storeURL" },
        { "iosGameSize", "gameSize" },
        { "downCount", "downloadCount" },
    };
    return &map;
}

void QGGameDetail::setAttributesWithDictionary(const Value& dictionary)
{
    // The base fill comes first; the fallback below then writes over the mark it left.
    ModelBase::setAttributesWithDictionary(dictionary);
    // The presence of the key decides, not its value: an answer with "isExistGift" 0 and
    // "isBindGift" 1 keeps 0.
    if (!dictionary.isDictionary() || dictionary.contains("isExistGift"))
        return;
    // Going through the property setter gives the borrowed value the same conversion as a value
    // that arrived under its own key.
    if (const ModelProperty* mark = modelClass().propertyNamed("isExistGift"))
        setValueForProperty_Value(*mark, dictionary["isBindGift"]);
}

// The lookup goes by gameID, so the record must be filled before this is asked. The state is read
// again on each call and not kept here.
bool QGGameDetail::isNeedSubscribe() const
{
    return !DatabaseManager::sharedDatabaseManager()->gameSubscribeState(gameID);
}

bool QGGameDetail::isStoreLink(const std::string& address)
{
    constexpr std::string_view package = ".ipa";
    if (address.empty())
        return false;
    // The length is compared first because the unsigned subtraction would wrap for an address
    // shorter than the suffix. The match is case-sensitive and looks at the very end, so "a.ipa"
    // is a package while "a.IPA" counts as a store link.
    return !(address.size() >= package.size() && address.compare(address.size() - package.size(), package.size(), package) == 0);
}

// At 320 points, a record with no screenshots, no introduction and two servers comes to 32 + 100 +
// 119 = 251. The numbers mirror the row's layout, so a change there needs the same change here.
double QGGameDetail::contentCellHeight() const
{
    double width = UIScreen::mainScreen().bounds().size.width;
    double height = screenshots.empty() ? 32 : 235;
    height += introductionHeight(introduce, width);
    if (countOf(testList) > 0)
        height += 58;
    // Up to three servers take 29 points each plus 61, so three make 148. From four on the block
    // stays at 196 however long the list is.
    if (size_t servers = countOf(serverList); servers > 0)
        height += servers > 3 ? 196 : 29.0 * static_cast<double>(servers) + 61;
    if (!evaluationTitle.empty())
        height += 70;
    // Live streams and videos are separate strips: two of each add two short strips, not one tall
    // one.
    height += stripHeight(liveVideos ? liveVideos->count() : 0, width);
    height += stripHeight(videos.size(), width);
    if (recommendList && recommendList->count() > 0)
        height += 210;
    // The expansion is added on top of the collapsed height chosen above and is 0 until someone
    // sets it.
    return height + introduceExpand;
}
