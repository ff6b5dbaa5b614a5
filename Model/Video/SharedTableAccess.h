#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Statement;

// The statements of the video and column tables of the shared subscription
// database: each is prepared anew on the shared connection, bound, stepped
// and released. A write whose step does not finish is logged with the
// operation's name and otherwise ignored; a read without a row gives none.
class SharedTableAccess {
public:
    // SQL NULL, a 32-bit or 64-bit integer, a double or a text.
    using Bind = std::variant<std::nullptr_t, int32_t, int64_t, double, std::string>;
    using Binds = std::vector<Bind>;

    // True when the statement finished.
    static bool execute(std::string_view operation, std::string_view sql, const Binds& binds);
    static bool rowExists(std::string_view sql, const Binds& binds);
    // The first column of the first row, as text, double or integer.
    static std::optional<std::string> firstText(std::string_view sql, const Binds& binds);
    static std::optional<double> firstDouble(std::string_view sql, const Binds& binds);
    static std::optional<int64_t> firstInteger(std::string_view sql, const Binds& binds);
    // Every row as column name -> text (NULL as ""); a later column of the
    // same name replaces an earlier one.
    static std::vector<Dictionary> rows(std::string_view sql, const Binds& binds);

private:
    static Statement prepare(std::string_view sql, const Binds& binds);
};
