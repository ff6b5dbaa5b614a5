#pragma once

#include "Controller/Strategy/SubscriptionSyncDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"

#include <array>
#include <memory>
#include <vector>

class BatchQGGameRequest;
class BatchStrategyAndPCGameRequest;
class RequestBase;

// Asks the content service what each subscribed game code stands for (a
// strategy zone, a PC game or, failing both, a mobile game, which the game
// library then names) and makes the store's zones and games match a
// well-formed answer. An answer that is not one leaves every subscription as
// it is. Each start clears the marks of the last; main thread.
class SubscriptionSync : public RequestDelegate, public std::enable_shared_from_this<SubscriptionSync> {
public:
    ~SubscriptionSync() override;

    std::weak_ptr<SubscriptionSyncDelegate> delegate;
    // Whether a content answer naming no mobile game unsubscribes every
    // local one (the my area's screen) or leaves them (the strategy tab's).
    bool dropsMobileGamesWhenNoneAnswered = false;

    // Sends the store's subscribed codes to the content service; with none,
    // takes the answer to no codes at once.
    void requestStrategyAndPCGame();
    // Both the content answer and the mobile-game answer are in (or failed).
    bool isFinished() const { return m_strategyAndPCGameFinnish && m_QGGameFinnish; }

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    std::array<RequestBase*, 2> requests() const;
    void takeAnswerToNoCodes();
    bool takeContentAnswer(const Value& answer);
    bool takeMobileGameAnswer(const Value& answer);
    void filterStrategyArray(std::vector<std::shared_ptr<StrategyDetailInfo>> answered);
    void filterPCGameArray(Array answered);
    void filterQGGameArray(Array answered);
    void syncGames(const Array& stored, Array answered, bool report);
    void gamesSynced();

    std::shared_ptr<BatchStrategyAndPCGameRequest> m_batchStrategyAndPCGameRequest;
    std::shared_ptr<BatchQGGameRequest> m_batchQGGameRequest;
    bool m_strategyAndPCGameFinnish = false;
    bool m_QGGameFinnish = false;
};
