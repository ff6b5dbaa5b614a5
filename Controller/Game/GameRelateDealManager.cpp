/*
 * Gathers up to three network answers about the games named by a piece of content and turns them
 * into a list of at most one offer per game. A start drops earlier requests, sends new ones and
 * counts them in m_pending; each success or failure lowers the count, and the last one builds
 * m_data and tells the delegate. The offers are models of different classes, and their class later
 * decides what a tap does. Taps also read m_gameType and m_source from the latest start, and find
 * an offer's place in m_data by its pointer.
 */
#include "Controller/Game/GameRelateDealManager.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "Model/Activity/ActivityListModel.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/Gift/GamesGiftListRequest.h"
#include "Protocol/PCGame/GameCodeGetDetailRequest.h"
#include "Protocol/QGGame/BatchQGGameRequest.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/TextUtil.h"
#include "shell/AppDelegate.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"

#include <algorithm>

namespace {

// Looks for the navigation controller before making the screen, so no screen is built that could
// not be pushed; a request for which the registry makes nothing is ignored.
void push(const RouteScreenRequest& request)
{
    auto app = AppDelegate::getAppDelegate();
    auto navigation = app ? app->navigationConroller() : nullptr;
    if (!navigation)
        return;
    if (auto screen = RouteScreenRegistry::shared().makeScreen(request))
        navigation->pushViewController_animated(screen, true);
}

void openZone(int64_t zoneId, const std::string& title)
{
    push({ .screen = RouteScreen::StrategyHomeViewController, .contentId = zoneId, .title = title });
}

// Callers check hasGifts first, so index 0 exists.
std::shared_ptr<Gift> firstGift(const GiftList& gifts)
{
    return gifts.objectAtIndex<Gift>(0);
}

bool hasGifts(const std::shared_ptr<GiftList>& gifts)
{
    return gifts && gifts->count() > 0;
}

}

GameRelateDealManager::~GameRelateDealManager()
{
    dropRequests();
}

// Every type but 2 reads as "手游", including the 0 held before the first start.
const char* GameRelateDealManager::kindWord() const
{
    return m_gameType == 2 ? "端游" : "手游";
}

// Requests of an earlier start go with their answers.
void GameRelateDealManager::dropRequests()
{
    for (RequestBase* request : std::initializer_list<RequestBase*> { m_giftRequest.get(), m_contentRequest.get(), m_gameRequest.get() }) {
        if (!request)
            continue;
        // The delegate goes first, so a callback made during cancel has no way back to this
        // manager. Clearing the members afterwards makes a late answer fail the pointer checks in
        // requestSuccessed_result and requestFailed_errorCode.
        request->delegate.reset();
        request->cancel();
    }
    m_giftRequest.reset();
    m_contentRequest.reset();
    m_gameRequest.reset();
}

void GameRelateDealManager::GetGameRelateDataByGameType_gameCodes_source(int32_t gameType, const std::string& gameCodes, long source)
{
    // With either switch off the call changes nothing: an earlier start keeps its requests and can
    // still deliver.
    if (!Config::isGameRecommend() || !Config::enablePageAdDownload())
        return;
    dropRequests();
    m_pending = 0;
    m_gameType = gameType;
    m_source = source;
    // From here the earlier start is already dropped, so an unknown type or an empty list ends it
    // without a delivery.
    if ((gameType != 1 && gameType != 2) || gameCodes.empty())
        return;
    // Only the first five codes are kept, so "a,b,c,d,e,f" becomes a to e. The gift request below
    // still sends the whole string, but buildOffers walks m_gameCodes, so gifts of later codes are
    // not used.
    m_gameCodes = TextUtil::componentsSeparatedByString(gameCodes, ",");
    if (m_gameCodes.size() > kMostGames)
        m_gameCodes.resize(kMostGames);
    // The old answers are cleared so that a request that fails this time cannot leave data of an
    // earlier start behind. m_data stays until the new offers replace it.
    m_giftAnswer = {};
    m_contentAnswer = {};
    m_gameDict.clear();
    auto self = std::dynamic_pointer_cast<RequestDelegate>(shared_from_this());
    if (Config::enableQita()) {
        m_giftRequest = std::make_shared<GamesGiftListRequest>();
        m_giftRequest->delegate = self;
        // The gift request numbers the libraries the other way round: type 1 here is sent as "2",
        // and type 2 as "1".
        m_giftRequest->gamesGiftListWithDictionary_requestDataType(
            { { "gameType", gameType == 1 ? "2" : "1" }, { "osType", "2" }, { "gameCode", gameCodes } }, 1);
        ++m_pending;
        Array codes;
        for (const auto& code : m_gameCodes)
            codes.emplace_back(code);
        m_contentRequest = std::make_shared<GameCodeGetDetailRequest>();
        m_contentRequest->delegate = self;
        m_contentRequest->setWithGameCodes_WithRequeType(Value(std::move(codes)), 2);
        ++m_pending;
    }
    // Only mobile games need this third request; the PC game models come inside the content
    // answer, under "popgame".
    if (gameType == 1 && Config::enableGame()) {
        m_gameRequest = std::make_shared<BatchQGGameRequest>();
        m_gameRequest->delegate = self;
        m_gameRequest->getBatchQGGame(m_gameCodes);
        ++m_pending;
    }
}

