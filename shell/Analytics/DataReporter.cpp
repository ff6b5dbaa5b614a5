/*
 * Turns screen actions into analytics events by composing their names and parameters. Most methods
 * first check their required texts with present(), then pass a name, one key and value, or a set
 * of fields to the small helpers below, which call DODurodozi. Page visits, activity events and a
 * few parameter events call that library directly, and some methods go to StatsService instead or
 * as well. startWithParams has to run first, because it starts both sinks with their ids and the
 * shared channel. Nothing is kept here between calls: the open page and the record log belong to
 * DODurodozi.
 */
#include "shell/Analytics/DataReporter.h"

#include "foundation/ClassName.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/StatsService.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

// Judges by length alone, so a text holding one space counts as present. The views point into the
// caller's strings and are used only during the call.
bool present(std::initializer_list<std::string_view> texts)
{
    return std::none_of(texts.begin(), texts.end(), [](std::string_view text) { return text.empty(); });
}

// One parameter; none when its value is missing.
Dictionary parameter(const std::string& key, const std::string& value)
{
    // An empty dictionary rather than a key with an empty text: the event still goes out, but
    // without the key.
    if (value.empty())
        return {};
    return Dictionary { { key, value } };
}

// Names arrive complete and go out unchecked; the guard against missing parts belongs to the
// caller, before it joins a prefix to them. After joining, the name is no longer empty and the gap
// would not show.
void plainEvent(const std::string& name)
{
    DODurodozi::event(name);
}

// Does not drop the event when the value is empty, as parameter() then gives an empty dictionary.
// Callers that need the value must test it with present() first.
void parameterEvent(const std::string& name, const std::string& key, const std::string& value)
{
    DODurodozi::eventAction_params(name, parameter(key, value));
}

// Sends the fields as one JSON text. If they cannot be written as JSON, the module event still
// goes out with empty content.
void moduleEvent(const std::string& moduleId, const Dictionary& fields)
{
    DODurodozi::eventModuleId_moduleContent(moduleId, JSON::write(Value(fields), true).value_or(""));
}

// Begin and end both build the name here, so the two calls for one class agree on it. Two screens
// of the same class share one page name.
std::string statsPageName(const std::type_info& viewClass)
{
    return "orvikgl@ls2.0-" + ClassName::of(viewClass);
}

const char* adAction(bool isTapped)
{
    return isTapped ? "click" : "display";
}

const char* yesOrNo(bool flag)
{
    return flag ? "是" : "否";
}

// Uses the index as given, with no shift to a count from one: 0 becomes "第0位" and 3 becomes "第3位".
std::string carouselPosition(unsigned long index)
{
    return "第" + std::to_string(index) + "位";
}

} // namespace

void DataReporter::startWithParams(const Dictionary& params)
{
    std::string channelId = params["appChannelID"].stringValue();
    auto stats = StatsService::shared();
    // Both switches are set before the start calls, so the session begins with them already in
    // place.
    stats->setLogEnabled(false);
    stats->setCrashReportEnabled(false);
    stats->startWithAppId_channelId(params["StatsAppID"].stringValue(), channelId);
    stats->startAdTrackingWithAppId_channelId(params["StatsCPAAppID"].stringValue(), channelId);
    DODurodozi::setLogEnabled(false);
    DODurodozi::startWithAppkey_channelId(params["BIAppID"].stringValue(), channelId);
}

void DataReporter::trackEventPageStartWithPageName(const std::string& pageName)
{
    Log::debug("页面进入上报：{}", pageName);
    trackEventPageBeginWithPageName(pageName);
}

// Quitting comes before entering. With "A" already open, this records the visit so far and starts
// a new one; in the reverse order the page just opened would be closed again at once, leaving no
// page open.
void DataReporter::trackEventPageBeginWithPageName(const std::string& pageName)
{
    DODurodozi::quitPage(pageName);
    DODurodozi::enterPage(pageName);
}

void DataReporter::trackEventPageEndWithPageName(const std::string& pageName)
{
    DODurodozi::quitPage(pageName);
}

// Opens the page without quitting it first, unlike trackEventPageBeginWithPageName, so calling it
// twice with one name does not record the first stretch.
void DataReporter::trackEvent_PageBI(const std::string& pageName)
{
    DODurodozi::enterPage(pageName);
}

