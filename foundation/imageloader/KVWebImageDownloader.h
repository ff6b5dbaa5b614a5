#pragma once

#include "foundation/imageloader/KVWebImageDecoderDelegate.h"
#include "foundation/imageloader/KVWebImageDownloaderDelegate.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <string>

class HttpRequest;
struct HttpResponse;
struct KVWebImageRequestInfo;

// One picture transfer over the HTTP client. It refuses answers with a
// status above 399 and, unless option bit 0x20 of its object allows it,
// answers that came from another address (a redirect), failing with an
// NSURLErrorDomain error whose code is the status. Bytes that arrive can be
// shown as partial pictures (`progressive`, when the answer states its
// length); the finished bytes become a picture (GIFs animated) at the
// address's scale, decoded on the shared decoder's queue.
//
// The transfer times out after 20 s without progress and carries the user
// agent given to setConnectionUA() (else the HTTP client's default). Start
// and stop post "KVWebImageDownloadStartNotification" and
// "KVWebImageDownloadStopNotification" (the stop of a cancel with the
// downloader as object). Main thread only; the delegate is not retained.
class KVWebImageDownloader : public KVWebImageDecoderDelegate, public std::enable_shared_from_this<KVWebImageDownloader> {
public:
    static constexpr const char* startNotification = "KVWebImageDownloadStartNotification";
    static constexpr const char* stopNotification = "KVWebImageDownloadStopNotification";
    static constexpr double timeout = 20;
    // Longer answers are no picture the loader keeps: the transfer stops and
    // fails (code -1103, data length exceeds maximum) before it can exhaust
    // memory.
    static constexpr uint64_t maximumPictureBytes = 32ull << 20;

    // A new downloader, already started.
    static std::shared_ptr<KVWebImageDownloader> downloaderWithURL_delegate(std::string url, std::weak_ptr<KVWebImageDownloaderDelegate> delegate);
    static std::shared_ptr<KVWebImageDownloader> downloaderWithURL_delegate_userInfo(std::string url,
        std::weak_ptr<KVWebImageDownloaderDelegate> delegate, std::shared_ptr<KVWebImageRequestInfo> userInfo);
    static std::shared_ptr<KVWebImageDownloader> downloaderWithURL_delegate_userInfo_lowPriority(std::string url,
        std::weak_ptr<KVWebImageDownloaderDelegate> delegate, std::shared_ptr<KVWebImageRequestInfo> userInfo, bool lowPriority);
    // Kept for callers; transfers are not limited in number by it.
    static void setMaxConcurrentDownloads(unsigned count);
    static void setConnectionUA(std::string userAgent);

    KVWebImageDownloader(std::string url, std::weak_ptr<KVWebImageDownloaderDelegate> delegate,
        std::shared_ptr<KVWebImageRequestInfo> userInfo, bool lowPriority);
    ~KVWebImageDownloader() override;

    void start();
    // Stops a running transfer; the delegate hears nothing more.
    void cancel();

    const std::string& url() const { return m_url; }
    void setDelegate(std::weak_ptr<KVWebImageDownloaderDelegate> delegate) { m_delegate = std::move(delegate); }
    // The running transfer; nullptr before start and after the end.
    const std::shared_ptr<HttpRequest>& connection() const { return m_connection; }
    // The bytes received so far (all of them once finished).
    std::shared_ptr<const Bytes> imageData() const { return m_imageData; }
    const std::shared_ptr<KVWebImageRequestInfo>& userInfo() const { return m_userInfo; }
    void setUserInfo(std::shared_ptr<KVWebImageRequestInfo> userInfo) { m_userInfo = std::move(userInfo); }
    // A low-priority transfer waits behind the others; read when it starts.
    bool lowPriority() const { return m_lowPriority; }
    void setLowPriority(bool lowPriority) { m_lowPriority = lowPriority; }
    bool progressive() const { return m_progressive; }
    void setProgressive(bool progressive) { m_progressive = progressive; }
    // The announced length of the body; 0 while unknown.
    uint64_t expectedSize() const { return m_expectedSize; }
    // Pixel size learned from the first partial picture; 0 until then.
    uint64_t width() const { return m_width; }
    uint64_t height() const { return m_height; }

    void imageDecoder_didFinishDecodingImage_userInfo(KVWebImageDecoder&, const std::shared_ptr<UIImage>& image, const Value& userInfo) override;

private:
    void connection_didReceiveData(const Bytes& chunk);
    void connection_didReceiveLength(int64_t expected);
    void connection_didReceiveResponse(const HttpResponse& head);
    void connectionDidFinishLoading(const HttpResponse& response);
    void connection_didFailWithError(const HttpResponse& response);
    // Whether an answer is one to refuse: an error status, or a redirect the
    // options do not accept.
    bool refusesResponse(const HttpResponse& response) const;
    void refuseResponse(const HttpResponse& response);
    void decodePartialImage();
    void failWith(const std::optional<NSError>& error);
    void refuseOversizedAnswer();
    void endConnection();
    void postStop(const void* object);
    int options() const;

    std::string m_url;
    std::weak_ptr<KVWebImageDownloaderDelegate> m_delegate;
    std::shared_ptr<HttpRequest> m_connection;
    std::shared_ptr<Bytes> m_imageData;
    std::shared_ptr<KVWebImageRequestInfo> m_userInfo;
    bool m_lowPriority = false;
    uint64_t m_expectedSize = 0;
    bool m_progressive = false;
    uint64_t m_width = 0;
    uint64_t m_height = 0;
    // Set by cancel(): decodings still under way are not reported.
    bool m_cancelled = false;
};