void GameRelateDealManager::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Requests are told apart by address. One that matches no member returns without touching the
    // count, so it cannot bring the delivery forward.
    if (m_giftRequest && &request == m_giftRequest.get()) {
        m_giftAnswer = result;
    } else if (m_contentRequest && &request == m_contentRequest.get()) {
        m_contentAnswer = result;
    } else if (m_gameRequest && &request == m_gameRequest.get()) {
        const Value& data = result.value["data"];
        if (data.isDictionary()) {
            // The list holds dictionaries from code to game, which are flattened into one map:
            // [{"12": …}, {"15": …}] gives two entries, and a repeated code keeps the last game.
            // If data is no dictionary the map stays empty, yet the answer still counts.
            for (const auto& entry : data["list"].asArray()) {
                for (const auto& [code, game] : entry.asDictionary())
                    m_gameDict[code] = ModelBase::createWithDictionary<QGGameDetail>(game);
            }
        }
    } else {
        return;
    }
    answered();
}

void GameRelateDealManager::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    bool ours = (m_giftRequest && &request == m_giftRequest.get()) || (m_contentRequest && &request == m_contentRequest.get())
        || (m_gameRequest && &request == m_gameRequest.get());
    // A failure counts as an answer, so the offers are built from whatever the other requests
    // brought.
    if (ours)
        answered();
}

void GameRelateDealManager::answered()
{
    // With three requests out, the count goes 3, 2, 1 and only the step to 0 passes. Testing for
    // zero first keeps it from going negative.
    if (m_pending <= 0 || --m_pending > 0)
        return;
    // The owner may release its last reference to this manager during the callback; this copy
    // keeps the object and m_data alive until the call returns.
    auto keep = shared_from_this();
    m_data = buildOffers();
    if (auto owner = delegate.lock())
        owner->GameRelateRequestFinishedWithData(m_data);
}

// Offers -------------------------------------------------------------------------------

template<typename T>
std::shared_ptr<T> GameRelateDealManager::contentPart(const std::string& code, const char* part) const
{
    // The key is a path into the content answer, such as "12/activity" for the activity of game
    // 12.
    return m_contentAnswer.modelForKey<T>(code + "/" + part);
}

// A game whose "gameRec" is "1" gets no offer at all, in either library.
bool GameRelateDealManager::isRecommendedAway(const std::string& code) const
{
    return m_contentAnswer.value[code]["gameRec"].stringValue() == "1";
}

std::shared_ptr<GiftList> GameRelateDealManager::giftsOf(const std::string& code) const
{
    return m_giftAnswer.modelForKey<GiftList>(code);
}

std::vector<std::shared_ptr<ModelBase>> GameRelateDealManager::buildOffers() const
{
    std::vector<std::shared_ptr<ModelBase>> offers;
    // Offers follow the order of the codes, and a game without one leaves no gap: if the second of
    // three games has none, the third is at place 2.
    for (const auto& code : m_gameCodes) {
        auto offer = m_gameType == 1 ? mobileOffer(code) : pcOffer(code);
        if (offer)
            offers.push_back(std::move(offer));
    }
    return offers;
}

// What an offer shows of its game, whichever library the game comes from.
struct GameRelateDealManager::GameFace {
    std::string name;
    std::string logo;
    std::string introduction;
};

std::shared_ptr<ModelBase> GameRelateDealManager::activityOffer(const std::string& code, const GameFace& face) const
{
    auto activity = contentPart<ActivityListModel>(code, "activity");
    if (!activity || !Config::enableQita())
        return nullptr;
    // The zone's ID is stored on the activity because openRow opens that zone for a tap on the
    // row, while the button opens the activity's own page.
    if (auto zone = contentPart<StrategyBasicInfo>(code, "strategy"))
        activity->strategyId = zone->ID;
    activity->name = face.name;
    activity->introduction = face.introduction;
    activity->imageUrl = face.logo;
    return activity;
}

