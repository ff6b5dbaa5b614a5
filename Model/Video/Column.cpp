/*
 * Fills content columns from dictionaries and keeps them in two SQLite tables: Columns holds what
 * a column is, subscribe holds whether it is subscribed or recommended. Writes go through
 * SharedTableAccess with bound values; reads turn each row into a dictionary and then into a
 * Column by the same key list that serves JSON. Subscribing or recommending stores the Columns row
 * first, so that the joined queries find it. Fields in memory and stored rows are separate:
 * several methods change only the row.
 */
#include "Model/Video/Column.h"

#include "Model/Video/ColumnList.h"
#include "Model/Video/SharedTableAccess.h"
#include "Model/Video/VideoList.h"
#include "foundation/Category/NSDate+Extension.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RegularExpression.h"

#include <algorithm>

using Access = SharedTableAccess;

namespace {

// Returns null for a null entry, which lets callers leave a field untouched. The pointer refers to
// the dictionary's own value, so it must not outlive the dictionary.
const Value* present(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    return value.isNull() ? nullptr : &value;
}

// The first of the keys that is present.
const Value* firstPresent(const Value& dictionary, std::string_view key, std::string_view fallback)
{
    const Value* value = present(dictionary, key);
    return value ? value : present(dictionary, fallback);
}

} // namespace

const ModelClass& Column::classInfo()
{
    // The property "videoTimeStamp" is tied to storedVideoTimeStamp, because videoTimeStamp() is a
    // method that queries the database and not a field.
    static const ModelClass& info = ModelClass::define<Column, ModelBase>("Column", {
        ModelProperty::make("columnId", &Column::columnId),
        ModelProperty::make("name", &Column::name),
        ModelProperty::make("isMark", &Column::isMark),
        ModelProperty::make("parentId", &Column::parentId),
        ModelProperty::make("picUrl", &Column::picUrl),
        ModelProperty::make("count", &Column::count),
        ModelProperty::make("subscribers", &Column::subscribers),
        ModelProperty::make("playCount", &Column::playCount),
        ModelProperty::make("columnContent", &Column::columnContent),
        ModelProperty::make("namePinyin", &Column::namePinyin),
        ModelProperty::make("column", &Column::column),
        ModelProperty::make("video", &Column::video),
        ModelProperty::make("columnInfoTimeStamp", &Column::columnInfoTimeStamp),
        ModelProperty::make("subColumnTimeStamp", &Column::subColumnTimeStamp),
        ModelProperty::make("videoTimeStamp", &Column::storedVideoTimeStamp),
        ModelProperty::make("type", &Column::type),
        ModelProperty::make("recommendLink", &Column::recommendLink),
        ModelProperty::make("coverImageUrl", &Column::coverImageUrl),
        ModelProperty::make("coverInfo", &Column::coverInfo),
        ModelProperty::make("typeId", &Column::typeId),
        ModelProperty::make("gamePlatform", &Column::gamePlatform),
        ModelProperty::make("isFirstword", &Column::isFirstword),
        ModelProperty::make("property", &Column::property),
        ModelProperty::make("enableSubscribe", &Column::enableSubscribe),
        ModelProperty::make("newsType", &Column::newsType),
        ModelProperty::make("pageUrl", &Column::pageUrl),
        ModelProperty::make("strategyId", &Column::strategyId),
        ModelProperty::make("apkUrl", &Column::apkUrl),
    });
    return info;
}

