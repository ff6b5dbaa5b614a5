#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <typeinfo>

// The one entry through which the screens report page views and user
// actions: each method turns one named action into a record of the group's
// analytics library (DODurodozi), an event of the outside analytics service
// (StatsService), or both. Event names and parameter keys are the Chinese
// texts the analytics side counts by their exact text.
//
// A text argument is missing when it is empty. A method that finds one of
// its required texts missing reports nothing, to neither sink. Parameters
// built from a missing value are empty, which the group library records as
// the empty text. Nothing blocks or fails here. Main thread.
class DataReporter {
public:
    // Start-up, once: switches the outside service's console log and
    // exception reports off, starts its session ("StatsAppID") and its
    // ad-tracking companion ("StatsCPAAppID") with "appChannelID", then
    // starts the group library quietly with "BIAppID" and "appChannelID"
    // under report policy 0.
    static void startWithParams(const Dictionary& params);

    // Pages of the group library: a start closes the page of the same name
    // (recording it) and opens it again; another name opens over the old
    // page without recording it.
    static void trackEventPageStartWithPageName(const std::string& pageName);
    static void trackEventPageBeginWithPageName(const std::string& pageName);
    static void trackEventPageEndWithPageName(const std::string& pageName);
    static void trackEvent_PageBI(const std::string& pageName);
    static void trackEvent_PageBI_End(const std::string& pageName);
    // Pages of the outside service, named after the screen's class.
    static void trackEventPageBeginWithViewClass(const std::type_info& viewClass);
    static void trackEventPageEndWithViewClass(const std::type_info& viewClass);

    // Module events of the group library.
    static void trackEventShowEnterIntoRoomWithRoomName_withRoomId_withUserId(const std::string& roomName, const std::string& roomId,
        const std::string& userId);
    // The gift data is a dictionary with "giftID", "giftName" and "giftCount".
    static void trackEventShowGiveGiftWithRoomName_withRoomId_withUserId_withGiftData(const std::string& roomName, const std::string& roomId,
        const std::string& userId, const Value& giftData);
    static void trackEventShowBuyVipWithVipName_withVipId_withUserId(const std::string& vipName, const std::string& vipId, const std::string& userId);
    static void trackEventShowRechargeMoneyWithMoney_withUserId(const std::string& money, const std::string& userId);
    static void trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(bool isTapped, const std::string& adId, const std::string& title,
        const std::string& position);
    static void trackEventVideoAdvertisementWithIsTapped_withTitle_withPosition(bool isTapped, const std::string& title, const std::string& position);
    static void trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(const std::string& gameCode, const std::string& gameName,
        bool isGame, const std::string& position);
    static void trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(const std::string& gameCode,
        const std::string& gameName, bool isSubscribe, const std::string& position);

    // Plain events of the group library.
    static void trackEventFirstTabTapHeadline();
    static void trackEventFirstTabTapGame();
    static void trackEventFirstTabTapTrading();
    static void trackEventFirstTabTapStrategy();
    static void trackEventFirstTabTapShow();
    static void trackEventFirstTabTapMy();
    static void trackEventSecondTabTapWithFirstName_withSecondeName(const std::string& firstName, const std::string& secondName);
    static void trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName(const std::string& firstName, const std::string& secondName,
        const std::string& thirdName);
    static void trackEventHeadlineBackTop();
    static void trackEventTapGoToSearchWithPageName(const std::string& pageName);
    static void trackEventSearchTapResult(const std::string& result);
    static void trackEventShareWithPage(const std::string& page);
    static void trackEventFavoriteWithContent(const std::string& content);
    static void trackEventMyCorrelationWithOperationName(const std::string& operationName);
    static void trackEventQGGameDetailTabName(const std::string& tabName);
    static void trackEventGame3TabWithTitle(const std::string& title);
    static void trackEventUserCenterChagerUserWithPoint(const std::string& point);
    static void trackEventGameUpdateTap();
    // 0 forced update taken, 1 forced update declined, 2 update now, 3 later;
    // any other type reports nothing.
    static void trackEventUpdateWithType(long type);
    static void trackEventTapMyUgcUpload();
    static void trackEventTapUgcUploadSaveCraft(bool save);
    static void trackEventTapUgcUploadLoadCraft(bool load);
    // An activity event.
    static void trackEventStrategyDownloadorOpenOperation(const std::string& operation);
    static void trackEvent_BI_EventID(const std::string& eventId);

