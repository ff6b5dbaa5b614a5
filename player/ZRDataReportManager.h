#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class HttpRequest;
class UIImage;
class ZRReportDataItem;

// The player library's link to the player-log server. Play logs wait on
// disk as one JSON text, {"logs":[R1,R2,...]}, and go to the server all
// together, again with every new log, until it answers 200; the server also
// says whether the start logo is shown, and offers an ad picture. The
// server's base address is the setting "playerServer". Main thread.
class ZRDataReportManager {
public:
    static ZRDataReportManager& instance();

    ZRDataReportManager(const ZRDataReportManager&) = delete;
    ZRDataReportManager& operator=(const ZRDataReportManager&) = delete;

    bool isShowStartLogo() const { return m_isShowStartLogo; }
    bool playerLogRequesting() const { return m_playerLogRequest != nullptr; }
    bool startLogoRequesting() const { return m_startLogoRequest != nullptr; }
    const std::shared_ptr<UIImage>& advertisementImage() const { return m_advertisementImage; }

    // Stores the log and sends what is stored.
    void addReportDataItem(const ZRReportDataItem& item);
    // Sends the stored logs unless there are none or a send is running.
    void sendReportData();
    int64_t getLogsCount() const;
    void clearLogs();

    // Asks the server whether the start logo is shown; the answer takes
    // effect on the following playback.
    void requestStartLogoShowState();
    // Fetches the server's ad picture into advertisementImage.
    void initAdvertisement();

    // Pretty-printed JSON; nothing for what JSON cannot hold.
    static std::optional<std::string> dataToJSONString(const Value& value);
    // Null for text that is not JSON.
    static Value JSONStringToNSDictionary(const std::string& text);
    static std::string reportDataCacheDir();
    static std::string getAdvertisementImageCacheDir();
    // The stored text ("" when there is none).
    void cacheReportData(const std::string& text);
    std::string getReportDataFromCache() const;

    static constexpr const char* startLogoShowStateKey = "StartLogoShowStateKey";

private:
    ZRDataReportManager();

    static std::string storePath();
    static std::string serverAddress(const std::string& path);
    std::shared_ptr<HttpRequest> makeRequest(const std::string& url, const char* accept) const;
    void playerLogRequestFinished(long status, int64_t sentCount);
    void startLogoRequestFinished(const std::string& answer);
    void advertisementRequestFinished(long status, const std::string& answer);
    void loadAdvertisementImage(const std::string& address);

    bool m_isShowStartLogo { false };
    std::shared_ptr<UIImage> m_advertisementImage;
    std::shared_ptr<HttpRequest> m_advertisementRequest;
    std::shared_ptr<HttpRequest> m_playerLogRequest;
    std::shared_ptr<HttpRequest> m_startLogoRequest;
};