// Merges the dictionary into the column: a key that is absent or null keeps the field's current
// value, so a partial dictionary does not reset the rest. Anything other than a dictionary changes
// nothing.
void Column::setAttributesWithDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    // The three helpers differ only in the conversion. Database rows deliver their values as text,
    // so the numeric ones also have to turn text into numbers.
    auto integer = [&](std::string_view key, int32_t& field) {
        if (const Value* value = present(dictionary, key))
            field = value->intValue();
    };
    auto number = [&](std::string_view key, double& field) {
        if (const Value* value = present(dictionary, key))
            field = value->doubleValue();
    };
    auto text = [&](std::string_view key, std::string& field) {
        if (const Value* value = present(dictionary, key))
            field = value->stringValue();
    };
    // A row joined from subscribe and Columns carries both keys; the one from Columns is taken.
    if (const Value* id = firstPresent(dictionary, "id", "columnId"))
        columnId = id->intValue();
    text("name", name);
    integer("parentId", parentId);
    text("picUrl", picUrl);
    integer("count", count);
    integer("subscribers", subscribers);
    integer("playCount", playCount);
    text("columnContent", columnContent);
    text("namePinyin", namePinyin);
    // A nested list that is present replaces the old one as a whole; its entries are not merged
    // with those already held.
    if (const Value* columns = present(dictionary, "column"))
        column = ModelList::createWithArray<ColumnList>(*columns);
    if (const Value* videos = present(dictionary, "video"))
        video = ModelList::createWithArray<VideoList>(*videos);
    number("columnInfoTimeStamp", columnInfoTimeStamp);
    number("subColumnTimeStamp", subColumnTimeStamp);
    number("videoTimeStamp", storedVideoTimeStamp);
    text("type", type);
    text("recommendLink", recommendLink);
    text("coverImageUrl", coverImageUrl);
    text("coverInfo", coverInfo);
    integer("typeId", typeId);
    integer("gamePlatform", gamePlatform);
    integer("isFirstword", isFirstword);
    integer("property", property);
    // The Columns table calls this value isSubs, while the property export uses enableSubscribe;
    // both forms load into the same field.
    if (const Value* subscribable = firstPresent(dictionary, "isSubs", "enableSubscribe"))
        enableSubscribe = subscribable->intValue();
}

// hasSubColumn() is derived from subColumnTimeStamp, so clearing the flag means zeroing the stamp.
// Passing true leaves the stamp as it is.
void Column::setHasSubColumn(bool has)
{
    if (!has)
        subColumnTimeStamp = 0;
}

// Queries the table on each call and ignores storedVideoTimeStamp, so setVideoTimeStamp() does not
// affect the result; updateVideoTimeStamp() does.
double Column::videoTimeStamp() const
{
    return Access::firstDouble("SELECT videoTimeStamp FROM Columns WHERE id=?", { columnId }).value_or(0);
}

// Stores the column by deleting its old row and inserting a new one; null is ignored. If the row
// holds video stamp 500 and the object's storedVideoTimeStamp is 0, the new row still gets 500.
// The count and the other two time stamps come from the object, so a column built without them
// stores zeros there.
void Column::insertItem(const std::shared_ptr<Column>& column)
{
    if (!column)
        return;
    // The row is replaced whole: the time stamp of its newest video is read
    // first, so storing the column again keeps it.
    double videoStamp = column->videoTimeStamp();
    deleteItem(column);
    // The binds follow the order of the column names, 14 of each. A new table column needs a name,
    // a placeholder and a bind at the same position.
    Access::execute("insertItem",
        "INSERT INTO Columns (id,name,picUrl,namePinyin,typeId,gamePlatform,subscribers,columnContent,"
        "columnInfoTimeStamp,subColumnTimeStamp,videoTimeStamp,parentId, count, isSubs) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { column->columnId, column->name, column->picUrl, column->namePinyin, column->typeId, column->gamePlatform,
            column->subscribers, column->columnContent, column->columnInfoTimeStamp, column->subColumnTimeStamp,
            videoStamp, column->parentId, column->count, column->enableSubscribe });
}

// Removes only the Columns row; the subscribe row with the same id stays.
void Column::deleteItem(const std::shared_ptr<Column>& column)
{
    if (column)
        Access::execute("deleteItem", "DELETE FROM Columns WHERE id=?", { column->columnId });
}

