/*
 * Fetches one picture over HTTP, collects its bytes and has them decoded before the delegate gets
 * the picture. The factory calls start() on the main thread, which queues a request whose
 * callbacks lead to the connection methods. A finished transfer goes to the decoder and comes back
 * through imageDecoder_didFinishDecodingImage_userInfo(); refusals and errors end in failWith(). A
 * set m_connection means the transfer is under way, and endConnection() clears it, so late calls
 * can be told and ignored. Low-priority requests may first wait in a list until scrolling stops.
 */
#include "foundation/imageloader/KVWebImageDownloader.h"

#include "foundation/imageloader/ImageScaledForAddress.h"
#include "foundation/imageloader/KVWebImageDecoder.h"
#include "foundation/imageloader/KVWebImageRequestInfo.h"
#include "foundation/imageloader/NSData+GIF.h"
#include "foundation/imageloader/UIImage+GIF.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

// Picture transfers do not wait behind the request layer's queue (which it
// narrows to one request while the device id is being fetched). Each running
// transfer holds a worker thread and a connection, hence a bound, as wide as
// a browser's.
constexpr int kParallelTransfers = 8;

OperationQueue& pictureQueue()
{
    // Never destroyed: transfers may still end while the program exits.
    static auto* queue = [] {
        auto* shared = new OperationQueue;
        shared->setMaxConcurrentOperationCount(kParallelTransfers);
        return shared;
    }();
    return *queue;
}

// Declared early because the observer set up in heldTransfers() calls it, and it calls
// heldTransfers() in turn.
void releaseHeldTransfers();

// Low-priority transfers held back while a finger tracks a scroll view, as
// the phone's run loop holds them while the user scrolls, and the observer
// that lets them go. Main thread.
struct HeldTransfers {
    NotificationObserver trackingObserver;
    // Weak, so a download cancelled or dropped while held is not sent later.
    std::vector<std::weak_ptr<HttpRequest>> requests;
};

HeldTransfers& heldTransfers()
{
    static auto* held = [] {
        auto* made = new HeldTransfers;
        made->trackingObserver = NSNotificationCenter::defaultCenter().addObserver(
            UIScrollView::trackingDidChangeNotification, nullptr, [](const NSNotification&) {
                // With two scroll views tracked, lifting the finger from one is not enough: the
                // requests go when none is tracked.
                if (!UIScrollView::isAnyScrollViewTracking())
                    releaseHeldTransfers();
            });
        return made;
    }();
    return *held;
}

void releaseHeldTransfers()
{
    // The list is emptied before the loop, so a request is queued once and the loop does not walk
    // a list that may change.
    auto held = std::exchange(heldTransfers().requests, {});
    for (const auto& weakRequest : held) {
        if (auto request = weakRequest.lock())
            pictureQueue().addOperation(request);
    }
}

void enqueueTransfer(const std::shared_ptr<HttpRequest>& request, bool lowPriority)
{
    // Fetched even for normal requests; the first call also registers the observer, so nothing can
    // be held before it listens.
    HeldTransfers& held = heldTransfers();
    if (lowPriority && UIScrollView::isAnyScrollViewTracking()) {
        held.requests.push_back(request);
        return;
    }
    pictureQueue().addOperation(request);
}

// Guards the text, which may be set on one thread while a download starts on another.
std::mutex g_userAgentLock;
std::string g_userAgent;

std::string connectionUserAgent()
{
    std::lock_guard lock(g_userAgentLock);
    return g_userAgent;
}

// The scheme's case does not matter: "HTTPS" passes, "file" does not.
bool isHTTPAddress(const URL& url)
{
    return url.isValid() && (TextUtil::equalsIgnoringASCIICase(url.scheme(), "http") || TextUtil::equalsIgnoringASCIICase(url.scheme(), "https"));
}

// GIF bytes keep all their frames; others become a plain picture. Runs on the decoding queue, so
// it must use only what it is given.
std::shared_ptr<UIImage> pictureFromBytes(const std::string& address, const Bytes& data)
{
    if (isDataForGIF(data))
        return imageScaledForAddress(address, kv_ImageWithData(data));
    return imageScaledForAddress(address, data);
}

// Sent along with the decoding of an unfinished picture; the decoder hands it back, which tells
// that answer from the one for the whole picture.
const Value& partialMark()
{
    static const Value mark = Value::dictionary({ { "type", "partial" } });
    return mark;
}

}

std::shared_ptr<KVWebImageDownloader> KVWebImageDownloader::downloaderWithURL_delegate(std::string url, std::weak_ptr<KVWebImageDownloaderDelegate> delegate)
{
    // Without userInfo no option is set, so a redirected answer will be refused.
    return downloaderWithURL_delegate_userInfo(std::move(url), std::move(delegate), nullptr);
}

std::shared_ptr<KVWebImageDownloader> KVWebImageDownloader::downloaderWithURL_delegate_userInfo(std::string url,
    std::weak_ptr<KVWebImageDownloaderDelegate> delegate, std::shared_ptr<KVWebImageRequestInfo> userInfo)
{
    return downloaderWithURL_delegate_userInfo_lowPriority(std::move(url), std::move(delegate), std::move(userInfo), false);
}

