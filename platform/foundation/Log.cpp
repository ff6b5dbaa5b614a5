#include "platform/foundation/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <mutex>
#include <vector>

namespace {

constexpr int nothingEnabled = static_cast<int>(Log::Level::Error) + 1;
constexpr const char* linePattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] [%t] [%s:%#] %v";

// The lowest level any attached sink takes; checked before any formatting.
std::atomic<int> lowestEnabledLevel { nothingEnabled };

spdlog::level::level_enum spdlogLevel(Log::Level level)
{
    switch (level) {
    case Log::Level::Trace:
        return spdlog::level::trace;
    case Log::Level::Debug:
        return spdlog::level::debug;
    case Log::Level::Info:
        return spdlog::level::info;
    case Log::Level::Warn:
        return spdlog::level::warn;
    case Log::Level::Error:
        return spdlog::level::err;
    }
    return spdlog::level::err;
}

struct AttachedSink {
    spdlog::sink_ptr sink;
    Log::Level minimum;
    bool isConsole;
};

// The one logger and its sinks. Never destroyed: other threads may still log
// while the process exits.
class Sinks {
public:
    static Sinks& shared()
    {
        static Sinks* sinks = new Sinks;
        return *sinks;
    }

    void attach(spdlog::sink_ptr sink, Log::Level minimum, bool isConsole)
    {
        sink->set_level(spdlogLevel(minimum));
        sink->set_pattern(linePattern);
        std::lock_guard lock(m_mutex);
        if (isConsole)
            std::erase_if(m_attached, [](const AttachedSink& attached) { return attached.isConsole; });
        m_attached.push_back({ std::move(sink), minimum, isConsole });
        update();
    }

    void detachAll()
    {
        std::lock_guard lock(m_mutex);
        m_attached.clear();
        update();
    }

    spdlog::logger& logger() { return m_logger; }

private:
    Sinks()
    {
        m_logger.set_level(spdlog::level::trace);
        // A debugging log is most wanted right before a crash.
        m_logger.flush_on(spdlog::level::trace);
    }

    void update()
    {
        std::vector<spdlog::sink_ptr> sinks;
        int lowest = nothingEnabled;
        for (const AttachedSink& attached : m_attached) {
            sinks.push_back(attached.sink);
            lowest = std::min(lowest, static_cast<int>(attached.minimum));
        }
        m_distributor->set_sinks(std::move(sinks));
        lowestEnabledLevel.store(lowest, std::memory_order_release);
    }

    std::mutex m_mutex;
    std::vector<AttachedSink> m_attached;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> m_distributor = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger m_logger { "orvik", m_distributor };
};

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

bool isLogBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isSpace(char c)
{
    return isLogBlank(c) || c == '\r' || c == '\n';
}

std::string lowercase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool isSecretName(std::string_view name)
{
    std::string lower = lowercase(name);
    for (std::string_view part : { "token", "password", "passwd", "pwd", "secret", "skey" }) {
        if (lower.find(part) != std::string::npos)
            return true;
    }
    for (std::string_view prefix : { "ppinf", "pprdig", "ppmdig" }) {
        if (lower.starts_with(prefix))
            return true;
    }
    // The passport's session id, refresh key and codes, and the pay
    // service's anti-phishing key.
    for (std::string_view exact : { "sid", "client_key", "validcode", "mobile_verify_code", "codehash", "antiphishingkey" }) {
        if (lower == exact)
            return true;
    }
    return false;
}

bool isSecretHeader(std::string_view name)
{
    std::string lower = lowercase(name);
    for (std::string_view header : { "cookie", "set-cookie", "authorization", "k", "c" }) {
        if (lower == header)
            return true;
    }
    return false;
}

// One pass over a text that copies it with the values of secret names
// replaced. Every rule looks only forward from a name, so the pass is linear
// and cannot fail; an unterminated quoted value is redacted to the end.
class Redactor {
public:
    explicit Redactor(std::string_view text)
        : m_text(text)
    {
        m_out.reserve(text.size());
    }

    std::string run()
    {
        while (m_at < m_text.size()) {
            if (startsWith(m_at, "://") && redactUserPassword())
                continue;
            if (!isNameCharacter(m_text[m_at])) {
                m_out.push_back(m_text[m_at++]);
                continue;
            }
            redactAfterName();
        }
        return std::move(m_out);
    }

private:
    void redactAfterName()
    {
        size_t nameStart = m_at;
        size_t nameEnd = nameStart;
        while (nameEnd < m_text.size() && isNameCharacter(m_text[nameEnd]))
            ++nameEnd;
        std::string_view name = m_text.substr(nameStart, nameEnd - nameStart);
        m_out.append(name);
        m_at = nameEnd;
        bool secret = isSecretName(name);
        if (!secret && !isSecretHeader(name))
            return;
        if (redactJSONValue(nameStart) || redactLineValue())
            return;
        if (secret)
            redactAssignedValue();
    }

    // "name": value, also with escaped quotes inside a JSON string.
    bool redactJSONValue(size_t nameStart)
    {
        std::string_view quote;
        if (nameStart >= 2 && m_text.substr(nameStart - 2, 2) == "\\\"")
            quote = "\\\"";
        else if (nameStart >= 1 && m_text[nameStart - 1] == '"')
            quote = "\"";
        if (quote.empty() || !startsWith(m_at, quote))
            return false;
        size_t colon = skip(m_at + quote.size(), isSpace);
        if (colon >= m_text.size() || m_text[colon] != ':')
            return false;
        size_t valueStart = skip(colon + 1, isSpace);
        size_t valueEnd = startsWith(valueStart, quote) ? endOfQuoted(valueStart, quote) : findFirstOf(valueStart, ",}] \t\r\n");
        m_out.append(m_text.substr(m_at, valueStart - m_at));
        m_out.append(quote).append("***").append(quote);
        m_at = valueEnd;
        return true;
    }

    // name: value, as a header: the value runs to the end of the line.
    bool redactLineValue()
    {
        size_t colon = skip(m_at, isLogBlank);
        if (colon >= m_text.size() || m_text[colon] != ':' || startsWith(colon, "://"))
            return false;
        size_t valueStart = skip(colon + 1, isLogBlank);
        size_t lineEnd = findFirstOf(valueStart, "\r\n");
        m_out.append(m_text.substr(m_at, valueStart - m_at));
        if (lineEnd > valueStart)
            m_out.append("***");
        m_at = lineEnd;
        return true;
    }

    // name=value in queries, forms and cookie lists; name = "value";
    void redactAssignedValue()
    {
        size_t equals = skip(m_at, isLogBlank);
        if (equals >= m_text.size() || m_text[equals] != '=')
            return;
        size_t valueStart = skip(equals + 1, isLogBlank);
        size_t valueEnd = findFirstOf(valueStart, "&;, \t\r\n\"'#<>)]}");
        if (startsWith(valueStart, "\""))
            valueEnd = endOfQuoted(valueStart, "\"");
        else if (startsWith(valueStart, "'"))
            valueEnd = endOfQuoted(valueStart, "'");
        m_out.append(m_text.substr(m_at, valueStart - m_at));
        if (valueEnd > valueStart)
            m_out.append("***");
        m_at = valueEnd;
    }

    // scheme://user:password@host
    bool redactUserPassword()
    {
        size_t authorityStart = m_at + 3;
        size_t authorityEnd = findFirstOf(authorityStart, "/?# \t\r\n\"'<>");
        std::string_view authority = m_text.substr(authorityStart, authorityEnd - authorityStart);
        size_t userInfoEnd = authority.rfind('@');
        if (userInfoEnd == std::string_view::npos)
            return false;
        size_t colon = authority.substr(0, userInfoEnd).find(':');
        if (colon == std::string_view::npos)
            return false;
        m_out.append(m_text.substr(m_at, 3 + colon + 1));
        m_out.append("***");
        m_at = authorityStart + userInfoEnd;
        return true;
    }

    // The offset after the closing quote of the quoted text at start.
    size_t endOfQuoted(size_t start, std::string_view quote) const
    {
        size_t at = start + quote.size();
        while (at < m_text.size()) {
            if (startsWith(at, quote))
                return at + quote.size();
            at += (quote.size() == 1 && m_text[at] == '\\') ? 2 : 1;
        }
        return m_text.size();
    }

    bool startsWith(size_t at, std::string_view prefix) const
    {
        return at <= m_text.size() && m_text.substr(at).starts_with(prefix);
    }

    size_t skip(size_t at, bool (*skipped)(char)) const
    {
        while (at < m_text.size() && skipped(m_text[at]))
            ++at;
        return at;
    }

    size_t findFirstOf(size_t at, std::string_view characters) const
    {
        return std::min(m_text.find_first_of(characters, at), m_text.size());
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::string m_out;
};

} // namespace

void Log::attachConsole(Level minimum)
{
    Sinks::shared().attach(std::make_shared<spdlog::sinks::stderr_sink_mt>(), minimum, true);
}

bool Log::attachFile(const std::string& path, Level minimum)
{
    spdlog::sink_ptr sink;
    try {
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    } catch (const std::exception&) {
        return false;
    }
    Sinks::shared().attach(std::move(sink), minimum, false);
    return true;
}

void Log::detachAll()
{
    Sinks::shared().detachAll();
}

bool Log::isEnabled(Level level)
{
    return static_cast<int>(level) >= lowestEnabledLevel.load(std::memory_order_acquire);
}

std::string Log::redact(std::string_view text)
{
    return Redactor(text).run();
}

std::string Log::safeURL(std::string_view url)
{
    std::string_view beforeQuery = url.substr(0, url.find_first_of("?#"));
    size_t schemeEnd = beforeQuery.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::string(beforeQuery);
    size_t authorityStart = schemeEnd + 3;
    size_t pathStart = std::min(beforeQuery.find('/', authorityStart), beforeQuery.size());
    std::string_view authority = beforeQuery.substr(authorityStart, pathStart - authorityStart);
    size_t userInfoEnd = authority.rfind('@');
    if (userInfoEnd != std::string_view::npos)
        authority.remove_prefix(userInfoEnd + 1);
    std::string safe(beforeQuery.substr(0, authorityStart));
    safe.append(authority).append(beforeQuery.substr(pathStart));
    return safe;
}

std::string Log::describeNumber(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Log::substitute(std::string_view format, const std::string* arguments, size_t count)
{
    std::string message;
    size_t used = 0;
    size_t copied = 0;
    for (size_t at = format.find("{}"); at != std::string_view::npos && used < count; at = format.find("{}", copied)) {
        message.append(format.substr(copied, at - copied));
        message.append(arguments[used++]);
        copied = at + 2;
    }
    message.append(format.substr(copied));
    return message;
}

void Log::emit(Level level, const std::source_location& where, const std::string& message)
{
    spdlog::source_loc location { where.file_name(), static_cast<int>(where.line()), where.function_name() };
    std::string redacted = redact(message);
    Sinks::shared().logger().log(location, spdlogLevel(level), spdlog::string_view_t(redacted));
}
