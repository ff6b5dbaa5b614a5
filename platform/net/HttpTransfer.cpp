/*
 * Runs one HTTP exchange on the calling thread with libcurl, following redirects itself. run()
 * drives a multi handle in a loop; configure() and setHeaders() set up the easy handle anew for
 * each hop, and libcurl calls back into the transfer with headers and body while the loop
 * performs. The first body bytes decide whether the body goes to memory, a file, data callbacks or
 * nowhere. complete() or fail() then settles m_response, which run() hands out. The handles belong
 * to the thread, so a transfer must be built, run and destroyed on one thread, one at a time.
 */
#include "platform/net/HttpTransfer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a transfer waiting for the network looks whether it was
// cancelled: Operation::cancel() wakes nobody.
constexpr long cancelCheckMilliseconds = 20;

// What a failed download keeps of an error page: enough to read, never a
// whole file.
constexpr size_t maxErrorBodySize = 64 * 1024;

// libcurl passes one complete header line per call, without a terminating null, hence the explicit
// length. Returning any other count than the one received would abort the transfer.
size_t headerCallback(char* data, size_t size, size_t count, void* transfer)
{
    static_cast<HttpTransfer*>(transfer)->receiveHeaderLine(std::string_view(data, size * count));
    return size * count;
}

// Answering 0 for a non-empty chunk makes libcurl stop with CURLE_WRITE_ERROR; complete() then
// reports the saved file error.
size_t writeCallback(char* data, size_t size, size_t count, void* transfer)
{
    return static_cast<HttpTransfer*>(transfer)->receiveBody(data, size * count) ? size * count : 0;
}

// A non-zero result would abort the transfer. Cancelling is left to the loop in run(), so this
// only feeds the stall check.
int transferInfoCallback(void* transfer, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    static_cast<HttpTransfer*>(transfer)->noteTransferred(downloaded, uploaded);
    return 0;
}

HttpError errorForCurlResult(CURLcode result)
{
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return HttpError::CannotConnect;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return HttpError::ConnectionLost;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpError::BadURL;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpError::TooManyRedirects;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return HttpError::SecureConnectionFailed;
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WEIRD_SERVER_REPLY:
        return HttpError::BadResponse;
    case CURLE_WRITE_ERROR:
        return HttpError::WriteFailed;
    default:
        return HttpError::Other;
    }
}

// Other 3xx answers, such as 304, are not followed and count as final.
bool isRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccessStatus(long status)
{
    return status >= 200 && status < 300;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isWebAddress(const URL& url)
{
    return url.isValid() && !url.host().empty()
        && (TextUtil::equalsIgnoringASCIICase(url.scheme(), "http") || TextUtil::equalsIgnoringASCIICase(url.scheme(), "https"));
}

// A missing path, or one that is not a regular file, counts as 0 bytes, which setHeaders() takes
// as nothing to resume.
int64_t fileSize(const std::string& path)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return status.st_size;
}

// DNS answers and TLS sessions, shared by every worker. Connections are not:
// libcurl cannot hand one connection cache to transfers on several threads
// (two workers freed the same connection under load), so each worker's
// multi handle keeps its own.
CURLSH* sharedCurlData()
{
    // One mutex for each kind of shared data, so a DNS lookup does not wait for a TLS session.
    // Both statics are initialised once, even when several workers arrive together.
    static std::mutex locks[CURL_LOCK_DATA_LAST];
    static CURLSH* share = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        CURLSH* created = curl_share_init();
        // The unary plus turns the lambda into a plain function pointer, which a variadic C
        // function needs. That works only while the lambda captures nothing; the static locks need
        // no capture.
        curl_share_setopt(created, CURLSHOPT_LOCKFUNC, +[](CURL*, curl_lock_data data, curl_lock_access, void*) { locks[data].lock(); });
        curl_share_setopt(created, CURLSHOPT_UNLOCKFUNC, +[](CURL*, curl_lock_data data, void*) { locks[data].unlock(); });
        curl_share_setopt(created, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(created, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        return created;
    }();
    return share;
}

// The libcurl handles of one worker thread, reused by its transfers.
struct WorkerHandles {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    WorkerHandles()
    {
        // Must come first: it runs curl_global_init before this thread creates its handles.
        sharedCurlData();
        multi = curl_multi_init();
        easy = curl_easy_init();
    }
    ~WorkerHandles()
    {
        // run() takes the easy handle off the multi handle on every way out of its loop, so the
        // two can be cleaned up separately here.
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }
};

WorkerHandles& workerHandles()
{
    // Keeping the handles for the life of the thread lets a later transfer on this worker reuse
    // open connections.
    thread_local WorkerHandles handles;
    return handles;
}

}

