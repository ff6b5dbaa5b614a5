#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <memory>

class QGGameDetail;

// Fetches one game's full record for its detail screen: "game/gameInfo" of
// the mobile-game API. The delegate's result carries the record as its
// model; an envelope that reports failure leaves the earlier record (none
// on a first load), so a delegate that finds none treats the load as
// failed. Nothing is cached.
class QGGameDetailRequest : public QGRequestBase {
public:
    explicit QGGameDetailRequest(int64_t gameID);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    int64_t gameID() const { return m_gameID; }
    const std::shared_ptr<QGGameDetail>& gameDetail() const { return m_gameDetail; }
    // No strategy zone and no store link: the detail screen offers neither
    // button. True before any record.
    bool strategyCodeAndStoreUrlEmpty() const;

private:
    int64_t m_gameID;
    std::shared_ptr<QGGameDetail> m_gameDetail;
};
