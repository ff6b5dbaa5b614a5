/*
 * Runs one HTTP request, either queued through start() or on the caller's thread through
 * runSynchronously(). Both build the body first and then hand the request to HttpTransfer. On the
 * queued path main() posts the start and the outcome to the main run loop, where the deliver
 * methods check for cancellation and call the callbacks. m_reported lets only one final report
 * through, be it the outcome or the cancel report. Posted blocks hold a reference to the request,
 * so it lives until they have run.
 */
#include "platform/net/HttpRequest.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/MultipartFormData.h"

#include <filesystem>
#include <mutex>

namespace {

// Guards the default user agent, which any thread may read or replace; the getter therefore
// returns a copy made under the lock.
std::mutex g_userAgentLock;
std::string g_defaultUserAgent;

}

std::shared_ptr<HttpRequest> HttpRequest::create(std::string url)
{
    // start() calls shared_from_this(), which works only for an object already owned by a
    // shared_ptr.
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

HttpRequest::HttpRequest(std::string url)
    : m_url(std::move(url))
{
}

OperationQueue& HttpRequest::sharedQueue()
{
    static OperationQueue* queue = [] {
        // Never destroyed: requests may still finish while the program exits.
        auto* shared = new OperationQueue;
        // Set inside the initializer, which runs once even with several threads calling, so that
        // no caller sees the queue without its limit.
        shared->setMaxConcurrentOperationCount(sharedQueueWidth);
        return shared;
    }();
    return *queue;
}

void HttpRequest::setDefaultUserAgent(std::string userAgent)
{
    std::lock_guard lock(g_userAgentLock);
    g_defaultUserAgent = std::move(userAgent);
}

std::string HttpRequest::defaultUserAgent()
{
    std::lock_guard lock(g_userAgentLock);
    return g_defaultUserAgent;
}

void HttpRequest::setTimeout(double seconds)
{
    // Zero, a negative number or NaN leaves the earlier timeout in place.
    if (seconds > 0)
        m_timeout = seconds;
}

void HttpRequest::setMaxRedirects(int count)
{
    // Zero is accepted here, unlike in setTimeout(); a negative count leaves the earlier limit.
    if (count >= 0)
        m_maxRedirects = count;
}

void HttpRequest::addFormField(std::string name, std::string value)
{
    m_formFields.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::addFile(std::string name, std::string path, std::string contentType)
{
    // Only the last part of the path is sent as the file name: "/tmp/photo.jpg" gives "photo.jpg".
    // The file itself is read in prepareBody(), so it must still be there when the request runs.
    auto fileName = std::filesystem::path(path).filename().string();
    m_fileParts.push_back({ std::move(name), std::move(path), std::move(fileName), std::move(contentType), std::nullopt });
}

void HttpRequest::addFileData(std::string name, std::string fileName, Bytes data, std::string contentType)
{
    m_fileParts.push_back({ std::move(name), {}, std::move(fileName), std::move(contentType), std::move(data) });
}

std::string HttpRequest::temporaryDownloadPath() const
{
    // A path set explicitly wins. Otherwise a destination "/tmp/a.zip" gives
    // "/tmp/a.zip.download", and without a destination the result is empty.
    if (!m_temporaryDownloadPath.empty() || m_downloadDestination.empty())
        return m_temporaryDownloadPath;
    return m_downloadDestination + ".download";
}

void HttpRequest::setOnStarted(Callback callback)
{
    // main() looks at this flag instead of the callback to decide whether a report is worth
    // posting. deliverStarted() still goes through invoke(), which checks the callback itself.
    m_wantsStarted = static_cast<bool>(callback);
    m_onStarted = std::move(callback);
}

void HttpRequest::setOnData(DataCallback callback)
{
    m_wantsData = static_cast<bool>(callback);
    m_onData = std::move(callback);
}

void HttpRequest::setOnProgress(ProgressCallback callback)
{
    m_wantsProgress = static_cast<bool>(callback);
    m_onProgress = std::move(callback);
}

void HttpRequest::setOnResponse(ResponseCallback callback)
{
    m_wantsResponse = static_cast<bool>(callback);
    m_onResponse = std::move(callback);
}

void HttpRequest::clearCallbacks()
{
    // The m_wants flags stay as they are, so reports may still be posted; the deliver methods then
    // find no callback and do nothing.
    m_onStarted = nullptr;
    m_onData = nullptr;
    m_onProgress = nullptr;
    m_onResponse = nullptr;
    m_onFinished = nullptr;
    m_onFailed = nullptr;
}

void HttpRequest::start()
{
    sharedQueue().addOperation(shared_from_this());
}

void HttpRequest::cancelWithReport()
{
    if (m_reported)
        return;
    // Cancelling comes first, so that an outcome already waiting in the run loop is discarded by
    // deliverOutcome(). The report is posted rather than called, so the failure callback does not
    // run inside this method. After two calls the second report finds m_reported set.
    cancel();
    RunLoop::main().post([self = self()] { self->deliverCancelReport(); });
}

void HttpRequest::main()
{
    HttpResponse failure;
    if (!prepareBody(failure)) {
        failure.url = m_url;
        postOutcome(std::move(failure));
        return;
    }
    // Posted before the transfer begins, so that it is queued ahead of the outcome. A request
    // whose body cannot be prepared reports failure without a start.
    if (m_wantsStarted)
        RunLoop::main().post([self = self()] { self->deliverStarted(); });
    auto response = HttpTransfer(*this).run();
    // A cancelled request tells nothing (cancelWithReport posts its own).
    if (!isCancelled())
        postOutcome(std::move(response));
}

// The response goes to the caller alone: this method neither stores it in m_response nor posts an
// outcome.
HttpResponse HttpRequest::runSynchronously()
{
    HttpResponse failure;
    if (!prepareBody(failure)) {
        failure.url = m_url;
        return failure;
    }
    return HttpTransfer(*this).run();
}

bool HttpRequest::prepareBody(HttpResponse& failure)
{
    // The body is built once. File data is handed over by move below, so a second build would find
    // the parts emptied.
    if (m_bodyPrepared)
        return true;
    // A file forces the multipart form; without files it is used only when asked for and when
    // there are fields.
    if (!m_fileParts.empty() || (m_multipartForm && !m_formFields.empty())) {
        MultipartFormData form;
        for (auto& [name, value] : m_formFields)
            form.addField(name, value);
        for (auto& part : m_fileParts) {
            // Parts from addFileData() already have their bytes; those from addFile() are read
            // only now.
            if (!part.data)
                part.data = FileSystem::readFile(part.path);
            if (!part.data) {
                failure.error = HttpError::FileNotReadable;
                failure.errorMessage = "cannot read the file of form part \"" + part.name + "\"";
                return false;
            }
            form.addFile(part.name, part.fileName, std::move(*part.data), part.contentType);
        }
        m_body = form.encode();
        // Must come from the same form object as the body, because the multipart type names the
        // boundary between the parts.
        m_headers.set("Content-Type", form.contentType());
        m_bodyPrepared = true;
        return true;
    }
    // Fields a=1 and b=2 become "a=1&b=2". Without fields, the body and Content-Type set earlier
    // stay untouched.
    if (!m_formFields.empty()) {
        std::string encoded;
        for (const auto& [name, value] : m_formFields) {
            if (!encoded.empty())
                encoded += '&';
            encoded += URLEncoding::encodeFormComponent(name) + "=" + URLEncoding::encodeFormComponent(value);
        }
        m_body.assign(encoded.begin(), encoded.end());
        m_headers.set("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    }
    m_bodyPrepared = true;
    return true;
}

void HttpRequest::postOutcome(HttpResponse response)
{
    RunLoop::main().post([self = self(), response = std::move(response)]() mutable { self->deliverOutcome(std::move(response)); });
}

void HttpRequest::postProgress(int64_t received, int64_t expected)
{
    // Stored before the pending flag is tested, so that a report already waiting picks them up. If
    // 10, 20 and 30 bytes are noted before the main loop runs, one call reports 30.
    m_progressReceived = received;
    m_progressExpected = expected;
    // Progress is a level, not a series: one pending report carries the
    // latest figures, however many chunks arrived meanwhile.
    if (m_progressPending.exchange(true))
        return;
    RunLoop::main().post([self = self()] { self->deliverProgress(); });
}

void HttpRequest::deliverStarted()
{
    if (!isCancelled())
        invoke(m_onStarted);
}

// Calls back directly on the thread it is called from, without posting. `chunk` is only a
// reference, so a callback that needs the bytes later must copy them.
void HttpRequest::deliverData(const Bytes& chunk)
{
    if (isCancelled() || !m_onData)
        return;
    auto keepAlive = self();
    auto callback = m_onData;
    callback(*this, chunk);
}

void HttpRequest::deliverProgress()
{
    // Cleared before the figures are read: progress arriving from here on posts a new report.
    // Clearing it after the callback could lose the last figures.
    m_progressPending = false;
    if (isCancelled() || !m_onProgress)
        return;
    auto keepAlive = self();
    auto callback = m_onProgress;
    callback(*this, m_progressReceived, m_progressExpected);
}

void HttpRequest::deliverResponseHead(const HttpResponse& head)
{
    if (isCancelled() || !m_onResponse)
        return;
    auto keepAlive = self();
    auto callback = m_onResponse;
    callback(*this, head);
}

void HttpRequest::deliverOutcome(HttpResponse response)
{
    // After a plain cancel() the outcome is dropped without any callback; only cancelWithReport()
    // tells of the end.
    if (isCancelled() || m_reported)
        return;
    // Set before the callback runs, so that cancelWithReport() called from inside it returns at
    // once. The response is stored first as well, for the callback to read.
    m_reported = true;
    m_response = std::move(response);
    invoke(m_response.succeeded() ? m_onFinished : m_onFailed);
}

void HttpRequest::deliverCancelReport()
{
    // Does not test isCancelled(), which the other deliver methods do, because this report exists
    // for a cancelled request. An outcome delivered earlier still wins.
    if (m_reported)
        return;
    m_reported = true;
    m_response = HttpResponse {};
    m_response.url = m_url;
    m_response.error = HttpError::Cancelled;
    m_response.errorMessage = "cancelled";
    invoke(m_onFailed);
}

void HttpRequest::invoke(const Callback& callback)
{
    if (!callback)
        return;
    // The callback may drop the last reference to this request or replace
    // its own callbacks; both stay valid until it returns.
    auto keepAlive = self();
    auto call = callback;
    call(*this);
}