void DataReporter::trackEvent_PageBI_End(const std::string& pageName)
{
    DODurodozi::quitPage(pageName);
}

// Ends a visit under the same name before beginning the new one, so a repeated begin for a class
// does not stack on the earlier one. Pages of other classes are not ended here.
void DataReporter::trackEventPageBeginWithViewClass(const std::type_info& viewClass)
{
    auto stats = StatsService::shared();
    stats->trackPageEnd(statsPageName(viewClass));
    stats->trackPageBegin(statsPageName(viewClass));
}

void DataReporter::trackEventPageEndWithViewClass(const std::type_info& viewClass)
{
    StatsService::shared()->trackPageEnd(statsPageName(viewClass));
}

void DataReporter::trackEventShowEnterIntoRoomWithRoomName_withRoomId_withUserId(const std::string& roomName, const std::string& roomId,
    const std::string& userId)
{
    if (!present({ roomName, roomId, userId }))
        return;
    moduleEvent("show", { { "action", "enter" }, { "homeid", roomId }, { "homename", roomName }, { "userid", userId } });
}

void DataReporter::trackEventShowGiveGiftWithRoomName_withRoomId_withUserId_withGiftData(const std::string& roomName, const std::string& roomId,
    const std::string& userId, const Value& giftData)
{
    // The dictionary test comes before the lookups by key below. Anything else as gift data drops
    // the whole event, even when room and user are known.
    if (!present({ roomName, roomId, userId }) || !giftData.isDictionary())
        return;
    Dictionary fields { { "action", "gift" }, { "homeid", roomId }, { "homename", roomName }, { "userid", userId } };
    // Pairs the reported field with the key read from the gift data. Null values and empty texts
    // are left out, while other values keep their type, so a count of 0 is still sent. For giftID
    // 7, an empty giftName and giftCount 2, the record gains giftid 7 and giftnum 2 but no
    // giftname. With none of the three usable, the event goes out with the room and user alone.
    for (const auto& [field, key] : { std::pair { "giftid", "giftID" }, { "giftname", "giftName" }, { "giftnum", "giftCount" } }) {
        const Value& value = giftData[key];
        if (!value.isNull() && !(value.isString() && value.asString().empty()))
            fields.set(field, value);
    }
    moduleEvent("show", fields);
}

// Shares the "show" module with room entry, gifts and recharges; the "action" field tells them
// apart, here "goods" with the type fixed to "vip".
void DataReporter::trackEventShowBuyVipWithVipName_withVipId_withUserId(const std::string& vipName, const std::string& vipId,
    const std::string& userId)
{
    if (!present({ vipName, vipId, userId }))
        return;
    moduleEvent("show", { { "action", "goods" }, { "goodstype", "vip" }, { "goodsid", vipId }, { "goodsname", vipName }, { "userid", userId } });
}

void DataReporter::trackEventShowRechargeMoneyWithMoney_withUserId(const std::string& money, const std::string& userId)
{
    if (!present({ money, userId }))
        return;
    moduleEvent("show", { { "action", "recharge" }, { "coin", money }, { "userid", userId } });
}

// Display and tap produce the same record apart from "adact", so a caller reports both by calling
// twice with the flag changed.
void DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(bool isTapped, const std::string& adId,
    const std::string& title, const std::string& position)
{
    if (!present({ adId, title, position }))
        return;
    moduleEvent("distribute", { { "action", "ad" }, { "adpos", position }, { "adid", adId }, { "adname", title }, { "adact", adAction(isTapped) } });
}

// Goes out under the same module and action as the other advertisement event but has no "adid";
// the title and position are what identify the video.
void DataReporter::trackEventVideoAdvertisementWithIsTapped_withTitle_withPosition(bool isTapped, const std::string& title,
    const std::string& position)
{
    if (!present({ title, position }))
        return;
    moduleEvent("distribute", { { "action", "ad" }, { "adpos", position }, { "adname", title }, { "adact", adAction(isTapped) } });
}

// The action field "distact" is fixed to "click", so this reports the tap and says nothing about
// whether the download finished.
void DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(const std::string& gameCode,
    const std::string& gameName, bool isGame, const std::string& position)
{
    if (!present({ gameCode, gameName, position }))
        return;
    moduleEvent("distribute", { { "action", "dist" }, { "distid", gameCode }, { "distname", gameName }, { "disttype", isGame ? "game" : "app" },
                                  { "distpos", position }, { "distact", "click" } });
}

void DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(const std::string& gameCode,
    const std::string& gameName, bool isSubscribe, const std::string& position)
{
    // Logged before the check, so the position shows up in the debug log even when a missing text
    // stops the report.
    Log::debug("{}", position);
    if (!present({ gameCode, gameName, position }))
        return;
    moduleEvent("distribute", { { "action", "sub" }, { "subid", gameCode }, { "subname", gameName }, { "subpos", position },
                                  { "subact", isSubscribe ? "submit" : "cancel" } });
}

void DataReporter::trackEventFirstTabTapHeadline()
{
    plainEvent("1级tab头条");
}

void DataReporter::trackEventFirstTabTapGame()
{
    plainEvent("1级tab手游");
}

void DataReporter::trackEventFirstTabTapTrading()
{
    plainEvent("1级tab交易");
}

void DataReporter::trackEventFirstTabTapStrategy()
{
    plainEvent("1级tab攻略");
}

void DataReporter::trackEventFirstTabTapShow()
{
    plainEvent("1级tab秀场");
}

// The capital T is part of the event name. Names are counted by exact text, so changing it to the
// small t of the neighbouring tabs would start a separate count.
void DataReporter::trackEventFirstTabTapMy()
{
    plainEvent("1级Tab我的");
}

// The two names are joined with no separator: "ab" with "c" and "a" with "bc" both end in "abc"
// and count as one event.
void DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName(const std::string& firstName, const std::string& secondName)
{
    if (present({ firstName, secondName }))
        plainEvent("2级tab-" + firstName + secondName);
}

void DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName(const std::string& firstName, const std::string& secondName,
    const std::string& thirdName)
{
    if (!present({ firstName, secondName, thirdName }))
        return;
    std::string name = "3级tab-" + firstName + secondName + thirdName;
    Log::debug("{}", name);
    plainEvent(name);
}

void DataReporter::trackEventHeadlineBackTop()
{
    plainEvent("头条返回顶部");
}

void DataReporter::trackEventTapGoToSearchWithPageName(const std::string& pageName)
{
    if (present({ pageName }))
        plainEvent("搜索点击-" + pageName);
}

void DataReporter::trackEventSearchTapResult(const std::string& result)
{
    if (present({ result }))
        plainEvent("搜索结果点击-" + result);
}

void DataReporter::trackEventShareWithPage(const std::string& page)
{
    if (present({ page }))
        plainEvent("分享-" + page);
}

void DataReporter::trackEventFavoriteWithContent(const std::string& content)
{
    if (present({ content }))
        plainEvent("收藏-" + content);
}

void DataReporter::trackEventMyCorrelationWithOperationName(const std::string& operationName)
{
    if (present({ operationName }))
        plainEvent("我的相关-" + operationName);
}

// Uses the same prefix as trackEventGame3TabWithTitle, so an equal text passed to either method
// counts as the same event.
void DataReporter::trackEventQGGameDetailTabName(const std::string& tabName)
{
    if (present({ tabName }))
        plainEvent("游戏详情页手游3Tab-" + tabName);
}

void DataReporter::trackEventGame3TabWithTitle(const std::string& title)
{
    if (present({ title }))
        plainEvent("游戏详情页手游3Tab-" + title);
}

void DataReporter::trackEventUserCenterChagerUserWithPoint(const std::string& point)
{
    if (present({ point }))
        plainEvent("个人信息修改-" + point);
}

void DataReporter::trackEventGameUpdateTap()
{
    plainEvent("游戏首页提示更新点击");
}

void DataReporter::trackEventUpdateWithType(long type)
{
    // The position in the table is the type, so the order must stay in step with the numbers
    // callers pass; new names go at the end.
    static const char* const names[] = { "强制升级点击下载", "强制升级点击取消", "新版本立即更新", "新版本以后再说" };
    // Rejects negatives before indexing and compares as signed long, since std::size is unsigned.
    // With four names, types 0 to 3 pass and 4 is ignored.
    if (type >= 0 && type < static_cast<long>(std::size(names)))
        plainEvent(names[type]);
}

void DataReporter::trackEventTapMyUgcUpload()
{
    plainEvent("原创中心列表上传记录点击");
}

