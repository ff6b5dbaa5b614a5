/*
 * Opens addresses through FFmpeg's avio_open2 and adds retries and distinct error values for HTTP.
 * The HTTP statuses come from FFmpeg's log: an open points a thread-local trap at its own list,
 * the log callback fills it on the same thread, and the list then decides the error or the probe's
 * answer. open() and probe() call install() first, since without the callback no status is seen.
 * In open(), addresses other than HTTP go straight to FFmpeg, with one attempt and its own error.
 */
#include "player/engine/StreamOpener.h"

#include "player/engine/NetworkErrors.h"
#include "player/engine/PlayerLog.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <netdb.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> ffmpegLogEnabled { false };

// The HTTP statuses FFmpeg's HTTP protocol met during one open on this
// thread, in order (redirects first). FFmpeg reports them only through its
// trace log, which the engine's log callback reads.
thread_local std::vector<int>* httpStatusTrap = nullptr;

// FFmpeg logs for a connection under its protocol's name ("http", "https").
bool isHTTPClass(void* object)
{
    if (!object)
        return false;
    // By FFmpeg's logging convention, an object passed to av_log starts with a pointer to its
    // AVClass.
    const AVClass* objectClass = *static_cast<AVClass**>(object);
    if (!objectClass)
        return false;
    const char* name = objectClass->item_name ? objectClass->item_name(object) : objectClass->class_name;
    return name && std::strncmp(name, "http", 4) == 0;
}

// FFmpeg's own lines quote the addresses they open and the requests they
// send; signed addresses carry their tokens in the query, which never
// reaches the log: every "?..." up to the next blank or quote goes.
std::string withoutQueries(std::string line)
{
    size_t query = 0;
    while ((query = line.find('?', query)) != std::string::npos) {
        // "GET /a?t=1 HTTP" becomes "GET /a HTTP". After the erase, the index stands on the blank
        // or quote that ended the query, so the search goes on from there.
        size_t end = line.find_first_of(" '\"\r\n", query);
        line.erase(query, (end == std::string::npos ? line.size() : end) - query);
    }
    return line;
}

void logCallback(void* object, int level, const char* format, va_list arguments)
{
    // Runs before the level filter below, which drops trace lines. The format must match FFmpeg's
    // text exactly; with other wording no status would be collected.
    if (httpStatusTrap && level == AV_LOG_TRACE && std::strcmp(format, "http_code=%d\n") == 0 && isHTTPClass(object)) {
        va_list copy;
        // Reading the status uses up a va_list, and the arguments may still be needed to format
        // the line below.
        va_copy(copy, arguments);
        httpStatusTrap->push_back(va_arg(copy, int));
        va_end(copy);
    }
    if (!ffmpegLogEnabled || level > AV_LOG_DEBUG)
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(object, level, format, arguments, line, sizeof line, &prefix);
    playerLog("%s", withoutQueries(line).c_str());
}

bool isHTTP(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Needs an address with "://", which callers ensure through isHTTP(). The authority
// "name@host:8080" gives "host", and "[x]:80" gives "x", because the colons inside a bracketed
// IPv6 host do not start a port.
std::string hostOf(const std::string& url)
{
    size_t start = url.find("://") + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[')
        return authority.substr(1, authority.find(']') - 1);
    return authority.substr(0, authority.find(':'));
}

// Asks for any address family and keeps only whether there was an answer; the addresses found are
// not used for the connection.
bool resolves(const std::string& host)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0) {
        playerLog("Failed to resolve hostname %s: %s\n", host.c_str(), gai_strerror(result));
        return false;
    }
    freeaddrinfo(found);
    return true;
}

bool isConnectFailure(int error)
{
    return error == AVERROR(ECONNREFUSED) || error == AVERROR(ENETUNREACH) || error == AVERROR(EHOSTUNREACH) || error == AVERROR(ETIMEDOUT);
}

