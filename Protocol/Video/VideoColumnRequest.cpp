/*
 * Requests the featured video columns, archives the reply and rebuilds columns with their marks
 * from either source. The time stamp of one reply is kept in Config and sent with the next
 * request. Apart from that, it stores the user's subscribed columns as a list of JSON texts and
 * loads them again.
 */
#include "Protocol/Video/VideoColumnRequest.h"

#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "foundation/NumberText.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

namespace {

// The reply cache's own key of the featured columns.
constexpr std::string_view featuredKey = "";

// Builds one level of the column limits around an inner one; a null inner value ends the nesting.
Value limits(Value inner)
{
    Dictionary level { { "cmax", 100 }, { "vmax", 0 } };
    if (!inner.isNull())
        level.set("column", std::move(inner));
    return Value(std::move(level));
}

Value parsedIfText(const Value& archived)
{
    return archived.isString() ? JSON::parseOrNull(archived.asString()) : archived;
}

} // namespace

void VideoColumnRequest::getColumn()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/ops/column/info/featuredVideo";
    requestMethod = "POST";
    postDictionary = Dictionary {
        { "ccts", NumberText::whole(Config::lastRequestTimeStampForKey(timeStampKey)) },
        { "param", Value(Dictionary { { "column", limits(limits(limits(Value()))) } }) },
    };
    startRequest();
}

RequestResult VideoColumnRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The flag is cleared before the reply is checked, so haveRequestSuccessed turns true even
    // after an empty reply.
    Config::setIsFirstRequest_key(false, firstRequestKey);
    if (!result.isDictionary() || result.empty())
        return {};
    cacheProtocol_withKey(result, featuredKey);
    // A reply without a positive stamp keeps the stored one, which getColumn sends again as
    // "ccts".
    if (double stamp = result["subColumnTimeStamp"].doubleValue(); stamp > 0)
        Config::setLastRequestTimeStamp_forKey(stamp, timeStampKey);
    auto columns = std::make_shared<ColumnList>();
    for (const auto& column : getResultObjectFromJsonDic(result["result"]))
        columns->array.push_back(column);
    RequestResult answer;
    answer.model = columns;
    return answer;
}

// Builds the models from the array and then copies isMark from the raw elements, for columns and
// their direct sub-columns. Models and elements are paired by index, so the list must keep one
// model per element in the same order.
VideoColumnRequest::Columns VideoColumnRequest::getResultObjectFromJsonDic(const Value& result)
{
    const Value& elements = result["column"];
    auto list = ModelList::createWithArray<ColumnList>(elements);
    Columns columns;
    for (size_t index = 0; index < list->count(); ++index) {
        auto column = list->objectAtIndex<Column>(index);
        const Value& element = elements[index];
        column->isMark = element["isMark"].boolValue();
        // A column may have no sub-list at all.
        if (column->column) {
            for (size_t sub = 0; sub < column->column->count(); ++sub)
                column->column->objectAtIndex<Column>(sub)->isMark = element["column"][sub]["isMark"].boolValue();
        }
        columns.push_back(column);
    }
    return columns;
}

VideoColumnRequest::Columns VideoColumnRequest::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(featuredKey);
    if (!archived)
        return {};
    // Running the archive through the same parser gives stored columns their marks too.
    return getResultObjectFromJsonDic(parsedIfText(*archived)["result"]);
}

bool VideoColumnRequest::haveRequestSuccessed()
{
    return !Config::isFirstRequestWithKey(firstRequestKey);
}

void VideoColumnRequest::saveSubscribedColumns(const Columns& columns)
{
    Array texts;
    for (const auto& column : columns) {
        // Null entries are skipped, while a column that cannot be written is stored as an empty
        // text; the order of the rest is kept.
        if (column)
            texts.push_back(Value(JSON::write(Value(column->dictionary()), true).value_or("")));
    }
    cacheProtocol_withKey(Value(std::move(texts)), subscribedColumnsKey);
}

VideoColumnRequest::Columns VideoColumnRequest::loadSubscribedColumns() const
{
    Columns columns;
    auto archived = getProtocolCacheDataWithKey(subscribedColumnsKey);
    if (!archived || !archived->isArray())
        return columns;
    for (const Value& text : archived->asArray()) {
        // A text that yields no column is left out, so one bad entry does not cost the others.
        if (auto column = ModelBase::createWithJson<Column>(text.stringValue()))
            columns.push_back(column);
    }
    return columns;
}