void DataReporter::trackEventTapUgcUploadSaveCraft(bool save)
{
    // The explicit std::string is needed because two C strings cannot be added; a true flag makes
    // the name end in "是".
    plainEvent(std::string("2级Tab-首页原创中心-是否保存数据-") + yesOrNo(save));
}

void DataReporter::trackEventTapUgcUploadLoadCraft(bool load)
{
    plainEvent(std::string("2级Tab-首页原创中心-是否载入保存数据-") + yesOrNo(load));
}

// Recorded as an activity, whose record has no name in "defineid", so the composed text is the
// activity name and is not counted among the plain events.
void DataReporter::trackEventStrategyDownloadorOpenOperation(const std::string& operation)
{
    if (present({ operation }))
        DODurodozi::eventActivity("攻略详情页4操作-" + operation);
}

// Hands the id on unchecked, so a caller that may hold an empty id has to filter it itself.
void DataReporter::trackEvent_BI_EventID(const std::string& eventId)
{
    plainEvent(eventId);
}

void DataReporter::trackEventShowShoppingWithGoods_withGoodID(const std::string& goods, const std::string& goodId)
{
    // Builds the dictionary directly instead of through parameterEvent, so an empty goods id is
    // still sent as the key with an empty text. Only the goods text is required.
    if (present({ goods }))
        DODurodozi::eventAction_params("商城购买金额-" + goods, { { "具体ID", goodId } });
}

void DataReporter::trackEventShowRoomOperation_withRoomName(const std::string& operation, const std::string& roomName)
{
    if (present({ operation, roomName }))
        parameterEvent("房间详情页相关-" + operation, "具体房间名字", roomName);
}

void DataReporter::trackEventkaifkaice_withGameName(const std::string& reminder, const std::string& gameName)
{
    if (present({ reminder, gameName }))
        parameterEvent("提醒点击-" + reminder, "具体游戏", gameName);
}

// The arguments swap roles: the operation, given second, goes into the event name, and the
// strategy name becomes the parameter.
void DataReporter::trackEventStrategyDownloadWithStrategyName_withoperation(const std::string& strategyName, const std::string& operation)
{
    if (present({ strategyName, operation }))
        parameterEvent("下载攻略-" + operation, "具体攻略", strategyName);
}

void DataReporter::trackEventSearchKeyword(const std::string& keyword)
{
    if (present({ keyword }))
        parameterEvent("搜索词-搜索关键字", "输入的关键字", keyword);
}

void DataReporter::trackEventSearchDefaultWord(const std::string& word)
{
    if (present({ word }))
        parameterEvent("搜索词-默认词", "框内的默认词", word);
}

void DataReporter::trackEventSearchHotword(const std::string& word)
{
    if (present({ word }))
        parameterEvent("搜索词-热词搜索", "点选的热词", word);
}

// The category is in both the event name and the parameter, which gives each category its own
// event.
void DataReporter::trackEventSearchCategory(const std::string& category)
{
    if (present({ category }))
        parameterEvent("搜索词-搜索类别-" + category, "具体类别", category);
}

// The category follows the prefix without the hyphen that trackEventSearchCategory puts there.
// That keeps the two apart: "x" gives "搜索词-搜索类别x" here and "搜索词-搜索类别-x" there.
void DataReporter::trackEventSearchCategory_keyword(const std::string& category, const std::string& keyword)
{
    if (present({ category, keyword }))
        parameterEvent("搜索词-搜索类别" + category, "具体词", keyword);
}

void DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName(const std::string& position, const std::string& content,
    const std::string& gameName)
{
    if (!present({ position }))
        return;
    std::string name = "特殊推荐位点击-" + position;
    // Without content there is no key to file a parameter under, so a plain event goes out and a
    // game name, if given, is dropped.
    if (content.empty()) {
        plainEvent(name);
        return;
    }
    // Content "a" with game "b" is sent as key "a" with value "a_b"; without a game the value is
    // just "a".
    parameterEvent(name, content, gameName.empty() ? content : content + "_" + gameName);
}

void DataReporter::trackEventdownloadVideoOrPictureWithTitle_withIsVideo(const std::string& title, bool isVideo)
{
    if (present({ title }))
        parameterEvent(isVideo ? "下载视频" : "下载图片", "具体标题", title);
}

