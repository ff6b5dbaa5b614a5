/*
 * Looks up search suggestions in the "hotWords" database and returns their texts in wordId order.
 */
#include "Model/Search/SearchKeyword.h"

#include "foundation/Model/Sqlite/Statement.h"

#include <sqlite3.h>

const ModelClass& SearchKeyword::classInfo()
{
    static const ModelClass& info = ModelClass::define<SearchKeyword, ModelBase>("SearchKeyword", {
        ModelProperty::make("wordId", &SearchKeyword::wordId),
        ModelProperty::make("wordPy", &SearchKeyword::wordPy),
        ModelProperty::make("wordText", &SearchKeyword::wordText),
    });
    return info;
}

std::vector<std::string> SearchKeyword::searchKeywordArrayWithKeyword(const std::string& keyword)
{
    std::vector<std::string> words;
    // The keyword is bound, never pasted into the statement.
    Statement statement = Statement::statementWithsql_dbFileName("SELECT * FROM words WHERE wordText LIKE ? ORDER BY wordId ASC", "hotWords");
    // A statement that could not be prepared gives an empty list, the same answer as no match.
    if (!statement.stmt())
        return words;
    // SQLite counts parameters from 1. The keyword "war" is bound as "%war%" and matches anywhere
    // in wordText; an empty keyword gives "%%", which matches every text.
    statement.bindString_forIndex(Value("%" + keyword + "%"), 1);
    // Any result other than a row ends the loop, an error included, and the words read so far are
    // returned.
    while (statement.step() == SQLITE_ROW)
        words.push_back(ModelBase::createWithStatement<SearchKeyword>(statement)->wordText);
    statement.reset();
    return words;
}