std::shared_ptr<ModelBase> GameRelateDealManager::zoneOffer(const std::string& code, const GameFace& face) const
{
    auto zone = contentPart<StrategyBasicInfo>(code, "strategy");
    if (!zone)
        return nullptr;
    // The zone takes the game's name, logo and introduction, so its row looks like the rows of the
    // other offers.
    zone->name = face.name;
    zone->iconUrl = face.logo;
    zone->introduce = face.introduction;
    zone->isHasGift = hasGifts(giftsOf(code));
    return zone;
}

std::shared_ptr<ModelBase> GameRelateDealManager::giftsOffer(const std::string& code, const GameFace& face) const
{
    auto gifts = giftsOf(code);
    if (!hasGifts(gifts))
        return nullptr;
    // The whole list is the offer, but only its first gift receives the game's texts, since the
    // tap code reads only that one.
    auto gift = firstGift(*gifts);
    gift->gameLogo = face.logo;
    gift->gameName = face.name;
    gift->gameIntro = face.introduction;
    return gifts;
}

// Tries an activity, then the game itself if it wants subscribers, then its zone, then its gifts.
// The order is the priority. A game with none of these makes no offer, unlike in pcOffer, and
// neither does one absent from m_gameDict.
std::shared_ptr<ModelBase> GameRelateDealManager::mobileOffer(const std::string& code) const
{
    auto found = m_gameDict.find(code);
    if (found == m_gameDict.end() || !found->second || isRecommendedAway(code))
        return nullptr;
    const auto& game = found->second;
    GameFace face { game->gameName, game->logo, game->introduce };
    if (auto activity = activityOffer(code, face))
        return activity;
    if (game->isNeedSubscribe()) {
        if (auto zone = contentPart<StrategyBasicInfo>(code, "strategy"))
            game->strategyId = zone->ID;
        return game;
    }
    if (auto zone = zoneOffer(code, face))
        return zone;
    return giftsOffer(code, face);
}

// An activity comes first whether or not the game is online. After that an offline game can only
// be offered for subscription, and only while app downloads are enabled; an online one falls from
// zone to gifts to the game itself.
std::shared_ptr<ModelBase> GameRelateDealManager::pcOffer(const std::string& code) const
{
    auto game = contentPart<PCGameModel>(code, "popgame");
    if (!game || isRecommendedAway(code))
        return nullptr;
    GameFace face { game->gameName, game->logoPicUrl, game->gameIntro };
    if (auto activity = activityOffer(code, face))
        return activity;
    bool online = game->isOnline();
    if (!online && game->isNeedSubscribe() && Config::enableAppDownLoad()) {
        if (auto zone = contentPart<StrategyBasicInfo>(code, "strategy"))
            game->strategyId = zone->ID;
        return game;
    }
    if (!online)
        return nullptr;
    if (auto zone = zoneOffer(code, face))
        return zone;
    if (auto gifts = giftsOffer(code, face))
        return gifts;
    return game;
}

// Taps ----------------------------------------------------------------------------------

std::string GameRelateDealManager::positionText(long place) const
{
    // Places count from 1. For an article about mobile games, place 2 gives
    // "头条/新闻/新闻详情页手游广告/顶部2位"; any source other than Article and Live gets the video text.
    std::string number = std::to_string(place);
    if (m_source == Article)
        return std::string("头条/新闻/新闻详情页") + kindWord() + "广告/顶部" + number + "位";
    if (m_source == Live)
        return "头条/直播/直播间详情页广告/顶部" + number + "位";
    return "头条/视频/视频详情页广告/顶部" + number + "位";
}

std::string GameRelateDealManager::pageName() const
{
    if (m_source == Article)
        return "新闻详情页";
    if (m_source == Live)
        return "直播间详情页";
    return "视频详情页";
}

void GameRelateDealManager::DealGameRelateClickWithRect_data(long clickKind, const std::shared_ptr<ModelBase>& offer)
{
    if (!offer)
        return;
    // Only button taps send this page report; a row tap just opens its screen.
    if (clickKind != Button) {
        openRow(offer);
        return;
    }
    std::string word = doButton(offer);
    DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName(pageName() + "-" + word, "", "");
}