void DataReporter::trackEventMasterWithIsSubscribe_withMasterID_withIsShow(bool, const std::string& masterId, bool isShow)
{
    // The flag for show or game sits in the middle of the name: true gives "主播订阅-秀场主播订阅", false
    // "主播订阅-游戏主播订阅".
    if (present({ masterId }))
        parameterEvent(std::string("主播订阅-") + (isShow ? "秀场" : "游戏") + "主播订阅", "具体主播ID", masterId);
}

void DataReporter::trackEventShareWithPlatform(const std::string& platform)
{
    if (present({ platform }))
        parameterEvent("分享平台选择-" + platform, "具体平台", platform);
}

void DataReporter::trackEventCommentWithPageName(const std::string& pageName)
{
    if (present({ pageName }))
        parameterEvent("评论框点击-" + pageName, "具体页面", pageName);
}

void DataReporter::trackEventLookForGameWithGameType_withCondition(const std::string& gameType, const std::string& condition)
{
    if (present({ gameType, condition }))
        parameterEvent("游戏库找游戏词条-" + gameType, "具体词条名称", condition);
}

void DataReporter::trackEventGameCategoryWithCategory_withCondition(const std::string& category, const std::string& condition)
{
    if (present({ category, condition }))
        parameterEvent("游戏分类词条-" + category, "具体词条名称", condition);
}

void DataReporter::trackEventSettingWithOperationName_withPlatform(const std::string& operationName, const std::string& platform)
{
    if (!present({ operationName }))
        return;
    std::string name = "应用设置-" + operationName;
    // The platform is optional, and its absence selects a plain event instead of a parameter event
    // with an empty dictionary.
    if (platform.empty())
        plainEvent(name);
    else
        parameterEvent(name, "具体平台", platform);
}

void DataReporter::trackEventPredetermineGiftRemindWithGameName(const std::string& gameName)
{
    if (present({ gameName }))
        parameterEvent("预订礼包提醒", "具体游戏名称", gameName);
}

// The position may be empty: the event is still recorded, then without parameters.
void DataReporter::trackEvenTOP10WithPageName_wihtPositon(const std::string& pageName, const std::string& position)
{
    if (present({ pageName }))
        parameterEvent("Top10-" + pageName, "具体位置", position);
}

// Putting the game code into the name gives each game on a page its own event; page "p" and code
// "g" make "Top10-p-g". As above, an empty position does not stop it.
void DataReporter::trackEvenTOP10WithPageName_withGamecode_wihtPositon(const std::string& pageName, const std::string& gameCode,
    const std::string& position)
{
    if (present({ pageName, gameCode }))
        parameterEvent("Top10-" + pageName + "-" + gameCode, "具体位置", position);
}

void DataReporter::trackEventActivityChangeTabWithTabName_withActivityName(const std::string& tabName, const std::string& activityName)
{
    if (present({ tabName, activityName }))
        parameterEvent("活动模块点击-" + tabName, "具体活动标题", activityName);
}

void DataReporter::trackEventMessageCenterWithMessageName(const std::string& messageName)
{
    if (present({ messageName }))
        parameterEvent("消息中心列表点击", "具体消息标题", messageName);
}

void DataReporter::trackEventListTapWithContent_withTitle(const std::string& content, const std::string& title)
{
    if (present({ content, title }))
        parameterEvent("内容列表点击-" + content, "具体标题", title);
}

void DataReporter::trackEventVideoListTapWithType_WithTitle(const std::string& type, const std::string& title)
{
    if (present({ type, title }))
        parameterEvent("视频列表视频点击-" + type, "具体标题", title);
}

// The content is appended straight after "新闻" with no hyphen, and the video and image events below
// follow the same pattern with their own word.
void DataReporter::trackEventNewsWithContent_withTitle(const std::string& content, const std::string& title)
{
    if (present({ content, title }))
        parameterEvent("新闻相关点击-新闻" + content, "具体标题", title);
}

void DataReporter::trackEventVideoWithContent_withTitle(const std::string& content, const std::string& title)
{
    if (present({ content, title }))
        parameterEvent("视频相关点击-视频" + content, "具体标题", title);
}

void DataReporter::trackEventImageTapWithContent_title(const std::string& content, const std::string& title)
{
    if (present({ content, title }))
        parameterEvent("图片相关点击-图片" + content, "具体标题", title);
}

void DataReporter::trackEventLiveListTapWithContent_title(const std::string&, const std::string& title)
{
    if (present({ title }))
        parameterEvent("直播相关点击-直播点击", "具体标题", title);
}