// Refreshes the descriptive values of an existing row and leaves its count and three time stamps
// alone. Without a row for the id nothing is written, and none is created.
void Column::updateColumn() const
{
    Access::execute("updateColumn",
        "UPDATE Columns SET name=?, picUrl=?, namePinyin=?, typeId=?, gamePlatform=?, subscribers=?, columnContent=?, "
        "parentId=?, isSubs=? WHERE id=?",
        { name, picUrl, namePinyin, typeId, gamePlatform, subscribers, columnContent, parentId, enableSubscribe, columnId });
}

// Changes the stored row only; the count field of this object keeps its old value.
void Column::setUpdateCount(int64_t newCount) const
{
    Access::execute("setUpdateCount", "UPDATE Columns SET count=? WHERE id=?", { newCount, columnId });
}

// Writes the value that videoTimeStamp() reads back and insertItem() carries over;
// storedVideoTimeStamp is not touched.
void Column::updateVideoTimeStamp(double stamp) const
{
    Access::execute("updateVideoTimeStamp", "UPDATE Columns SET videoTimeStamp=? WHERE id=?", { stamp, columnId });
}

// Runs the query with the arguments bound as text and builds one Column per row, in the order of
// the rows.
Column::Columns Column::columnsFromRows(const std::string& sql, const std::vector<std::string>& args)
{
    Access::Binds binds(args.begin(), args.end());
    Columns columns;
    for (Dictionary& row : Access::rows(sql, binds))
        columns.push_back(ModelBase::createWithDictionary<Column>(Value(std::move(row))));
    return columns;
}

// A condition is taken only as comparisons of the table's own columns with
// "?" placeholders, joined by AND or OR: every value reaches SQL as a bound
// text, and no text of the condition can add SQL of its own.
bool Column::isBoundCondition(const std::string& condition)
{
    static const auto comparison = RegularExpression::compile(R"(\s*(id|name|picUrl|namePinyin|typeId|gamePlatform|subscribers|columnContent|columnInfoTimeStamp|)"
                                                              R"(subColumnTimeStamp|videoTimeStamp|parentId|count|isSubs)\s*(=|<>|!=|<=|>=|<|>)\s*\?\s*)",
        RegularExpression::CaseInsensitive);
    static const auto joiner = RegularExpression::compile(R"(\s+(?:AND|OR)\s+)", RegularExpression::CaseInsensitive);
    // For example, "parentId=? AND typeId=?" splits into "parentId=?" and "typeId=?", which both
    // match. "parentId=5" fails because it holds a literal, and "id=? ORDER BY name" because its
    // single part has text after the placeholder.
    auto parts = joiner->split(condition);
    // all_of is true for an empty range, so the empty condition is refused by a test of its own.
    return !condition.empty() && std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return comparison->isFullMatch(part); });
}

Column::Columns Column::selectMutiItem_Args(const std::string& sql, const std::vector<std::string>& args)
{
    // The prefix test is case-sensitive: a query that starts with "select" is treated as a
    // condition, fails the check below and gives an empty list.
    if (sql.starts_with("SELECT"))
        return columnsFromRows(sql, args);
    if (!isBoundCondition(sql))
        return {};
    return columnsFromRows("SELECT * FROM Columns WHERE  " + sql, args);
}

// A missing row and a row with any other subscribeState both count as not subscribed.
bool Column::subscribeStateForColumnId(int32_t id)
{
    return Access::rowExists("SELECT * FROM subscribe WHERE columnId=? AND subscribeState=1", { id });
}

// The key depends on picUrl. setSubscrib() uses it both to keep and to drop the picture, so the
// two calls meet the same image only while picUrl stays the same.
std::string Column::permanentPictureKey() const
{
    return Utility::columnImageURLWithURLString_width_height(picUrl, 2.0, 1.0).absoluteString();
}

