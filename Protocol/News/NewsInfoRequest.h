#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class Column;

// The column tree of the news tab (the news kinds, each with its columns),
// archived whole, and the column list last shown for each kind.
//
// The answer (also of getCacheData) holds the kinds as a ColumnList under
// modelsByKey "columns", only when there are any.
class NewsInfoRequest : public RequestBase {
public:
    static constexpr const char* kCacheKey = "NewsInfoRequestTS";

    void getNewsInfo();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    static RequestResult getResultObjectFromJsonDic(const Value& result);
    RequestResult getCacheData() const;
    // Keeps a kind's column list; getCacheWithColumnID gives it back (empty
    // when none was kept).
    void saveSubscribedColumns_withID(const std::vector<std::shared_ptr<Column>>& columns, int64_t kindId);
    std::vector<std::shared_ptr<Column>> getCacheWithColumnID(int64_t kindId) const;

    static std::string subscribedColumnsKey(int64_t kindId);
};
