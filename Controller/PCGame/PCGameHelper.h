#pragma once

#include "foundation/Protocol/RequestDelegate.h"

#include <cstdint>
#include <memory>

class GameCodeGetDetailRequest;
class GamesGiftListRequest;
class PCGameHelperDelegate;

// The marks of the PC-game rows, per game code: gifts (from the gift API),
// live rooms, recommendation and strategy zone (from the content request).
// A load asks both services for every code seen so far; the delegate hears
// requestAllFinishPC once both have ended, answered or failed. Main thread.
class PCGameHelper : public RequestDelegate, public std::enable_shared_from_this<PCGameHelper> {
public:
    static std::shared_ptr<PCGameHelper> create();

    // Remembers every code that is neither null nor missing.
    void importNewGameCodes(const Array& codes);
    // Asks for the marks of the codes; an earlier load still running is
    // dropped.
    void loadGameCodes(const Array& codes);
    // Sets the gift, live and recommendation marks of the codes to NO.
    void insertGameCodes(const Array& codes);

    bool hasGift(int32_t code) const { return flagOf(gift, code); }
    bool hasLive(int32_t code) const { return flagOf(live, code); }
    bool hasRecommend(int32_t code) const { return flagOf(recommend, code); }
    // The game's strategy zone id, 0 when none is known.
    int32_t getGonglue(int32_t code) const;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    Dictionary waitGameCodes;
    Dictionary gift;
    Dictionary live;
    Dictionary recommend;
    Dictionary gonglue;
    std::shared_ptr<GamesGiftListRequest> gamesGiftListRequest;
    std::shared_ptr<GameCodeGetDetailRequest> gameCodeGetDetailRequest;
    std::weak_ptr<PCGameHelperDelegate> delegate;

private:
    PCGameHelper() = default;
    static bool flagOf(const Dictionary& flags, int32_t code);
    static std::string keyOf(const Value& code);
    void takeGiftAnswer(const Value& answer);
    void takeContentAnswer(const Value& answer);
    // One request of the load has ended: the delegate hears of it once the
    // other has too.
    void requestEnded(bool& pending);

    bool m_giftPending = false;
    bool m_contentPending = false;
};
