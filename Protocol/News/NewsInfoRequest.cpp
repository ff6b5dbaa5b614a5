/*
 * Fetches the column tree with one POST and builds a ColumnList from it, by the same parse for a
 * fresh answer and for the archive. The reply is stored whole, so the archive path can pick out
 * "result" again. The column lists per kind live apart from the tree, each under its own key as an
 * array of JSON texts.
 */
#include "Protocol/News/NewsInfoRequest.h"

#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

namespace {

// Two levels of columns, with up to 999 columns and news counts on each.
Value treeParameter()
{
    Value limits = Value::dictionary({ { "cmax", 999 }, { "nmax", 999 } });
    Value inner = limits;
    // The inner level has no "column" of its own, so the request stops at two levels.
    Value outer = Value::dictionary({ { "cmax", 999 }, { "nmax", 999 }, { "column", inner } });
    return Value::dictionary({ { "column", outer } });
}

} // namespace

std::string NewsInfoRequest::subscribedColumnsKey(int64_t kindId)
{
    return "NewsInfoSubscribeTS_2.0_" + std::to_string(kindId);
}

void NewsInfoRequest::getNewsInfo()
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/ops/column/info/newsTree";
    postDictionary = Dictionary { { "param", treeParameter() } };
    startRequest();
}

// A missing and an empty list both give an answer without the "columns" key, so callers test for
// the key, not for an empty list.
RequestResult NewsInfoRequest::getResultObjectFromJsonDic(const Value& result)
{
    auto columns = ModelList::createWithArray<ColumnList>(result["column"]);
    if (!columns || columns->array.empty())
        return {};
    RequestResult answer;
    answer.modelsByKey.emplace("columns", columns);
    return answer;
}

RequestResult NewsInfoRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // Done before the reply is examined, so an empty reply clears the first-request mark too.
    Config::setIsFirstRequest_key(false, kCacheKey);
    if (result.empty())
        return {};
    cacheProtocol_withKey(result, kCacheKey);
    double stamp = result["ccts"].doubleValue();
    // Only a positive "ccts" replaces the stored stamp; otherwise the earlier one stays.
    if (stamp > 0)
        Config::setLastRequestTimeStamp_forKey(stamp, kCacheKey);
    return getResultObjectFromJsonDic(result["result"]);
}

RequestResult NewsInfoRequest::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(kCacheKey);
    if (!archived)
        return {};
    Value reply = archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived;
    return getResultObjectFromJsonDic(reply["result"]);
}

void NewsInfoRequest::saveSubscribedColumns_withID(const std::vector<std::shared_ptr<Column>>& columns, int64_t kindId)
{
    Array texts;
    for (const auto& column : columns) {
        // A column that cannot be written as JSON is left out; the others keep their order.
        if (auto text = JSON::write(Value(column->dictionary()), true))
            texts.emplace_back(*text);
    }
    cacheProtocol_withKey(Value(std::move(texts)), subscribedColumnsKey(kindId));
}

std::vector<std::shared_ptr<Column>> NewsInfoRequest::getCacheWithColumnID(int64_t kindId) const
{
    std::vector<std::shared_ptr<Column>> columns;
    auto archived = getProtocolCacheDataWithKey(subscribedColumnsKey(kindId));
    if (!archived)
        return columns;
    for (const auto& text : archived->asArray()) {
        // A text that yields no column is skipped, so the list may be shorter than the stored
        // array.
        if (auto column = ModelBase::createWithJson<Column>(text.stringValue()))
            columns.push_back(std::move(column));
    }
    return columns;
}
