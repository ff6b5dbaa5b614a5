#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <string>

class HttpRequest;
class NotifyDelegate;

// Downloads one ad picture into the cache folder of its slot (0 the start
// ad, 1 the pause ad) and hands back where it lies. Posts event 3000 (slot,
// slot) once per download when it ends, whether it succeeded or not.
// Every start fetches the picture again. Main thread.
class TavoImageUtil {
public:
    enum State { StateIdle = 0, StateDownloading = 1, StateDone = 2, StateFailed = 3, StateStopped = 4 };

    TavoImageUtil() = default;
    ~TavoImageUtil();

    TavoImageUtil(const TavoImageUtil&) = delete;
    TavoImageUtil& operator=(const TavoImageUtil&) = delete;

    // Ignored while downloading; without an address the download fails at
    // once, without an event.
    void startDownload_andType_andDelegate(const URL& url, int type, std::weak_ptr<NotifyDelegate> delegate);
    // The picture file once downloaded; nothing while downloading; otherwise
    // the download starts again and the remote address is answered, so that
    // the ad can be shown straight from the network.
    URL getImageCache();
    // Forgets the delegate and the addresses; no event follows.
    void stopDownload();

    int state() const { return m_state; }

    // "tavo_startAd" for the start ad, "tavo_pauseAd" for any other slot, in
    // the Caches folder; made when missing.
    static std::string getImageCacheDir(int type);

private:
    void downloadEnded(bool succeeded);
    bool store(const Bytes& data);

    int m_state { StateIdle };
    int m_type { 0 };
    std::shared_ptr<HttpRequest> m_connection;
    std::weak_ptr<NotifyDelegate> m_delegate;
    bool m_sendDone { false };
    URL m_oriUrl;
    URL m_cacheUrl;
};