void DataReporter::trackEventPersonalTapWithContent_title(const std::string& content, const std::string& title)
{
    if (!present({ content }))
        return;
    std::string name = "个人中心相关点击-" + content;
    // Looks for the marker anywhere in the content, and the first match decides the key. Content
    // "分享攻略成功" with title "t" sends the parameter "分享平台" = "t"; a text holding both markers also
    // uses "分享平台".
    for (const auto& [marker, key] : { std::pair { "分享攻略成功", "分享平台" }, { "分享绑定成功", "绑定平台" } }) {
        if (content.find(marker) == std::string::npos)
            continue;
        if (present({ title }))
            parameterEvent(name, key, title);
        // Returns even when the title was missing, so a marked content without its platform
        // reports nothing and does not fall through to the plain event.
        return;
    }
    // Content without a marker ends here, and its title is not reported.
    plainEvent(name);
}

// The position is used twice: index 2 with title "t" sends "首页轮播图-第2位" with the parameter "第2位" =
// "t".
void DataReporter::trackEventCarouselTapWithIndex_withTitle(unsigned long index, const std::string& title)
{
    if (present({ title }))
        parameterEvent("首页轮播图-" + carouselPosition(index), carouselPosition(index), title);
}

void DataReporter::trackEventGameCarouselTapWithIndex_withTitle(unsigned long index, const std::optional<std::string>& title)
{
    // Skips parameterEvent on purpose of the value: a title that is given but empty stays in the
    // record as an empty text under its position.
    if (title)
        DODurodozi::eventAction_params("游戏首页轮播图-" + carouselPosition(index), { { carouselPosition(index), *title } });
}

void DataReporter::trackeventH5DownloadWithUrl(const std::string& url)
{
    if (present({ url }))
        parameterEvent("html页面", "html页", url);
}

// The caller's text is the complete event name, with no prefix added here.
void DataReporter::trackEventAskStrategyOrGift_withGameName(const std::string& eventName, const std::string& gameName)
{
    if (present({ eventName, gameName }))
        parameterEvent(eventName, "具体游戏", gameName);
}

void DataReporter::trackEvent_BI_eventAction_params(const std::string& eventName, const Dictionary& params)
{
    DODurodozi::eventAction_params(eventName, params);
}

void DataReporter::trackEventPushNotificationWithMessageTilet_withPushType(const std::string& messageTitle, const std::string& pushType)
{
    if (!present({ messageTitle, pushType }))
        return;
    // The two sinks split the data differently. For type "x" and title "t" the group library
    // counts "PUSH点击-x-t", while the outside service gets the fixed event "PUSH点击-" with label "x"
    // and never sees the title.
    plainEvent("PUSH点击-" + pushType + "-" + messageTitle);
    StatsService::shared()->trackEvent_label("PUSH点击-", pushType);
}

void DataReporter::trackEventWithVideoPlayOrStopWithView(const std::string& view)
{
    if (!present({ view }))
        return;
    // The view is the label under one fixed event for the outside service, but part of the name
    // for the group library.
    StatsService::shared()->trackEvent_label("视频暂停键-", view);
    plainEvent("视频暂停键-" + view);
}

void DataReporter::trackEventAdvertisementWithPageName_withPosition_advertisementName(const std::string& pageName, const std::string& position,
    const std::string& advertisementName)
{
    // Reaches only the outside service, with the page as label and the position itself as the
    // parameter key, so the key varies from call to call.
    if (present({ pageName, position, advertisementName }))
        StatsService::shared()->trackEvent_label_parameters("广告类统计", pageName, { { position, advertisementName } });
}

void DataReporter::trackEvent_Stats_EventID(const std::string& eventId)
{
    StatsService::shared()->trackEvent(eventId);
}

void DataReporter::trackEvent_Stats_eventAction_label(const std::string& action, const std::string& label)
{
    StatsService::shared()->trackEvent_label(action, label);
}

void DataReporter::trackEvent_Stats_eventAction_label_params(const std::optional<std::string>& action, const std::string& label,
    const Dictionary& params)
{
    // Falls back to the label only when no action was given: a missing action with label "x" sends
    // "x" as both event and label, while a given but empty action is passed on empty.
    StatsService::shared()->trackEvent_label_parameters(action.value_or(label), label, params);
}
