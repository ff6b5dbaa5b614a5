#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <memory>
#include <optional>
#include <vector>

class DailyPromotionModel;

// The front page's TOP10 of mobile games ("game/topGames"). The reply is
// kept under the class name; the delegate's result holds the games as the
// TopRequest::Games of its model (empty when the reply has none).
class TopRequest : public QGRequestBase {
public:
    using Games = std::vector<std::shared_ptr<DailyPromotionModel>>;

    // The games a result carries.
    class Result : public ModelBase {
    public:
        Games games;
    };

    void sendRequest();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The games of the kept reply; nothing when none is kept.
    std::optional<Games> getCacheDatas() const;
    static Games gamesOf(const Value& reply);
};
