#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StrategyListAnswer;

// The strategy lists of one strategy type (1 mobile, 2 PC): category 0 the
// recommendation list, 1 the best list, 2 all zones. Page 1 of each list
// is archived under the list's own key; failures show no toast. Answers a
// StrategyListAnswer (none for another category).
class StrategyListRequest : public RequestBase {
public:
    enum Category : int32_t {
        kRecommend = 0,
        kBest = 1,
        kAll = 2,
    };

    void requestStrategyList();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    // Page 1 as archived; the lists of nothing without an archive.
    std::shared_ptr<StrategyListAnswer> getCachedStrategyList();
    std::string cacheKey() const;
    std::shared_ptr<StrategyListAnswer> handleResultObj(const Value& reply) const;

    // The index letter of a zone's pinyin name: its first character upper
    // cased, "" without one.
    static std::string indexLetter(const std::string& namePinyin);

    int32_t type = 1;
    int32_t category = kRecommend;
    long page = 1;
    long pageSize = 100;
    std::vector<std::string> gamecodes;

private:
    std::shared_ptr<StrategyListAnswer> recommendAnswer(const Value& reply) const;
};