// Subscribing keeps the picture permanently, stores the column and then marks it in subscribe.
// Unsubscribing drops the picture and the subscribe row, recommendation included, but leaves the
// Columns row.
void Column::setSubscrib(bool subscribe)
{
    auto self = copyAs<Column>();
    if (subscribe) {
        KVImageCache::sharedImageCache()->copyImageToPermanentStoreForKey(permanentPictureKey());
        insertItem(self);
        // An existing row is updated in place, which preserves its recommendState and
        // recommendDate; a new row starts with state 0 and an empty date.
        if (Access::rowExists("SELECT * FROM subscribe WHERE columnId=?", { columnId })) {
            Access::execute("setSubscrib", "UPDATE subscribe SET subscribeState=1 ,subscribeDate=? WHERE columnId=?",
                { now(), columnId });
        } else {
            Access::execute("setSubscrib",
                "INSERT INTO subscribe (columnId,subscribeState,subscribeDate,recommendState,recommendDate) VALUES (?,?,?,?,?)",
                { columnId, 1, now(), 0, std::string() });
        }
    } else {
        KVImageCache::sharedImageCache()->removeImageFromPermanentStoreForKey(permanentPictureKey());
        Access::execute("setSubscrib", "DELETE FROM subscribe WHERE columnId=?", { columnId });
    }
    // Posted after the tables are written, so an observer that queries them at once sees the
    // outcome.
    NSNotificationCenter::defaultCenter().postNotification(subscribeStateChangedNotification);
}

// Stores the column, then its recommendation. State 1 is dated now, state 0 gets an empty text and
// any other state a NULL date. An existing row keeps its subscribeState; without one, the inserted
// row also makes the column subscribed. No notification is posted here.
void Column::setRecomandState(int32_t state)
{
    insertItem(copyAs<Column>());
    SharedTableAccess::Bind date = nullptr;
    if (state == 1)
        date = now();
    else if (state == 0)
        date = std::string();
    if (Access::rowExists("SELECT * FROM subscribe WHERE columnId=?", { columnId })) {
        Access::execute("setRecomandState", "UPDATE subscribe SET recommendState=?,recommendDate=? WHERE columnId=?",
            { state, date, columnId });
        return;
    }
    Access::execute("setRecomandState",
        "INSERT INTO subscribe (columnId,recommendState,recommendDate,subscribeState,subscribeDate) VALUES (?,?,?,?,?)",
        { columnId, state, date, 1, now() });
}

// Returns 0 when there is no subscribe row, the same as for a row whose state is 0.
int32_t Column::recommendStaetForColumnId(int32_t id)
{
    return static_cast<int32_t>(Access::firstInteger("SELECT recommendState FROM subscribe WHERE columnId=?", { id }).value_or(0));
}

// The inner join drops subscriptions that have no Columns row. Higher recommend states come first,
// then later recommendations, then earlier subscriptions: with A recommended after B, and C
// subscribed before D without a recommendation, the order is A, B, C, D.
Column::Columns Column::subscribedColumns()
{
    return columnsFromRows("SELECT * from subscribe inner join Columns on subscribe.columnId=Columns.id WHERE "
                           "subscribe.subscribeState = 1 ORDER BY recommendState DESC, subscribe.recommendDate DESC,"
                           "subscribe.subscribeDate ASC",
        {});
}

// Sorts like subscribedColumns(), but the left join also keeps subscriptions without a matching
// Columns row.
Column::Columns Column::mySubscribedColumns()
{
    return columnsFromRows("SELECT * FROM subscribe left join Columns on subscribe.columnId=Columns.id WHERE "
                           "subscribe.subscribeState = 1 ORDER BY recommendState DESC, subscribe.recommendDate DESC, "
                           "subscribe.subscribeDate ASC",
        {});
}

// Null entries are skipped, and the first match wins if an id occurs twice. The index holds only
// until the vector changes.
std::optional<size_t> Column::indexOfColumnId(const Columns& columns, int64_t columnId)
{
    auto found = std::find_if(columns.begin(), columns.end(), [&](const auto& column) { return column && column->columnId == columnId; });
    if (found == columns.end())
        return std::nullopt;
    return static_cast<size_t>(found - columns.begin());
}