// The request's body must be prepared before this point, because m_sendBody is decided here. The
// shared pointer keeps the request, and the body libcurl reads from, alive during the run.
HttpTransfer::HttpTransfer(HttpRequest& request)
    : m_request(std::static_pointer_cast<HttpRequest>(request.shared_from_this()))
    , m_multi(workerHandles().multi)
    , m_easy(workerHandles().easy)
    , m_url(m_request->url())
    , m_method(m_request->method())
    , m_sendBody(!m_request->m_body.empty())
    , m_isDownload(!m_request->downloadDestination().empty())
    , m_timeout(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(m_request->timeout())))
{
    noteProgress();
}

HttpTransfer::~HttpTransfer()
{
    // The reset comes before the list is freed, since the thread's handle outlives this object and
    // would otherwise keep pointers to the list, the error buffer and this transfer. Live
    // connections survive a reset.
    curl_easy_reset(static_cast<CURL*>(m_easy));
    curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    if (m_file >= 0)
        ::close(m_file);
}

// Each round performs, looks for a finished transfer, then checks for cancelling and stalling, and
// only then waits. A transfer found finished is therefore completed even if a cancel arrived in
// the same round.
HttpResponse HttpTransfer::run()
{
    auto* multi = static_cast<CURLM*>(m_multi);
    auto* easy = static_cast<CURL*>(m_easy);
    if (!configure())
        return std::move(m_response);
    curl_multi_add_handle(multi, easy);
    for (;;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int remaining = 0;
        CURLMsg* message = curl_multi_info_read(multi, &remaining);
        if (message && message->msg == CURLMSG_DONE) {
            // The result is copied first because removing the handle invalidates the message.
            auto result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            if (result == CURLE_OK && isRedirect()) {
                // On false, the failure is already in m_response and the handle is already
                // removed, so leaving the loop is enough.
                if (!beginRedirect())
                    break;
                curl_multi_add_handle(multi, easy);
                continue;
            }
            complete(result);
            break;
        }
        if (m_request->isCancelled()) {
            curl_multi_remove_handle(multi, easy);
            fail(HttpError::Cancelled, "cancelled");
            break;
        }
        // This limits silence, not total duration: with 15 s, a download of several minutes passes
        // as long as bytes keep moving.
        if (std::chrono::steady_clock::now() - m_lastProgress > m_timeout) {
            curl_multi_remove_handle(multi, easy);
            fail(HttpError::Timeout, "no progress for " + std::to_string(m_request->timeout()) + " s");
            break;
        }
        curl_multi_poll(multi, nullptr, 0, pollMilliseconds(), nullptr);
    }
    return std::move(m_response);
}

// Takes the shortest of the cancel check, the time left before a stall and libcurl's own timer.
// With 5 ms left before the stall limit, the wait is min(20, 5) = 5 ms; a libcurl timer of 0 makes
// it 0. A libcurl value of -1 means no timer is set and is skipped.
int HttpTransfer::pollMilliseconds() const
{
    long curlTimeout = -1;
    curl_multi_timeout(static_cast<CURLM*>(m_multi), &curlTimeout);
    // Rounded up, so the last fraction of a millisecond does not become a series of zero waits.
    auto untilStall = std::chrono::ceil<std::chrono::milliseconds>(m_lastProgress + m_timeout - std::chrono::steady_clock::now()).count();
    long timeout = std::min<long>(cancelCheckMilliseconds, std::max<long>(untilStall, 0));
    if (curlTimeout >= 0)
        timeout = std::min(timeout, curlTimeout);
    return static_cast<int>(timeout);
}

