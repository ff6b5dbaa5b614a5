#pragma once

#include "platform/net/HttpResponse.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class HttpRequest;

// Runs one HttpRequest on the calling worker thread with libcurl: every
// redirect hop (followed here, so that each hop carries the cookies of its
// own address), the request's no-progress time-out, cancellation, the
// answer as it arrives and, for a download, the file it goes to. Each worker
// thread keeps its own libcurl handles; connections, DNS answers and TLS
// sessions are shared by all of them.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest& request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Blocks until the exchange ends; a cancelled request ends within a few
    // hundredths of a second.
    HttpResponse run();

    // libcurl's callbacks, on the worker thread. receiveBody answers false
    // to abort the transfer.
    void receiveHeaderLine(std::string_view line);
    // Tells the request of the final answer's head, when it asks for it.
    void announceResponseHead();
    bool receiveBody(const char* data, size_t size);
    void noteTransferred(int64_t downloaded, int64_t uploaded);

private:
    // Sets the easy handle up for the current hop; false, with the failure
    // recorded, when the request cannot be sent at all.
    bool configure();
    // After a hop completed without transport error: whether it is a
    // redirect that this request follows.
    bool isRedirect() const;
    // Moves on to the redirect's target; false, with the failure recorded,
    // when it may not be followed.
    bool beginRedirect();
    void complete(int curlResult);
    void fail(HttpError error, std::string message);
    int pollMilliseconds() const;

    long responseCode() const;
    bool setHeaders();
    void storeCookies();
    // Decides, at the first body bytes of a hop, where the body goes.
    void routeBody();
    bool writeToFile(const char* data, size_t size);
    bool finishDownload();
    void closeFile();
    void noteProgress() { m_lastProgress = std::chrono::steady_clock::now(); }

    enum class BodySink { Undecided, Discard, Memory, File, Chunks };

    const std::shared_ptr<HttpRequest> m_request;
    void* m_multi;
    void* m_easy;
    void* m_headerList = nullptr;
    char m_errorBuffer[256] = {};

    std::string m_url;
    std::string m_method;
    bool m_sendBody;
    int m_redirects = 0;

    HttpResponse m_response;
    BodySink m_sink = BodySink::Undecided;
    bool m_isDownload;
    int m_file = -1;
    int64_t m_resumeOffset = 0;
    int64_t m_received = 0;
    int64_t m_expected = -1;
    bool m_writeFailed = false;
    std::string m_writeError;

    std::chrono::steady_clock::duration m_timeout;
    std::chrono::steady_clock::time_point m_lastProgress;
    int64_t m_lastDownloaded = 0;
    int64_t m_lastUploaded = 0;
};
