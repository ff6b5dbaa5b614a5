#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <string>

class HttpRequest;
class NotifyDelegate;

// The player's ad description: asks the ad server which start ad (the
// "premovie" slot, played before the video) and which pause ad (the
// "pausemovie" slot, shown while it is paused) to show, keeps what it
// answered for each slot, and sends the show and click tracking requests.
// Posts event 2000 once per request when the description has ended, with an
// ad or without. Main thread.
class TavoADUtil {
public:
    TavoADUtil() = default;
    ~TavoADUtil();

    TavoADUtil(const TavoADUtil&) = delete;
    TavoADUtil& operator=(const TavoADUtil&) = delete;

    // Without an address nothing is sent and nothing posted.
    void startRequest_andDelegate(const URL& url, std::weak_ptr<NotifyDelegate> delegate);
    // Cancels the request; no event follows.
    void stopRequest();

    void doStartAdSc() { sendTracking(m_startAd.scUrl); }
    void doStartAdCc() { sendTracking(m_startAd.ccUrl); }
    void doPauseAdSc() { sendTracking(m_pauseAd.scUrl); }
    void doPauseAdCc() { sendTracking(m_pauseAd.ccUrl); }

    int startAdDuration() const { return m_startAdDuration; }
    int startAdType() const { return m_startAd.type; }
    int startAdFmt() const { return m_startAd.fmt; }
    int startAdJumpType() const { return m_startAd.jumpType; }
    const URL& startAdUrl() const { return m_startAd.url; }
    const std::string& startAdJumpUrl() const { return m_startAd.jumpUrl; }
    const std::string& startAdAppName() const { return m_startAd.appName; }
    const std::string& startAdAppIconUrl() const { return m_startAd.appIconUrl; }
    const URL& startAdCcUrl() const { return m_startAd.ccUrl; }
    const URL& startAdScUrl() const { return m_startAd.scUrl; }
    const std::string& startAdTitle() const { return m_startAd.title; }
    int pauseAdType() const { return m_pauseAd.type; }
    int pauseAdFmt() const { return m_pauseAd.fmt; }
    int pauseAdJumpType() const { return m_pauseAd.jumpType; }
    const URL& pauseAdUrl() const { return m_pauseAd.url; }
    const std::string& pauseAdJumpUrl() const { return m_pauseAd.jumpUrl; }
    const std::string& pauseAdAppName() const { return m_pauseAd.appName; }
    const std::string& pauseAdAppIconUrl() const { return m_pauseAd.appIconUrl; }
    const URL& pauseAdCcUrl() const { return m_pauseAd.ccUrl; }
    const URL& pauseAdScUrl() const { return m_pauseAd.scUrl; }
    const std::string& pauseAdTitle() const { return m_pauseAd.title; }

    // A tracking address: everything after the first "?" becomes the Base64
    // text of itself, the form the ad server's tracking takes its query in.
    static URL getValidUrl(const std::string& text);
    // ".../p1.jpg" with 580 and 390 becomes ".../p1_580_390.jpg"; an
    // address without an extension stays as it is.
    static std::string appendSizeToUrl_withWidth_andHeight(const std::string& text, int width, int height);

    // The file format code of an "ad_fmt" text: flv 0, mp4 1, gif 2, png 3,
    // jpg 4, bmp 5, anything else 6.
    static int formatCode(const std::string& text);

private:
    struct Slot {
        int type { 0 };
        int fmt { 0 };
        int jumpType { 0 };
        URL url;
        std::string jumpUrl;
        std::string appName;
        // The description has no such key: it stays empty.
        std::string appIconUrl;
        URL ccUrl;
        URL scUrl;
        std::string title;
    };
    enum class SlotKind { Start, Pause };

    void cancelConnection();
    void requestEnded();
    void readDescription(const Bytes& answer);
    void fillSlot(SlotKind kind, const Value& channel, const Value& custom);
    static URL adFileAddress(SlotKind kind, const std::string& text, int type);
    void postEnded();
    static void sendTracking(const URL& url);

    std::weak_ptr<NotifyDelegate> m_delegate;
    std::shared_ptr<HttpRequest> m_connection;
    bool m_sendDone { false };
    int m_startAdDuration { 0 };
    Slot m_startAd;
    Slot m_pauseAd;
};
