#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <vector>

class StrategyDetailInfo;

// The screen whose subscriptions a SubscriptionSync brings in line.
class SubscriptionSyncDelegate : public virtual NSObjectProtocol {
public:
    // The zones the answer is paired with: the ones the screen shows.
    virtual std::vector<std::shared_ptr<StrategyDetailInfo>> subscriptionSyncLocalZones() = 0;
    // The store's zones after the zone sync, the ones it added marked new.
    virtual void subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones) = 0;
    // The store's games after a game sync.
    virtual void subscriptionSyncDidSyncGames(Array games) = 0;
    // After every answer and every failure.
    virtual void subscriptionSyncDidAnswer(bool failed) = 0;
};
