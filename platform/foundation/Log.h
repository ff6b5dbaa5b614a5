#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

// The logging facility. Nothing is attached at start, so the system writes
// nothing; a person debugging attaches the console (standard error) or a
// file. While nothing at or below a message's level is attached, a log call
// returns before formatting anything.
//
// Formats are string literals whose "{}" placeholders take the arguments in
// order (text, numbers, bools); a count that differs does not compile:
//     Log::info("request {} failed with {}", Log::safeURL(url), status);
//
// Every message passes through redact() before a sink sees it. Redacted, each
// value replaced by "***" (names in any case):
// - a header "Cookie", "Set-Cookie", "Authorization", "k" or "c" written as
//   `name: value`: the value up to the end of the line;
// - a secret name: any name containing "token", "password", "passwd", "pwd",
//   "secret" or "skey" (token, access_token, refresh_token, client_secret,
//   ...), or starting with "ppinf", "pprdig" or "ppmdig" (the passport
//   cookies ppinforvik, pprdigorvik, ppmdigorvik): its value in
//   `name=value` (queries, form bodies, cookie lists, `name = "value";`),
//   in `name: value` (to the end of the line) and in JSON;
// - the header names above as JSON keys: `"k": "..."`, `"Cookie": "..."`;
// - the password of an address's user info: "http://user:***@host/".
// Addresses that carry signed queries go through safeURL() as well.
class Log {
public:
    enum class Level { Trace, Debug, Info, Warn, Error };

    template<typename... Args>
    class Format {
    public:
        template<typename Text>
            requires std::is_convertible_v<const Text&, std::string_view>
        consteval Format(const Text& text, std::source_location where = std::source_location::current())
            : m_text(text)
            , m_where(where)
        {
            if (Log::countPlaceholders(m_text) != sizeof...(Args))
                throw "the number of {} placeholders differs from the number of arguments";
        }

        std::string_view text() const { return m_text; }
        const std::source_location& where() const { return m_where; }

    private:
        std::string_view m_text;
        std::source_location m_where;
    };

    // Writes messages at `minimum` and above to standard error; a second call
    // replaces the first.
    static void attachConsole(Level minimum = Level::Trace);
    // Appends messages at `minimum` and above to the file, creating it (and
    // its folders); false when it cannot be opened.
    static bool attachFile(const std::string& path, Level minimum = Level::Trace);
    // Back to writing nothing; attached files are closed.
    static void detachAll();
    static bool isEnabled(Level level);

    template<typename... Args>
    static void trace(Format<std::type_identity_t<Args>...> format, const Args&... args) { write(Level::Trace, format, args...); }
    template<typename... Args>
    static void debug(Format<std::type_identity_t<Args>...> format, const Args&... args) { write(Level::Debug, format, args...); }
    template<typename... Args>
    static void info(Format<std::type_identity_t<Args>...> format, const Args&... args) { write(Level::Info, format, args...); }
    template<typename... Args>
    static void warn(Format<std::type_identity_t<Args>...> format, const Args&... args) { write(Level::Warn, format, args...); }
    template<typename... Args>
    static void error(Format<std::type_identity_t<Args>...> format, const Args&... args) { write(Level::Error, format, args...); }

    // The text with every secret listed above replaced by "***".
    static std::string redact(std::string_view text);
    // Scheme, host (with port) and path of an address: no user info, query
    // or fragment, which is where signed addresses carry their tokens.
    static std::string safeURL(std::string_view url);

private:
    static constexpr size_t countPlaceholders(std::string_view text)
    {
        size_t count = 0;
        for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2))
            ++count;
        return count;
    }

    template<typename... Args>
    static void write(Level level, const Format<Args...>& format, const Args&... args)
    {
        if (!isEnabled(level))
            return;
        const std::string texts[] = { describe(args)..., std::string() };
        emit(level, format.where(), substitute(format.text(), texts, sizeof...(Args)));
    }

    template<typename T>
    static std::string describe(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_same_v<T, char>)
            return std::string(1, value);
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(value);
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_floating_point_v<T>)
            return describeNumber(static_cast<double>(value));
        else if constexpr (std::is_pointer_v<T>)
            return value ? std::string(value) : std::string("(null)");
        else
            return std::string(std::string_view(value));
    }

    static std::string describeNumber(double value);
    static std::string substitute(std::string_view format, const std::string* arguments, size_t count);
    static void emit(Level level, const std::source_location& where, const std::string& message);
};