// Called for the first address and again for each redirect target, and relies on the easy handle
// having default options then. False means fail() has filled m_response.
bool HttpTransfer::configure()
{
    auto* easy = static_cast<CURL*>(m_easy);
    const auto& request = *m_request;

    // Redirect targets pass through this check too, so a Location with another scheme ends as
    // BadURL.
    if (!isWebAddress(URL(m_url))) {
        fail(HttpError::BadURL, "not an http or https address");
        return false;
    }
    m_response = HttpResponse {};
    m_sink = BodySink::Undecided;
    m_errorBuffer[0] = '\0';

    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(easy, CURLOPT_SHARE, sharedCurlData());
    // Without this, libcurl may use signals for time-outs, which does not work in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are taken one by one in beginRedirect(), so that cookies are stored and chosen
    // again for each address.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout() * 1000));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, transferInfoCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    auto userAgent = request.m_userAgent.empty() ? HttpRequest::defaultUserAgent() : request.m_userAgent;
    if (!userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    if (!request.m_persistentConnection) {
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    }

    // A GET with a body takes the last branch, where CUSTOMREQUEST keeps the verb although
    // POSTFIELDS makes libcurl prepare a POST. A HEAD never sends its body.
    if (m_method == "GET" && !m_sendBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (m_method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (m_method == "POST")
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m_method.c_str());
        const auto& body = request.m_body;
        if (m_sendBody) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // libcurl keeps this pointer without copying, so m_body must not change while the
            // transfer runs.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        } else if (m_method == "POST") {
            // An explicit empty body is needed: with CURLOPT_POST alone, libcurl would ask its
            // read callback for data, which reads standard input by default.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        }
    }
    return setHeaders();
}

// Works on a copy of the request's fields, so what is added for one hop (cookies, Range) does not
// carry over to the next or to a later run.
bool HttpTransfer::setHeaders()
{
    const auto& request = *m_request;
    HttpHeaders headers = request.headers();
    if (!m_sendBody)
        headers.remove("Content-Type");

    URL url(m_url);
    std::vector<HttpCookie> cookies;
    if (request.m_useCookiePersistence)
        cookies = HttpCookieStorage::shared().cookiesForURL(url);
    // The request's own cookies are filtered against the current address, so after a redirect to
    // another host only matching ones go along. They follow the stored ones.
    auto ownCookies = HttpCookieStorage::matching(request.m_cookies, url, Clock::current()->wallTime());
    cookies.insert(cookies.end(), ownCookies.begin(), ownCookies.end());
    if (!cookies.empty()) {
        // A Cookie field set by the caller is kept in front: "a=1" and a matching cookie b=2 give
        // "a=1; b=2".
        auto given = headers.value("Cookie");
        auto header = HttpCookieStorage::cookieHeader(cookies);
        headers.set("Cookie", given.empty() ? header : given + "; " + header);
    }

    if (m_isDownload && request.m_allowResume) {
        // With 1000 bytes already on disk, the field becomes "bytes=1000-". The offset is kept for
        // routeBody(), which learns whether the server honoured it.
        m_resumeOffset = fileSize(request.temporaryDownloadPath());
        if (m_resumeOffset > 0)
            headers.set("Range", "bytes=" + std::to_string(m_resumeOffset) + "-");
    }
    // The answer to a body is never worth a round trip of "100 Continue".
    headers.set("Expect", "");

    // Frees the previous hop's list; beginRedirect() has reset the handle by now, so libcurl no
    // longer refers to it.
    curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // A line break would start another header line, and a colon would move the end of the
        // name. The list built so far goes to m_headerList first, so the destructor frees it.
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
            m_headerList = list;
            fail(HttpError::InvalidRequest, "a header field holds a line break or a colon in its name");
            return false;
        }
        // "Name;" is libcurl's way to send a field with an empty value, "Name:" to drop one.
        auto line = value.empty() ? name + (name == "Expect" ? ":" : ";") : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    m_headerList = list;
    // libcurl does not copy the list, so m_headerList has to live until the handle is reset.
    curl_easy_setopt(static_cast<CURL*>(m_easy), CURLOPT_HTTPHEADER, list);
    return true;
}

// The status of the latest answer received, or 0 while there is none.
long HttpTransfer::responseCode() const
{
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Clearing at each status line means that, when the body begins, m_response.headers holds only the
// fields of the answer it belongs to. The blank line ends one block of headers.
void HttpTransfer::receiveHeaderLine(std::string_view line)
{
    noteProgress();
    // A status line starts the headers of a new answer: an interim
    // "100 Continue" or the next hop of a redirect.
    if (line.starts_with("HTTP/")) {
        m_response.headers.clear();
        return;
    }
    if (line == "\r\n" || line == "\n") {
        announceResponseHead();
        return;
    }
    m_response.headers.addLine(line);
}

void HttpTransfer::announceResponseHead()
{
    auto request = m_request;
    if (!request->m_wantsResponse)
        return;
    long status = responseCode();
    // The same condition as isRedirect(): a 302 without Location is announced here, and run()
    // completes it as the final answer.
    bool followed = request->m_followRedirects && isRedirectStatus(status) && m_response.headers.contains("Location");
    if (status < 200 || followed)
        return;
    HttpResponse head;
    head.status = status;
    head.headers = m_response.headers;
    char* effective = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_EFFECTIVE_URL, &effective);
    head.url = effective ? effective : m_url;
    // The posted function owns the request and a copy of the head, because the transfer may be
    // gone when the main loop gets to it.
    RunLoop::main().post([request, head = std::move(head)] { request->deliverResponseHead(head); });
}