std::shared_ptr<KVWebImageDownloader> KVWebImageDownloader::downloaderWithURL_delegate_userInfo_lowPriority(std::string url,
    std::weak_ptr<KVWebImageDownloaderDelegate> delegate, std::shared_ptr<KVWebImageRequestInfo> userInfo, bool lowPriority)
{
    auto downloader = std::make_shared<KVWebImageDownloader>(std::move(url), std::move(delegate), std::move(userInfo), lowPriority);
    // Started here and not in the constructor, because start() needs a shared_ptr to the object.
    // Capturing by reference is fine as the call waits for the block.
    RunLoop::main().runOnMainAndWait([&] { downloader->start(); });
    return downloader;
}

void KVWebImageDownloader::setMaxConcurrentDownloads(unsigned)
{
}

// Read in start(), so downloads already started keep the text they had.
void KVWebImageDownloader::setConnectionUA(std::string userAgent)
{
    std::lock_guard lock(g_userAgentLock);
    g_userAgent = std::move(userAgent);
}

KVWebImageDownloader::KVWebImageDownloader(std::string url, std::weak_ptr<KVWebImageDownloaderDelegate> delegate,
    std::shared_ptr<KVWebImageRequestInfo> userInfo, bool lowPriority)
    : m_url(std::move(url))
    , m_delegate(std::move(delegate))
    , m_userInfo(std::move(userInfo))
    , m_lowPriority(lowPriority)
{
}

// Letting go of the last reference stops the transfer. Its callbacks hold the downloader weakly
// and find nothing to call.
KVWebImageDownloader::~KVWebImageDownloader()
{
    if (m_connection)
        m_connection->cancel();
}

int KVWebImageDownloader::options() const
{
    return m_userInfo ? m_userInfo->options : 0;
}

void KVWebImageDownloader::start()
{
    // A second call during a transfer does nothing.
    if (m_connection)
        return;
    if (!isHTTPAddress(URL(m_url))) {
        // Told on the next turn of the loop, as a transfer would be: the
        // creator has not recorded this download yet.
        RunLoop::main().post([self = shared_from_this()] { self->failWith(std::nullopt); });
        return;
    }
    auto request = HttpRequest::create(m_url);
    request->setTimeout(timeout);
    // An empty text leaves the request's own user agent in place.
    if (auto userAgent = connectionUserAgent(); !userAgent.empty())
        request->setUserAgent(userAgent);
    if (m_lowPriority)
        request->setQueuePriority(Operation::QueuePriority::Low);
    // The downloader owns the request, so strong references in the callbacks would form a ring
    // that keeps both alive.
    std::weak_ptr<KVWebImageDownloader> weakSelf = shared_from_this();
    request->setOnResponse([weakSelf](HttpRequest&, const HttpResponse& head) {
        if (auto self = weakSelf.lock())
            self->connection_didReceiveResponse(head);
    });
    request->setOnData([weakSelf](HttpRequest&, const Bytes& chunk) {
        if (auto self = weakSelf.lock())
            self->connection_didReceiveData(chunk);
    });
    request->setOnProgress([weakSelf](HttpRequest&, int64_t, int64_t expected) {
        if (auto self = weakSelf.lock())
            self->connection_didReceiveLength(expected);
    });
    request->setOnFinished([weakSelf](HttpRequest& finished) {
        if (auto self = weakSelf.lock())
            self->connectionDidFinishLoading(finished.response());
    });
    request->setOnFailed([weakSelf](HttpRequest& failed) {
        if (auto self = weakSelf.lock())
            self->connection_didFailWithError(failed.response());
    });
    // The buffer and m_connection must be set before the request is queued, since the callbacks
    // ignore data without a connection and append to the buffer.
    m_imageData = std::make_shared<Bytes>();
    m_connection = request;
    enqueueTransfer(request, m_lowPriority);
    NSNotificationCenter::defaultCenter().postNotification(startNotification, this);
}

// The delegate is not told. m_cancelled also silences decodings already on their way. This is the
// one ending whose stop notice carries the downloader; the others post nullptr.
void KVWebImageDownloader::cancel()
{
    if (!m_connection)
        return;
    m_connection->cancel();
    m_cancelled = true;
    endConnection();
    postStop(this);
}

// A length of 0 or less means unknown and is kept as 0, which rules out partial pictures; the
// limit is then checked chunk by chunk alone.
void KVWebImageDownloader::connection_didReceiveLength(int64_t expected)
{
    m_expectedSize = expected > 0 ? static_cast<uint64_t>(expected) : 0;
    if (m_expectedSize > maximumPictureBytes)
        refuseOversizedAnswer();
}

