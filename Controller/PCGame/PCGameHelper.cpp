/*
 * Collects marks for PC games in dictionaries keyed by the game code as text, filled by two
 * requests that run side by side. loadGameCodes lowers the flags of its codes and starts both
 * requests; the answers then only raise flags or store zone ids. Each request has its own pending
 * flag, and requestEnded calls the delegate when the second of them drops.
 */
#include "Controller/PCGame/PCGameHelper.h"

#include "Controller/PCGame/PCGameHelperDelegate.h"
#include "Protocol/Gift/GamesGiftListRequest.h"
#include "Protocol/PCGame/GameCodeGetDetailRequest.h"
#include "Protocol/PCGame/PCGameListRequest.h"

namespace {

constexpr int64_t kGiftFlagsOnly = 3;

bool isUsable(const Value& code)
{
    return !code.isNull();
}

} // namespace

std::shared_ptr<PCGameHelper> PCGameHelper::create()
{
    // The private constructor rules out make_shared, and the helper can be handed to the requests
    // as delegate only once a shared_ptr owns it.
    auto helper = std::shared_ptr<PCGameHelper>(new PCGameHelper());
    helper->gamesGiftListRequest = std::make_shared<GamesGiftListRequest>();
    helper->gamesGiftListRequest->delegate = helper;
    helper->gameCodeGetDetailRequest = std::make_shared<GameCodeGetDetailRequest>();
    helper->gameCodeGetDetailRequest->delegate = helper;
    return helper;
}

// A code given as the number 1024 or as the text "1024" ends up under the same key, which is also
// the one that lookups by int32_t build.
std::string PCGameHelper::keyOf(const Value& code)
{
    if (code.isNumber() && !code.isBool())
        return std::to_string(code.longValue());
    return code.stringValue();
}

void PCGameHelper::importNewGameCodes(const Array& codes)
{
    for (const Value& code : codes) {
        if (isUsable(code))
            waitGameCodes.set(keyOf(code), true);
    }
}

void PCGameHelper::insertGameCodes(const Array& codes)
{
    for (const Value& code : codes) {
        if (!isUsable(code))
            continue;
        // A game that has lost its mark is absent from the next answer, so the flags must drop
        // here first. Strategy zone ids are not reset and outlast a reload.
        live.set(keyOf(code), false);
        gift.set(keyOf(code), false);
        recommend.set(keyOf(code), false);
    }
}

void PCGameHelper::loadGameCodes(const Array& codes)
{
    // With no codes, a load already running goes on, and this call brings the delegate no message.
    if (codes.empty())
        return;
    gamesGiftListRequest->cancel();
    gameCodeGetDetailRequest->cancel();
    std::string joined;
    for (const Value& code : codes) {
        if (!joined.empty())
            joined += ",";
        joined += keyOf(code);
    }
    insertGameCodes(codes);
    // Both flags go up before either request starts; otherwise a first answer arriving at once
    // would pass for the end of the whole load.
    m_giftPending = true;
    m_contentPending = true;
    gamesGiftListRequest->gamesGiftListWithDictionary_requestDataType(
        Dictionary { { "gameType", "1" }, { "osType", "2" }, { "gameCode", joined } }, kGiftFlagsOnly);
    gameCodeGetDetailRequest->setWithGameCodes_WithRequeType(Value(codes), 0);
}

bool PCGameHelper::flagOf(const Dictionary& flags, int32_t code)
{
    const Value* flag = flags.find(std::to_string(code));
    return flag && flag->isBool() && flag->boolValue();
}

int32_t PCGameHelper::getGonglue(int32_t code) const
{
    const Value* zone = gonglue.find(std::to_string(code));
    if (!zone || !zone->isNumber() || zone->isBool())
        return 0;
    return static_cast<int32_t>(zone->longValue());
}

void PCGameHelper::takeGiftAnswer(const Value& answer)
{
    if (!answer.isDictionary())
        return;
    // Being listed is what counts: the value under a code is not read.
    for (const auto& [code, value] : answer.asDictionary())
        gift.set(code, true);
}

// Each section is checked by itself, so one that is missing or malformed does not cost the others
// their marks.
void PCGameHelper::takeContentAnswer(const Value& answer)
{
    if (answer["live"].isDictionary()) {
        for (const auto& [code, value] : answer["live"].asDictionary())
            live.set(code, true);
    }
    if (answer["gameRec"].isDictionary()) {
        for (const auto& [code, value] : answer["gameRec"].asDictionary())
            recommend.set(code, true);
    }
    if (answer["strategy"].isDictionary()) {
        for (const auto& [code, zone] : answer["strategy"].asDictionary()) {
            if (!zone.isDictionary())
                continue;
            // The service gives the id as a number or as its text.
            if (auto id = PCGameListRequest::integerOf(zone["id"]))
                gonglue.set(code, *id);
        }
    }
}

// Takes the flag of the request that ended, by reference. If the gifts end first, the content flag
// is still up and nothing is sent; when the content ends, both are down and the delegate is called
// once. An end with its flag already down is ignored.
void PCGameHelper::requestEnded(bool& pending)
{
    if (!pending)
        return;
    pending = false;
    if (m_giftPending || m_contentPending)
        return;
    if (auto listener = delegate.lock())
        listener->requestAllFinishPC();
}

void PCGameHelper::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Keeps the helper alive to the end of the call, even if the delegate lets go of it when told.
    auto self = shared_from_this();
    if (&request == gamesGiftListRequest.get()) {
        takeGiftAnswer(result.value);
        requestEnded(m_giftPending);
    } else if (&request == gameCodeGetDetailRequest.get()) {
        takeContentAnswer(result.value);
        requestEnded(m_contentPending);
    }
}

void PCGameHelper::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    auto self = shared_from_this();
    if (&request == gamesGiftListRequest.get())
        requestEnded(m_giftPending);
    else if (&request == gameCodeGetDetailRequest.get())
        requestEnded(m_contentPending);
}