// Statuses without a value of their own keep the fallback: 403 returns the error FFmpeg gave.
int errorOfStatus(int status, int fallback)
{
    switch (status) {
    case 400:
        return AVERROR_HTTP_400_ERROR;
    case 404:
        return AVERROR_HTTP_404_ERROR;
    case 500:
        return AVERROR_HTTP_500_ERROR;
    case 503:
        return AVERROR_HTTP_503_ERROR;
    case 504:
        return AVERROR_HTTP_504_ERROR;
    default:
        return fallback;
    }
}

bool wasRedirected(const std::vector<int>& statuses)
{
    // The last status is left out, as it is the final answer: 302 then 404 counts as redirected, a
    // lone 302 does not.
    for (size_t i = 0; i + 1 < statuses.size(); ++i) {
        if (statuses[i] >= 300 && statuses[i] < 400)
            return true;
    }
    return false;
}

bool interrupted(const AVIOInterruptCB* interrupt)
{
    return interrupt && interrupt->callback && interrupt->callback(interrupt->opaque);
}

// Takes "load_playlist" out of the options (no protocol knows it).
bool takeLoadPlaylist(AVDictionary** options)
{
    if (!options)
        return false;
    AVDictionaryEntry* entry = av_dict_get(*options, "load_playlist", nullptr, 0);
    // Compared before the removal below, which frees the entry and its value.
    bool on = entry && std::strcmp(entry->value, "yes") == 0;
    av_dict_set(options, "load_playlist", nullptr, 0);
    return on;
}

struct Attempt {
    int result { 0 };
    std::vector<int> statuses;
};

// Makes one try. A host that does not resolve and a connection that cannot be made both end as
// AVERROR_SERVICE_UNAVAILABLE, while other errors stay as FFmpeg gave them.
Attempt attemptHTTPOpen(AVIOContext** pb, const std::string& url, int flags, const AVIOInterruptCB* interrupt, AVDictionary** options)
{
    Attempt attempt;
    if (!resolves(hostOf(url))) {
        attempt.result = AVERROR_SERVICE_UNAVAILABLE;
        return attempt;
    }
    AVDictionary* attemptOptions = nullptr;
    // avio_open2 takes the options it uses out of the dictionary, so each try works on a copy and
    // a retry still has the full set.
    if (options)
        av_dict_copy(&attemptOptions, *options, 0);
    httpStatusTrap = &attempt.statuses;
    attempt.result = avio_open2(pb, url.c_str(), flags, interrupt, &attemptOptions);
    // The trap points into this call's Attempt, so it must be cleared before returning, or later
    // log lines would write to a dead list.
    httpStatusTrap = nullptr;
    if (attempt.result >= 0 && options) {
        av_dict_free(options);
        *options = attemptOptions;
        // The caller now owns the leftover options; without this the free below would release them
        // too.
        attemptOptions = nullptr;
    }
    av_dict_free(&attemptOptions);
    if (isConnectFailure(attempt.result))
        attempt.result = AVERROR_SERVICE_UNAVAILABLE;
    return attempt;
}

}

void StreamOpener::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_callback(logCallback);
        avformat_network_init();
    });
}

void StreamOpener::setFFmpegLogEnabled(bool enabled)
{
    ffmpegLogEnabled = enabled;
}

int StreamOpener::openIO(AVFormatContext* context, AVIOContext** pb, const char* url, int flags, AVDictionary** options)
{
    int result = open(pb, url, flags, &context->interrupt_callback, options);
    // The context's opaque must be null or hold an Observer pointer: a cast from void* cannot
    // adjust a pointer to another base. The observer hears only of successful opens.
    if (result >= 0 && context->opaque)
        static_cast<Observer*>(context->opaque)->streamOpenerDidOpen(url);
    return result;
}

