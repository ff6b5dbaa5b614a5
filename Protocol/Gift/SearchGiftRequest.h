#pragma once

#include "foundation/Protocol/QGRequestBase.h"

// The gifts matching a keyword ("gift/searchgift"), for the front page's
// search: the result's modelsByKey holds "giftlist", the GiftList of the
// answer's "data"."list", when one can be built.
class SearchGiftRequest : public QGRequestBase {
public:
    SearchGiftRequest();

    // "key" (the keyword, unencoded) and "gameType".
    void searchGiftWithDictionary(const Dictionary& parameters);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