    // Events with parameters of the group library.
    static void trackEventShowShoppingWithGoods_withGoodID(const std::string& goods, const std::string& goodId);
    static void trackEventShowRoomOperation_withRoomName(const std::string& operation, const std::string& roomName);
    static void trackEventkaifkaice_withGameName(const std::string& reminder, const std::string& gameName);
    static void trackEventStrategyDownloadWithStrategyName_withoperation(const std::string& strategyName, const std::string& operation);
    static void trackEventSearchKeyword(const std::string& keyword);
    static void trackEventSearchDefaultWord(const std::string& word);
    static void trackEventSearchHotword(const std::string& word);
    static void trackEventSearchCategory(const std::string& category);
    static void trackEventSearchCategory_keyword(const std::string& category, const std::string& keyword);
    // The parameter's key is the content itself.
    static void trackEventSpecialRecommedPositon_withContent_withGameName(const std::string& position, const std::string& content,
        const std::string& gameName);
    static void trackEventdownloadVideoOrPictureWithTitle_withIsVideo(const std::string& title, bool isVideo);
    // The subscribe flag does not enter the report.
    static void trackEventMasterWithIsSubscribe_withMasterID_withIsShow(bool isSubscribe, const std::string& masterId, bool isShow);
    static void trackEventShareWithPlatform(const std::string& platform);
    static void trackEventCommentWithPageName(const std::string& pageName);
    static void trackEventLookForGameWithGameType_withCondition(const std::string& gameType, const std::string& condition);
    static void trackEventGameCategoryWithCategory_withCondition(const std::string& category, const std::string& condition);
    static void trackEventSettingWithOperationName_withPlatform(const std::string& operationName, const std::string& platform);
    static void trackEventPredetermineGiftRemindWithGameName(const std::string& gameName);
    static void trackEvenTOP10WithPageName_wihtPositon(const std::string& pageName, const std::string& position);
    static void trackEvenTOP10WithPageName_withGamecode_wihtPositon(const std::string& pageName, const std::string& gameCode,
        const std::string& position);
    static void trackEventActivityChangeTabWithTabName_withActivityName(const std::string& tabName, const std::string& activityName);
    static void trackEventMessageCenterWithMessageName(const std::string& messageName);
    static void trackEventListTapWithContent_withTitle(const std::string& content, const std::string& title);
    static void trackEventVideoListTapWithType_WithTitle(const std::string& type, const std::string& title);
    static void trackEventNewsWithContent_withTitle(const std::string& content, const std::string& title);
    static void trackEventVideoWithContent_withTitle(const std::string& content, const std::string& title);
    static void trackEventImageTapWithContent_title(const std::string& content, const std::string& title);
    // The content is not used.
    static void trackEventLiveListTapWithContent_title(const std::string& content, const std::string& title);
    static void trackEventPersonalTapWithContent_title(const std::string& content, const std::string& title);
    static void trackEventCarouselTapWithIndex_withTitle(unsigned long index, const std::string& title);
    // Here only a title that is not given at all is missing.
    static void trackEventGameCarouselTapWithIndex_withTitle(unsigned long index, const std::optional<std::string>& title);
    static void trackeventH5DownloadWithUrl(const std::string& url);
    static void trackEventAskStrategyOrGift_withGameName(const std::string& eventName, const std::string& gameName);
    static void trackEvent_BI_eventAction_params(const std::string& eventName, const Dictionary& params);

    // Events that reach the outside service.
    static void trackEventPushNotificationWithMessageTilet_withPushType(const std::string& messageTitle, const std::string& pushType);
    static void trackEventWithVideoPlayOrStopWithView(const std::string& view);
    static void trackEventAdvertisementWithPageName_withPosition_advertisementName(const std::string& pageName, const std::string& position,
        const std::string& advertisementName);
    static void trackEvent_Stats_EventID(const std::string& eventId);
    static void trackEvent_Stats_eventAction_label(const std::string& action, const std::string& label);
    // Without an action the label is the event id.
    static void trackEvent_Stats_eventAction_label_params(const std::optional<std::string>& action, const std::string& label,
        const Dictionary& params);
};
