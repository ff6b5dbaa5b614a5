/*
 * Brings the locally subscribed zones and games in line with two chained replies.
 * requestStrategyAndPCGame() sends the store's codes, and takeContentAnswer() sorts the reply into
 * zones, PC games and leftover codes. Only leftover codes start the second request, whose reply
 * goes to takeMobileGameAnswer(). The filter methods compare what is subscribed with what was
 * answered, apply just the difference and hand the reread list to the delegate. Two flags, cleared
 * at each start, record which half has been answered or has failed.
 */
#include "Controller/Strategy/SubscriptionSync.h"

#include "Model/Game/QGGameDetail.h"
#include "Protocol/PCGame/BatchStrategyAndPCGameRequest.h"
#include "Protocol/QGGame/BatchQGGameRequest.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"

#include <algorithm>

namespace {

// Accepts the code as text or as a number, so "12" and 12 compare equal in syncGames(). Text that
// does not start with a number gives 0.
int64_t codeOf(const Value& game)
{
    const Value& code = game["gamecode"];
    return code.isString() ? std::atoll(code.asString().c_str()) : code.longValue();
}

int typeOf(const Value& game)
{
    const Value& type = game["type"];
    return static_cast<int>(type.isString() ? std::atol(type.asString().c_str()) : type.longValue());
}

} // namespace

SubscriptionSync::~SubscriptionSync()
{
    // The delegate goes first, so that nothing cancel() sets off can call back into an object that
    // is being destroyed.
    for (RequestBase* request : requests()) {
        if (!request)
            continue;
        request->delegate.reset();
        request->cancel();
    }
}

std::array<RequestBase*, 2> SubscriptionSync::requests() const
{
    // These pointers own nothing and stay null until the request in question has first been
    // needed, so callers check each one.
    return { m_batchStrategyAndPCGameRequest.get(), m_batchQGGameRequest.get() };
}

void SubscriptionSync::requestStrategyAndPCGame()
{
    // Both marks are cleared before the empty case is handled, because takeAnswerToNoCodes() sets
    // them again before it returns.
    m_strategyAndPCGameFinnish = false;
    m_QGGameFinnish = false;
    Array codes = DatabaseManager::sharedDatabaseManager()->getSubscribeGamecode();
    if (codes.empty()) {
        takeAnswerToNoCodes();
        return;
    }
    // The request object is created once and reused by later starts; requestSuccessed_result()
    // recognises a reply by this object's address.
    if (!m_batchStrategyAndPCGameRequest) {
        m_batchStrategyAndPCGameRequest = std::make_shared<BatchStrategyAndPCGameRequest>();
        m_batchStrategyAndPCGameRequest->delegate = shared_from_this();
    }
    m_batchStrategyAndPCGameRequest->getBatchStrategyAndPCGame(Value(std::move(codes)));
}

// Asked about no code, the service names nothing: that answer is known
// without asking, and whatever was asked before no longer stands.
void SubscriptionSync::takeAnswerToNoCodes()
{
    // The delegate may drop its last reference to this object during the callbacks; this one keeps
    // it alive until the method returns.
    auto keep = shared_from_this();
    for (RequestBase* request : requests()) {
        if (request)
            request->cancel();
    }
    // An empty "result" dictionary is a well-formed answer, so it unsubscribes the local zones and
    // PC games, and the mobile games too if dropsMobileGamesWhenNoneAnswered is set.
    takeContentAnswer(Value::dictionary({ { "result", Value::dictionary() } }));
    if (auto owner = delegate.lock())
        owner->subscriptionSyncDidAnswer(false);
}

void SubscriptionSync::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    auto keep = shared_from_this();
    bool failed = false;
    // The reply is routed by the identity of its request. One from any other request returns
    // without telling the delegate. After a content answer that left mobile codes, the delegate is
    // told once now and again when the mobile reply arrives.
    if (&request == m_batchStrategyAndPCGameRequest.get())
        failed = !takeContentAnswer(result.value);
    else if (&request == m_batchQGGameRequest.get())
        failed = !takeMobileGameAnswer(result.value);
    else
        return;
    if (auto owner = delegate.lock())
        owner->subscriptionSyncDidAnswer(failed);
}

void SubscriptionSync::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    auto keep = shared_from_this();
    if (&request == m_batchStrategyAndPCGameRequest.get()) {
        // The mobile request is sent only from a content answer, so when the content request fails
        // there is no second reply to wait for and both halves are marked done.
        m_strategyAndPCGameFinnish = true;
        m_QGGameFinnish = true;
    } else if (&request == m_batchQGGameRequest.get()) {
        m_QGGameFinnish = true;
    } else {
        return;
    }
    if (auto owner = delegate.lock())
        owner->subscriptionSyncDidAnswer(true);
}