void KVWebImageDownloader::connection_didReceiveData(const Bytes& chunk)
{
    if (!m_connection)
        return;
    // Checked before appending, so the buffer never passes the limit; an answer of exactly that
    // size is accepted.
    if (m_imageData->size() + chunk.size() > maximumPictureBytes) {
        refuseOversizedAnswer();
        return;
    }
    m_imageData->insert(m_imageData->end(), chunk.begin(), chunk.end());
    // With 1000 bytes expected in chunks of 600 and 400, a partial picture is made after the first
    // only: at 1000 the whole picture is about to be decoded anyway.
    if (m_progressive && m_expectedSize > 0 && m_imageData->size() < m_expectedSize)
        decodePartialImage();
}

void KVWebImageDownloader::decodePartialImage()
{
    // Our decoders give a picture cut short at its full size, with the rows
    // that arrived (the rest grey), so the frame needs no canvas of its own.
    // The whole picture is decoded again for every chunk.
    auto bytes = std::make_shared<const Bytes>(*m_imageData);
    KVWebImageDecoder::sharedImageDecoder().decodeImageMadeBy_withDelegate_userInfo(
        [bytes, url = m_url] { return imageScaledForAddress(url, *bytes); }, weak_from_this(), partialMark());
}

void KVWebImageDownloader::connection_didReceiveResponse(const HttpResponse& head)
{
    if (!m_connection || !refusesResponse(head))
        return;
    // Refused at its headers: an error page or an unasked-for redirect is
    // neither read nor decoded.
    m_connection->cancel();
    refuseResponse(head);
}

// The delegate hears first that the bytes are in; the picture follows once decoded. Without a
// delegate the decoding is spared.
void KVWebImageDownloader::connectionDidFinishLoading(const HttpResponse&)
{
    endConnection();
    postStop(nullptr);
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    delegate->imageDownloaderDidFinish(*this);
    // Shared without copying, as no chunk is added once the connection is cleared.
    std::shared_ptr<const Bytes> bytes = m_imageData;
    KVWebImageDecoder::sharedImageDecoder().decodeImageMadeBy_withDelegate_userInfo(
        [bytes, url = m_url] { return pictureFromBytes(url, *bytes); }, weak_from_this(), Value());
}

// Status 399 passes and 400 is refused. Below that, an answer from another address than the one
// asked for is refused unless the options accept redirects.
bool KVWebImageDownloader::refusesResponse(const HttpResponse& response) const
{
    if (response.status > 399)
        return true;
    bool redirected = !(URL(response.url) == URL(m_url));
    return redirected && !(options() & KVWebImageAcceptRedirects);
}

void KVWebImageDownloader::refuseResponse(const HttpResponse& response)
{
    postStop(nullptr);
    // The HTTP status serves as the error code, so a missing picture gives 404.
    failWith(NSError { NSURLErrorDomain, response.status, "the picture's server answered " + std::to_string(response.status) });
}

void KVWebImageDownloader::refuseOversizedAnswer()
{
    // Both the announced length and a chunk can lead here; the first refusal clears the
    // connection, so the delegate is told once.
    if (!m_connection)
        return;
    m_connection->cancel();
    postStop(nullptr);
    failWith(NSError { NSURLErrorDomain, -1103, "the picture is larger than " + std::to_string(maximumPictureBytes) + " bytes" });
}

void KVWebImageDownloader::connection_didFailWithError(const HttpResponse& response)
{
    postStop(nullptr);
    failWith(NSError { NSURLErrorDomain, urlErrorCode(response.error), std::string(httpErrorName(response.error)) });
}

// The connection is ended and the bytes dropped before the delegate is called, so it meets a
// download that is already over. `error` is empty when the address was not an HTTP one.
void KVWebImageDownloader::failWith(const std::optional<NSError>& error)
{
    endConnection();
    m_imageData.reset();
    if (auto delegate = m_delegate.lock())
        delegate->imageDownloader_didFailWithError(*this, error);
}

void KVWebImageDownloader::endConnection()
{
    // The queue may still hold the request after this reference goes, so its callbacks are cut
    // first.
    if (m_connection)
        m_connection->clearCallbacks();
    m_connection.reset();
}

void KVWebImageDownloader::postStop(const void* object)
{
    NSNotificationCenter::defaultCenter().postNotification(stopNotification, object);
}

// Receives both partial and whole pictures, on the main thread.
void KVWebImageDownloader::imageDecoder_didFinishDecodingImage_userInfo(KVWebImageDecoder&, const std::shared_ptr<UIImage>& image, const Value& userInfo)
{
    if (m_cancelled)
        return;
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    // A whole answer is passed on even when `image` is nullptr, so the delegate learns that the
    // bytes gave no picture.
    if (userInfo["type"] != Value("partial")) {
        delegate->imageDownloader_didFinishWithImage(*this, image);
        return;
    }
    // The first bytes may be too few to give a picture; a later chunk tries again.
    if (!image)
        return;
    // Taken once, in pixels, from the first partial picture that has a bitmap.
    if (m_width == 0 && m_height == 0 && image->CGImage()) {
        m_width = static_cast<uint64_t>(image->CGImage()->width());
        m_height = static_cast<uint64_t>(image->CGImage()->height());
    }
    delegate->imageDownloader_didUpdatePartialImage(*this, image);
}
