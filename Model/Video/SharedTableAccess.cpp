/*
 * Runs single SQL statements for the table classes: prepare() compiles the text and binds the
 * values, and the other methods step the result and reduce it to a success flag, a first value or
 * a list of rows. Failure is reported by the return value, not by an exception raised here.
 */
#include "Model/Video/SharedTableAccess.h"

#include "foundation/Model/Sqlite/Statement.h"
#include "platform/foundation/Log.h"

#include <sqlite3.h>

namespace {

constexpr int stepRow = SQLITE_ROW;
constexpr int stepDone = SQLITE_DONE;

// Picks the binding call by the type held in the variant; the last branch takes the remaining
// type, text.
void bindOne(Statement& statement, const SharedTableAccess::Bind& bind, int index)
{
    std::visit([&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>)
            sqlite3_bind_null(statement.stmt(), index);
        else if constexpr (std::is_same_v<T, int32_t>)
            statement.bindInt32_forIndex(value, index);
        else if constexpr (std::is_same_v<T, int64_t>)
            statement.bindInt64_forIndex(value, index);
        else if constexpr (std::is_same_v<T, double>)
            statement.bindDouble_forIndex(value, index);
        else
            statement.bindString_forIndex(Value(value), index);
    }, bind);
}

} // namespace

Statement SharedTableAccess::prepare(std::string_view sql, const Binds& binds)
{
    Statement statement = Statement::statementWithsql(sql);
    if (!statement.stmt())
        return statement;
    // SQLite numbers parameters from 1, so binds[0] fills the first "?".
    for (size_t index = 0; index < binds.size(); ++index)
        bindOne(statement, binds[index], static_cast<int>(index + 1));
    return statement;
}

bool SharedTableAccess::execute(std::string_view operation, std::string_view sql, const Binds& binds)
{
    Statement statement = prepare(sql, binds);
    // Only SQLITE_DONE counts as success, so a statement that returns a row is reported as
    // unfinished.
    bool done = statement.step() == stepDone;
    statement.reset();
    if (!done)
        Log::error("{}: the statement did not finish", operation);
    return done;
}

bool SharedTableAccess::rowExists(std::string_view sql, const Binds& binds)
{
    Statement statement = prepare(sql, binds);
    bool found = statement.step() == stepRow;
    statement.reset();
    return found;
}

// Only the first row's first column is read. Having no row and failing both give nullopt, and
// callers cannot tell them apart.
std::optional<std::string> SharedTableAccess::firstText(std::string_view sql, const Binds& binds)
{
    Statement statement = prepare(sql, binds);
    if (statement.step() != stepRow)
        return std::nullopt;
    std::string text = statement.getString(1);
    statement.reset();
    return text;
}

std::optional<double> SharedTableAccess::firstDouble(std::string_view sql, const Binds& binds)
{
    Statement statement = prepare(sql, binds);
    if (statement.step() != stepRow)
        return std::nullopt;
    double value = statement.getDouble(1);
    statement.reset();
    return value;
}

std::optional<int64_t> SharedTableAccess::firstInteger(std::string_view sql, const Binds& binds)
{
    Statement statement = prepare(sql, binds);
    if (statement.step() != stepRow)
        return std::nullopt;
    int64_t value = statement.getInt64(1);
    statement.reset();
    return value;
}

std::vector<Dictionary> SharedTableAccess::rows(std::string_view sql, const Binds& binds)
{
    std::vector<Dictionary> result;
    Statement statement = prepare(sql, binds);
    // Anything but a row ends the loop, so an error part way returns the rows read until then.
    while (statement.step() == stepRow) {
        Dictionary row;
        int columns = sqlite3_column_count(statement.stmt());
        // sqlite3_column_name counts columns from 0 and getString from 1, hence the offset. Every
        // value is stored as text under its result column's name.
        for (int column = 0; column < columns; ++column)
            row.set(sqlite3_column_name(statement.stmt(), column), statement.getString(column + 1));
        result.push_back(std::move(row));
    }
    statement.reset();
    return result;
}