// Only a reply whose "result" is a dictionary says what the codes stand for;
// anything else is a failure that leaves every subscription as it is.
bool SubscriptionSync::takeContentAnswer(const Value& answer)
{
    const Value& result = answer["result"];
    if (!result.isDictionary()) {
        m_strategyAndPCGameFinnish = true;
        m_QGGameFinnish = true;
        return false;
    }
    std::vector<std::shared_ptr<StrategyDetailInfo>> zones;
    Array pcGames;
    std::vector<std::string> mobileCodes;
    // "strategy" wins over "popgame", and an entry with neither dictionary is taken as a mobile
    // code. With 101 holding a "strategy", 102 a "popgame" and 103 neither, 101 becomes a zone,
    // 102 a PC game, and "103" goes to the second request.
    for (const auto& [code, entry] : result.asDictionary()) {
        if (entry["strategy"].isDictionary()) {
            zones.push_back(ModelBase::createWithDictionary<StrategyDetailInfo>(entry["strategy"]));
        } else if (entry["popgame"].isDictionary()) {
            const Value& game = entry["popgame"];
            // The service's field names are changed to the ones syncGames() reads. The type is
            // text here, which typeOf() turns into the number 2.
            pcGames.push_back(Value::dictionary({ { "gamecode", game["gameCode"] }, { "icon", game["logoPicUrl"] }, { "type", Value("2") }, { "name", game["gameName"] } }));
        } else {
            mobileCodes.push_back(code);
        }
    }
    if (!mobileCodes.empty()) {
        if (!m_batchQGGameRequest) {
            m_batchQGGameRequest = std::make_shared<BatchQGGameRequest>();
            m_batchQGGameRequest->delegate = shared_from_this();
        }
        // m_QGGameFinnish is not set on this path; the reply or failure of this request does that.
        m_batchQGGameRequest->getBatchQGGame(mobileCodes);
    } else {
        // An empty list matches no stored game, so this call unsubscribes every stored mobile
        // game.
        if (dropsMobileGamesWhenNoneAnswered)
            filterQGGameArray({});
        m_QGGameFinnish = true;
    }
    filterStrategyArray(std::move(zones));
    filterPCGameArray(std::move(pcGames));
    // Set after the filters, so a delegate that asks isFinished() during their callbacks does not
    // yet see this round as complete.
    m_strategyAndPCGameFinnish = true;
    return true;
}

// Only an "errno" of 0 (or none) with a "data"."list" array says which
// mobile games the codes are; anything else changes nothing.
bool SubscriptionSync::takeMobileGameAnswer(const Value& answer)
{
    // Set before the reply is checked, so a malformed one also ends the wait.
    m_QGGameFinnish = true;
    const Value& list = answer["data"]["list"];
    if (answer["errno"].longValue() != 0 || !list.isArray())
        return false;
    Array games;
    for (const Value& element : list.asArray()) {
        if (!element.isDictionary() || element.asDictionary().empty())
            continue;
        // The details are the value of the element's first entry; its key is not used.
        auto game = ModelBase::createWithDictionary<QGGameDetail>(element.asDictionary().begin()->second);
        // A game without its id could only be stored under code 0.
        if (game->gameID == 0)
            continue;
        games.push_back(Value::dictionary({ { "gamecode", Value(static_cast<int64_t>(game->gameID)) }, { "icon", Value(game->logo) }, { "type", Value("1") }, { "name", Value(game->gameName) } }));
    }
    filterQGGameArray(std::move(games));
    return true;
}

// Pairs zones by gameCode. With 5 and 7 stored and 7 and 9 answered, 7 is left alone, 5 is
// unsubscribed and 9 is subscribed. Without a delegate nothing counts as stored, so every answered
// zone is subscribed.
void SubscriptionSync::filterStrategyArray(std::vector<std::shared_ptr<StrategyDetailInfo>> answered)
{
    auto owner = delegate.lock();
    auto stored = owner ? owner->subscriptionSyncLocalZones() : DatabaseManager::Zones();
    std::vector<std::shared_ptr<StrategyDetailInfo>> leftOver;
    for (const auto& zone : stored) {
        auto match = std::find_if(answered.begin(), answered.end(), [&](const auto& each) { return each->gameCode == zone->gameCode; });
        // Matched zones are removed, so what remains in `answered` is exactly what has to be
        // added, and later what is marked new.
        if (match != answered.end())
            answered.erase(match);
        else
            leftOver.push_back(zone);
    }
    for (const auto& zone : leftOver)
        zone->subscribe_reportSub(false, true);
    for (const auto& zone : answered)
        zone->subscribe_reportSub(true, true);
    // The list is read again after the changes, and the new mark is set on these fresh objects,
    // matched by ID, since they are the ones the delegate receives.
    auto zones = DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones());
    for (const auto& zone : zones) {
        if (std::any_of(answered.begin(), answered.end(), [&](const auto& added) { return added->ID == zone->ID; }))
            zone->isNew = 1;
    }
    if (owner)
        owner->subscriptionSyncDidSyncZones(std::move(zones));
}

// Each stored game uses up one answered entry with the same code. Stored games left over are
// unsubscribed first, then the remaining answered ones are subscribed. `report` is passed through
// to the store: true for PC games, false for mobile games.
void SubscriptionSync::syncGames(const Array& stored, Array answered, bool report)
{
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    Array leftOver;
    for (const Value& game : stored) {
        auto match = std::find_if(answered.begin(), answered.end(), [&](const Value& each) { return codeOf(each) == codeOf(game); });
        if (match != answered.end())
            answered.erase(match);
        else
            leftOver.push_back(game);
    }
    auto apply = [&](const Value& game, bool subscribe) {
        store->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub(game["name"].stringValue(), game["icon"].stringValue(),
            codeOf(game), typeOf(game), subscribe, report);
    };
    for (const Value& game : leftOver)
        apply(game, false);
    for (const Value& game : answered)
        apply(game, true);
    gamesSynced();
}

void SubscriptionSync::filterPCGameArray(Array answered)
{
    syncGames(DatabaseManager::sharedDatabaseManager()->getAllSubscribedPCGames().value_or(Array()), std::move(answered), true);
}

void SubscriptionSync::filterQGGameArray(Array answered)
{
    syncGames(DatabaseManager::sharedDatabaseManager()->getAllSubscribedQGGames().value_or(Array()), std::move(answered), false);
}

// Runs after each game sync, even one that changed nothing, so a round with both PC and mobile
// answers delivers the list twice.
void SubscriptionSync::gamesSynced()
{
    if (auto owner = delegate.lock())
        owner->subscriptionSyncDidSyncGames(DatabaseManager::sharedDatabaseManager()->getAllSubscribedGames().value_or(Array()));
}
