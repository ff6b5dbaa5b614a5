#pragma once

#include "foundation/Protocol/RequestBase.h"
#include "foundation/Model/ModelBase.h"

#include <memory>
#include <optional>
#include <vector>

class DailyPromotionModel;

// The front page's TOP10 of mobile games ("game/topGames"), asked the
// content API's way although it goes to the mobile-game API. A reply that
// is an object is kept under the class name and answered as the games of
// the result's model, one per element of its list (an element that is no
// object gives a game with nothing set); any other reply answers nothing.
class TopRequest : public RequestBase {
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
    // The games of a reply object; none when its "data" is no object or
    // its list no array.
    static Games praseData(const Value& reply);
};