int StreamOpener::open(AVIOContext** pb, const std::string& url, int flags, const AVIOInterruptCB* interrupt, AVDictionary** options)
{
    install();
    // Taken out ahead of the HTTP check, so neither path passes the option on to FFmpeg.
    bool loadPlaylist = takeLoadPlaylist(options);
    if (!isHTTP(url))
        return avio_open2(pb, url.c_str(), flags, interrupt, options);

    constexpr int maximumAttempts = 5;
    constexpr auto retryWindow = std::chrono::seconds(20);
    auto firstAttempt = std::chrono::steady_clock::now();
    Attempt attempt;
    for (int number = 1;; ++number) {
        attempt = attemptHTTPOpen(pb, url, flags, interrupt, options);
        if (attempt.result >= 0)
            break;
        // The window is tested only after a failure and does not cut a running try short: with
        // tries of 8 seconds each, the third ends at about 24 seconds and is the last.
        bool lastAttempt = number == maximumAttempts || std::chrono::steady_clock::now() - firstAttempt > retryWindow || interrupted(interrupt);
        if (lastAttempt)
            break;
        int status = attempt.statuses.empty() ? 0 : attempt.statuses.back();
        playerLog("http_open_cnx error %d, http_code %d, retry %d", attempt.result, status, number);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A status replaces FFmpeg's error only for a playlist load that got an answer without a
    // redirect; otherwise the last try's result stands.
    if (attempt.result >= 0 || !loadPlaylist || attempt.statuses.empty() || wasRedirected(attempt.statuses))
        return attempt.result;
    return errorOfStatus(attempt.statuses.back(), attempt.result);
}

StreamOpener::ProbeAnswer StreamOpener::probe(const std::string& url, const AVIOInterruptCB* interrupt, int timeoutSeconds)
{
    install();
    ProbeAnswer answer;
    if (!isHTTP(url) || !resolves(hostOf(url)))
        return answer;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "seekable", "0", 0);
    // FFmpeg takes this timeout in microseconds: 5 seconds become 5000000. The 64-bit cast comes
    // first so that the product does not overflow an int.
    av_dict_set(&options, "rw_timeout", std::to_string(static_cast<int64_t>(timeoutSeconds) * 1'000'000).c_str(), 0);
    std::vector<int> statuses;
    httpStatusTrap = &statuses;
    AVIOContext* connection = nullptr;
    int result = avio_open2(&connection, url.c_str(), AVIO_FLAG_READ, interrupt, &options);
    httpStatusTrap = nullptr;
    av_dict_free(&options);
    if (result >= 0)
        avio_closep(&connection);
    // The result of the open does not matter here: a 404 makes it fail, yet its status was
    // trapped. With no status at all, the default answer goes back.
    if (statuses.empty())
        return answer;
    answer.status = statuses.back();
    answer.redirected = wasRedirected(statuses);
    return answer;
}

const char* StreamOpener::errorName(int error)
{
    switch (error) {
    case AVERROR_SERVICE_UNAVAILABLE:
        return "AVERROR_SERVICE_UNAVAILABLE";
    case AVERROR_HTTP_400_ERROR:
        return "AVERROR_HTTP_400_ERROR";
    case AVERROR_HTTP_404_ERROR:
        return "AVERROR_HTTP_404_ERROR";
    case AVERROR_HTTP_500_ERROR:
        return "AVERROR_HTTP_500_ERROR";
    case AVERROR_HTTP_503_ERROR:
        return "AVERROR_HTTP_503_ERROR";
    case AVERROR_HTTP_504_ERROR:
        return "AVERROR_HTTP_504_ERROR";
    // Every error without a name above shares this general one, FFmpeg's own HTTP errors included.
    default:
        return "COMMON_PREPARE_OPEN_FILE_ERROR";
    }
}

// Accepts the engine's own values and, for 400 and 404, FFmpeg's as well. 0 means that the error
// names no single status, as with AVERROR_SERVICE_UNAVAILABLE.
int StreamOpener::httpStatusOfError(int error)
{
    switch (error) {
    case AVERROR_HTTP_400_ERROR:
    case AVERROR_HTTP_BAD_REQUEST:
        return 400;
    case AVERROR_HTTP_404_ERROR:
    case AVERROR_HTTP_NOT_FOUND:
        return 404;
    case AVERROR_HTTP_500_ERROR:
        return 500;
    case AVERROR_HTTP_503_ERROR:
        return 503;
    case AVERROR_HTTP_504_ERROR:
        return 504;
    default:
        return 0;
    }
}
