#pragma once

#include "platform/foundation/Operation.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpCookie.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpResponse.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OperationQueue;

// One HTTP exchange, an Operation that runs once on an OperationQueue: the
// client's shared queue (start()) or any other.
//
// Configure it before it joins a queue. Its callbacks run on the main run
// loop in this order: started, then data and progress while bytes arrive,
// then exactly one of finished or failed. cancel() (the Operation's, also
// through the queue's cancelAllOperations and cancelOperationsWithOwner)
// ends it without any further callback, even when the outcome is already on
// its way to the main loop; cancelWithReport() ends it with one failed
// callback whose error is Cancelled. Transport failures (status 0) and,
// for downloads, answers outside 2xx are failures; any other complete
// answer is finished, whatever its status.
//
// The body is, in this order of precedence: multipart form data when there
// are file parts (or form fields with setMultipartForm), URL-encoded form
// fields, or the raw body. A download (setDownloadDestination) streams a
// 2xx answer into a temporary file and moves it into place when complete.
class HttpRequest : public Operation {
public:
    using Callback = std::function<void(HttpRequest&)>;
    using DataCallback = std::function<void(HttpRequest&, const Bytes& chunk)>;
    // `expected` is -1 while the length is unknown. A resumed download
    // counts the bytes it already had.
    using ProgressCallback = std::function<void(HttpRequest&, int64_t received, int64_t expected)>;
    // The final answer's status, address (after redirects) and headers,
    // before any of its body; the body of `head` is empty.
    using ResponseCallback = std::function<void(HttpRequest&, const HttpResponse& head)>;

    static constexpr double defaultTimeout = 15;
    static constexpr int sharedQueueWidth = 4;

    static std::shared_ptr<HttpRequest> create(std::string url);

    // The client's shared queue, four requests wide until someone changes it.
    static OperationQueue& sharedQueue();
    // The User-Agent of every request that sets none of its own.
    static void setDefaultUserAgent(std::string userAgent);
    static std::string defaultUserAgent();

    const std::string& url() const { return m_url; }
    // Sent exactly as given, case included; "GET" unless set.
    void setMethod(std::string method) { m_method = std::move(method); }
    const std::string& method() const { return m_method; }
    // Replaces a field of the same name.
    void setHeader(std::string name, std::string value) { m_headers.set(std::move(name), std::move(value)); }
    const HttpHeaders& headers() const { return m_headers; }
    void setUserAgent(std::string userAgent) { m_userAgent = std::move(userAgent); }
    // Seconds without any progress (connecting, sending or receiving) after
    // which the run fails with Timeout.
    void setTimeout(double seconds);
    double timeout() const { return m_timeout; }
    void setFollowRedirects(bool follow) { m_followRedirects = follow; }
    void setMaxRedirects(int count);
    // Off: the connection is closed after this exchange and none is reused.
    void setPersistentConnection(bool persistent) { m_persistentConnection = persistent; }
    // Sends the shared cookie store's cookies for the address and stores the
    // cookies of the answer there.
    void setUseCookiePersistence(bool use) { m_useCookiePersistence = use; }
    // Cookies sent with this request only; like every cookie, each goes only
    // to an address its domain and path match.
    void setCookies(std::vector<HttpCookie> cookies) { m_cookies = std::move(cookies); }

    void setBody(Bytes body) { m_body = std::move(body); }
    void setBody(std::string_view text) { m_body.assign(text.begin(), text.end()); }
    void appendBody(std::string_view data) { m_body.insert(m_body.end(), data.begin(), data.end()); }
    void addFormField(std::string name, std::string value);
    // The file is read when the request runs; an unreadable file fails it
    // with FileNotReadable.
    void addFile(std::string name, std::string path, std::string contentType = {});
    void addFileData(std::string name, std::string fileName, Bytes data, std::string contentType = {});
    void setMultipartForm(bool multipart) { m_multipartForm = multipart; }