// libcurl also calls this when nothing has moved. Only changed counters count as progress;
// otherwise the stall limit would never be reached.
void HttpTransfer::noteTransferred(int64_t downloaded, int64_t uploaded)
{
    if (downloaded == m_lastDownloaded && uploaded == m_lastUploaded)
        return;
    m_lastDownloaded = downloaded;
    m_lastUploaded = uploaded;
    noteProgress();
}

// Runs once per answer, when the headers are complete: on the first body bytes, or from
// finishDownload() when there were none.
void HttpTransfer::routeBody()
{
    auto status = responseCode();
    const auto& request = *m_request;
    if (request.m_followRedirects && isRedirectStatus(status) && m_response.headers.contains("Location")) {
        m_sink = BodySink::Discard;
        return;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Stays -1 when the server gave no length.
    m_expected = length;
    if (!m_isDownload || !isSuccessStatus(status)) {
        // The error page of a download goes to memory even when a data callback is set, so it
        // never reaches the file or that callback.
        m_sink = (request.m_wantsData && !m_isDownload) ? BodySink::Chunks : BodySink::Memory;
        return;
    }

    // Only a 206 continues the partial file. A 200 carries the whole content, so the offset drops
    // to 0 and the file is truncated; appending would duplicate its start.
    bool resuming = status == 206 && m_resumeOffset > 0;
    if (!resuming)
        m_resumeOffset = 0;
    auto path = request.temporaryDownloadPath();
    std::error_code ignored;
    // An error here needs no handling, as opening the file then fails and gives the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    m_file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (resuming ? O_APPEND : O_TRUNC), 0644);
    // The failure is only recorded here; writeToFile() or finishDownload() acts on it.
    if (m_file < 0) {
        m_writeFailed = true;
        m_writeError = std::strerror(errno);
    }
    m_sink = BodySink::File;
    m_received = m_resumeOffset;
    // For a 206 the length covers only the rest: with 1000 bytes on disk and a length of 500,
    // progress starts at 1000 of 1500.
    if (length >= 0)
        m_expected = m_resumeOffset + length;
}

// Returns false only when the file cannot be written, which ends the transfer. Discarded bytes are
// still accepted, so that the exchange can finish normally.
bool HttpTransfer::receiveBody(const char* data, size_t size)
{
    noteProgress();
    if (m_sink == BodySink::Undecided)
        routeBody();
    const auto& request = m_request;

    switch (m_sink) {
    case BodySink::Undecided:
    case BodySink::Discard:
        return true;
    case BodySink::Memory:
        // A chunk that would pass the limit is dropped whole: with 60 KiB kept, 16 KiB more is
        // left out. True is returned so the outcome stays the HTTP status, not a write failure.
        if (m_isDownload && m_response.body.size() + size > maxErrorBodySize)
            return true;
        m_response.body.insert(m_response.body.end(), data, data + size);
        break;
    case BodySink::Chunks:
        break;
    case BodySink::File:
        if (!writeToFile(data, size))
            return false;
        break;
    }

    // The bytes of an error page are neither download data nor progress, so no callback is posted
    // for them.
    if (m_sink == BodySink::Memory && m_isDownload)
        return true;
    m_received += static_cast<int64_t>(size);
    if (request->m_wantsData) {
        // The chunk is copied because libcurl's buffer is valid only during this call.
        RunLoop::main().post([request, chunk = Bytes(data, data + size)] { request->deliverData(chunk); });
    }
    if (request->m_wantsProgress)
        request->postProgress(m_received, m_expected);
    return true;
}

// write() may take fewer bytes than asked, so the loop goes on with the rest, and it repeats a
// call interrupted by a signal.
bool HttpTransfer::writeToFile(const char* data, size_t size)
{
    if (m_writeFailed)
        return false;
    while (size > 0) {
        auto written = ::write(m_file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_writeFailed = true;
            // A result of 0 sets no errno, so it is reported as a full disk.
            m_writeError = std::strerror(written < 0 ? errno : ENOSPC);
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool HttpTransfer::isRedirect() const
{
    return m_request->m_followRedirects && isRedirectStatus(responseCode()) && m_response.headers.contains("Location");
}

// Prepares the next hop after the easy handle has left the multi handle. False means the run is
// over and m_response holds the failure.
bool HttpTransfer::beginRedirect()
{
    // Must come before m_url changes, because the cookies belong to the address that sent them.
    storeCookies();
    char* target = nullptr;
    // libcurl gives the absolute address here, with a relative Location already resolved, even
    // though it does not follow redirects itself.
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_REDIRECT_URL, &target);
    if (!target) {
        fail(HttpError::BadResponse, "redirect without a usable Location");
        return false;
    }
    // With a limit of 5, the sixth redirect fails; with 0, the first one does.
    if (++m_redirects > m_request->m_maxRedirects) {
        fail(HttpError::TooManyRedirects, "more than " + std::to_string(m_request->m_maxRedirects) + " redirects");
        return false;
    }
    auto status = responseCode();
    // 303 always, and 301 and 302 after a POST, continue as a GET without
    // the body, as browsers and the platform's client do.
    if ((status == 303 && m_method != "HEAD") || ((status == 301 || status == 302) && m_method == "POST")) {
        // A 307 or 308 does not get here and repeats the method with its body. Once m_sendBody is
        // off, setHeaders() drops Content-Type too.
        m_method = "GET";
        m_sendBody = false;
    }
    // The copy has to precede the reset, since the target string belongs to the easy handle.
    m_url = target;
    curl_easy_reset(static_cast<CURL*>(m_easy));
    return configure();
}

void HttpTransfer::storeCookies()
{
    if (m_request->m_useCookiePersistence)
        HttpCookieStorage::shared().setCookiesFromHeaders(m_response.headers, URL(m_url));
}

// Settles the outcome once libcurl is done with the last hop. The address is stored first, so that
// fail() keeps it.
void HttpTransfer::complete(int curlResult)
{
    storeCookies();
    char* effective = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_EFFECTIVE_URL, &effective);
    m_response.url = effective ? effective : m_url;

    auto result = static_cast<CURLcode>(curlResult);
    if (result != CURLE_OK) {
        // libcurl knows only that the callback refused data; the saved system error says why.
        if (m_writeFailed)
            fail(HttpError::WriteFailed, m_writeError);
        else
            fail(errorForCurlResult(result), m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(result));
        return;
    }

    auto status = responseCode();
    m_response.status = status;
    if (!m_isDownload)
        return;
    if (!isSuccessStatus(status)) {
        // Set directly rather than through fail(): no file was opened for this answer, and its
        // status and body stay readable.
        m_response.error = HttpError::HttpStatus;
        m_response.errorMessage = "the server answered " + std::to_string(status);
        // The partial file does not fit what the server holds; start afresh.
        if (status == 416)
            ::unlink(m_request->temporaryDownloadPath().c_str());
        return;
    }
    // fail() sets the status back to 0, so a file that could not be stored does not look like a
    // 2xx answer.
    if (!finishDownload())
        fail(HttpError::WriteFailed, m_writeError);
}

// Moves the file to its destination only after it is closed without error, so the destination
// never shows a download still in progress.
bool HttpTransfer::finishDownload()
{
    // A 2xx answer without a body still makes an (empty) file.
    if (m_sink == BodySink::Undecided)
        routeBody();
    if (m_writeFailed)
        return false;
    int file = m_file;
    // Given up before closing, so neither closeFile() nor the destructor closes the same
    // descriptor again.
    m_file = -1;
    // close() can be the first call to report a delayed write error, so its result counts.
    if (::close(file) != 0) {
        m_writeFailed = true;
        m_writeError = std::strerror(errno);
        return false;
    }
    const auto& destination = m_request->downloadDestination();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(destination).parent_path(), error);
    // Replaces an existing file at the destination. The call also overwrites any error left by
    // creating the directory, so only the move decides.
    std::filesystem::rename(m_request->temporaryDownloadPath(), destination, error);
    if (error) {
        m_writeFailed = true;
        m_writeError = error.message();
        return false;
    }
    return true;
}

// Headers and body received so far stay in m_response; only status, error and message are
// replaced, and the address if it is still empty.
void HttpTransfer::fail(HttpError error, std::string message)
{
    closeFile();
    m_response.status = error == HttpError::HttpStatus ? m_response.status : 0;
    m_response.error = error;
    m_response.errorMessage = std::move(message);
    if (m_response.url.empty())
        m_response.url = m_url;
}

void HttpTransfer::closeFile()
{
    // Without an open file nothing is deleted, so a run that fails before its body arrives leaves
    // an earlier partial file alone.
    if (m_file < 0)
        return;
    ::close(m_file);
    m_file = -1;
    // With resuming allowed, the partial file stays, and its size becomes the next run's offset.
    if (!m_request->m_allowResume)
        ::unlink(m_request->temporaryDownloadPath().c_str());
}
