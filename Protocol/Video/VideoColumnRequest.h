#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <vector>

class Column;

// The tree of featured video columns, and the user's own video columns kept
// in the reply cache. The answer's modelsByKey "columns" is a ColumnList of
// the top-level columns (each with its sub-columns); the top level and its
// direct sub-columns carry the reply's "isMark".
class VideoColumnRequest : public RequestBase {
public:
    static constexpr const char* timeStampKey = "VideoColumnTS";
    static constexpr const char* firstRequestKey = "VideoColumnRequestFirst－ssad";
    static constexpr const char* subscribedColumnsKey = "SubscribedColumnsForVideo-vvvvaaf";

    using Columns = std::vector<std::shared_ptr<Column>>;

    void getColumn();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The columns of the cached reply; empty when none.
    Columns getCacheData() const;
    // True once a featured-columns reply arrived in this run.
    static bool haveRequestSuccessed();
    void saveSubscribedColumns(const Columns& columns);
    Columns loadSubscribedColumns() const;
    static Columns getResultObjectFromJsonDic(const Value& result);
};