    void setDownloadDestination(std::string path) { m_downloadDestination = std::move(path); }
    const std::string& downloadDestination() const { return m_downloadDestination; }
    // Where the bytes go until the download completes; the destination
    // followed by ".download" unless set.
    void setTemporaryDownloadPath(std::string path) { m_temporaryDownloadPath = std::move(path); }
    std::string temporaryDownloadPath() const;
    // Keeps the temporary file of a failed or cancelled download and asks for
    // the rest with a Range header next time.
    void setAllowResume(bool allow) { m_allowResume = allow; }

    void setOnStarted(Callback callback);
    // With a data callback the body is not kept in the response.
    void setOnData(DataCallback callback);
    void setOnProgress(ProgressCallback callback);
    // Called once the headers of the answer that is not followed further
    // (no interim answer, no redirect being followed) are in: a caller can
    // refuse the answer (cancel) without waiting for its body.
    void setOnResponse(ResponseCallback callback);
    void setOnFinished(Callback callback) { m_onFinished = std::move(callback); }
    void setOnFailed(Callback callback) { m_onFailed = std::move(callback); }
    // Main thread.
    void clearCallbacks();

    // Adds the request to the shared queue.
    void start();
    // Runs the exchange on the calling thread, which must not be the main
    // thread, and answers its outcome without any callback. The body is
    // prepared as for a queued run, once, so a caller may run it again (a
    // retry after a time-out) with the same body.
    HttpResponse runSynchronously();
    // Main thread.
    void cancelWithReport();

    // The outcome, valid from the finished or failed callback on (main thread).
    const HttpResponse& response() const { return m_response; }
    long statusCode() const { return m_response.status; }
    std::string responseText() const { return m_response.text(); }

    void main() override;

private:
    friend class HttpTransfer;

    explicit HttpRequest(std::string url);

    std::shared_ptr<HttpRequest> self() { return std::static_pointer_cast<HttpRequest>(shared_from_this()); }
    // Turns fields, files or the raw body into m_body, once; false with the
    // failure set when a file cannot be read.
    bool prepareBody(HttpResponse& failure);

    // On the main loop, posted by the worker running the request or by
    // cancelWithReport.
    void deliverStarted();
    void deliverData(const Bytes& chunk);
    void deliverProgress();
    void deliverResponseHead(const HttpResponse& head);
    void deliverOutcome(HttpResponse response);
    void deliverCancelReport();
    void postOutcome(HttpResponse response);
    void postProgress(int64_t received, int64_t expected);
    void invoke(const Callback& callback);

    struct FilePart {
        std::string name;
        std::string path;
        std::string fileName;
        std::string contentType;
        std::optional<Bytes> data;
    };

    const std::string m_url;
    std::string m_method = "GET";
    HttpHeaders m_headers;
    std::string m_userAgent;
    double m_timeout = defaultTimeout;
    bool m_followRedirects = true;
    int m_maxRedirects = 5;
    bool m_persistentConnection = true;
    bool m_useCookiePersistence = false;
    std::vector<HttpCookie> m_cookies;
    Bytes m_body;
    std::vector<std::pair<std::string, std::string>> m_formFields;
    std::vector<FilePart> m_fileParts;
    bool m_multipartForm = false;
    std::string m_downloadDestination;
    std::string m_temporaryDownloadPath;
    bool m_allowResume = false;
    bool m_bodyPrepared = false;

    Callback m_onStarted;
    DataCallback m_onData;
    ProgressCallback m_onProgress;
    ResponseCallback m_onResponse;
    Callback m_onFinished;
    Callback m_onFailed;
    // Which callbacks the worker feeds; set with them, and left alone by
    // clearCallbacks() so that the worker never reads what the main thread
    // changes.
    bool m_wantsStarted = false;
    bool m_wantsData = false;
    bool m_wantsProgress = false;
    bool m_wantsResponse = false;

    // Main thread only: set once the finished or failed callback is due.
    bool m_reported = false;
    std::atomic<bool> m_progressPending { false };
    std::atomic<int64_t> m_progressReceived { 0 };
    std::atomic<int64_t> m_progressExpected { -1 };

    HttpResponse m_response;
};