// Tries the offer's class in turn, acts on the first match and returns the word for the caller's
// report. An empty word means the offer had nothing to do.
std::string GameRelateDealManager::doButton(const std::shared_ptr<ModelBase>& offer)
{
    auto placeOf = [this, &offer] {
        // Compares pointers, so the offer must be the very object delivered. The first is place 1;
        // one not found gets the size plus one, such as 4 for three offers.
        auto found = std::find(m_data.begin(), m_data.end(), offer);
        return static_cast<long>(found - m_data.begin()) + 1;
    };
    auto subscribe = [&](const std::string& name, const std::string& logo, int64_t code, int32_t type) {
        bool done = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(name, logo, code, type, true);
        ToastPresenter::showMessage(done ? "订阅成功" : "订阅失败");
        DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(code), name, true, positionText(placeOf()));
    };
    if (auto activity = std::dynamic_pointer_cast<ActivityListModel>(offer)) {
        push({ .screen = RouteScreen::ActivityViewController, .address = activity->htmlUrl });
        DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName("有奖活动", activity->name + "_" + kindWord(), "");
        return "有奖活动";
    }
    if (auto game = std::dynamic_pointer_cast<PCGameModel>(offer)) {
        if (game->isOnline()) {
            push({ .screen = RouteScreen::PCGameDetailsViewController, .contentId = game->gameCode });
            return "了解详情";
        }
        // An online game has already returned, so here the game is offline and is either
        // subscribed or left alone.
        if (!game->isNeedSubscribe())
            return "";
        subscribe(game->gameName, game->logoPicUrl, game->gameCode, 2);
        return "订阅游戏";
    }
    if (auto zone = std::dynamic_pointer_cast<StrategyBasicInfo>(offer)) {
        openZone(zone->ID, zone->name);
        return "进入攻略";
    }
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(offer)) {
        // A store link is taken before the subscription is considered, so a game with both is
        // opened in the store.
        if (!game->storeURL.empty()) {
            SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(game->storeURL);
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(game->gameID), game->gameName, true,
                positionText(placeOf()));
            return "免费下载";
        }
        if (!game->isNeedSubscribe())
            return "";
        subscribe(game->gameName, game->logo, game->gameID, 1);
        return "订阅游戏";
    }
    if (auto gifts = std::dynamic_pointer_cast<GiftList>(offer)) {
        auto gift = hasGifts(gifts) ? firstGift(*gifts) : nullptr;
        if (!gift)
            return "领取礼包";
        // Several gifts open the game's gift list by game code; a single one opens its own page by
        // gift ID.
        if (gifts->count() > 1)
            push({ .screen = RouteScreen::PopGameGiftListViewController, .contentId = gift->gameCode });
        else
            push({ .screen = RouteScreen::GiftDetailViewController, .contentId = gift->giftId, .title = gift->giftName });
        DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName("领取礼包", gift->giftName + "_" + kindWord(), gift->gameName);
        return "领取礼包";
    }
    return "";
}

// A row leads to the strategy zone whenever the offer carries one, otherwise to the game's detail
// page. Activities and gift lists do not say which library their game is in, so m_gameType picks
// the detail screen for them.
void GameRelateDealManager::openRow(const std::shared_ptr<ModelBase>& offer)
{
    bool pc = m_gameType == 2;
    if (auto activity = std::dynamic_pointer_cast<ActivityListModel>(offer)) {
        if (activity->strategyId != 0)
            openZone(activity->strategyId, " ");
        else
            push({ .screen = pc ? RouteScreen::PCGameDetailsViewController : RouteScreen::QGGameDetailViewController, .contentId = activity->gameCode });
        return;
    }
    if (auto game = std::dynamic_pointer_cast<PCGameModel>(offer)) {
        if (game->strategyId != 0)
            openZone(game->strategyId, game->gameName);
        else
            push({ .screen = RouteScreen::PCGameDetailsViewController, .contentId = game->gameCode });
        return;
    }
    if (auto zone = std::dynamic_pointer_cast<StrategyBasicInfo>(offer)) {
        openZone(zone->ID, zone->name);
        return;
    }
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(offer)) {
        if (game->strategyId != 0)
            openZone(game->strategyId, game->gameName);
        else
            push({ .screen = RouteScreen::QGGameDetailViewController, .contentId = game->gameID });
        return;
    }
    if (auto gifts = std::dynamic_pointer_cast<GiftList>(offer)) {
        auto gift = hasGifts(gifts) ? firstGift(*gifts) : nullptr;
        if (!gift)
            return;
        if (gift->strategyId != 0)
            openZone(gift->strategyId, gift->gameName);
        else
            push({ .screen = pc ? RouteScreen::PCGameDetailsViewController : RouteScreen::QGGameDetailViewController, .contentId = gift->gameCode });
    }
}
