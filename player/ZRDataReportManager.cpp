/*
 * Keeps play logs in one text on disk until the server has taken them, and asks the server for the
 * start logo's switch and an ad picture. A new log is stored first and then sent with all the
 * others; when the server answers 200, as many records as were sent are cut from the front of the
 * store. A request is held in its member while it runs, and for the logs and the logo a filled
 * member also holds back a second request. The callbacks capture the bare manager, which is why it
 * must outlive them.
 */
#include "player/ZRDataReportManager.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIImage.h"
#include "player/ZRGlobal.h"
#include "player/ZRReportDataItem.h"

namespace {

constexpr const char* reportDataCacheKey = "ReportDataCacheKey";
constexpr double requestTimeout = 10;

// Without a main bundle this is empty, and the requests then carry an empty appid.
std::string bundleIdentifier()
{
    std::shared_ptr<const NSBundle> bundle = NSBundle::mainBundle();
    return bundle ? bundle->bundleIdentifier() : std::string();
}

// The stored logs, each as its own pretty-printed JSON text; nothing when the
// text is not a store of logs.
std::optional<std::vector<std::string>> storedRecords(const std::string& text)
{
    Value store = ZRDataReportManager::JSONStringToNSDictionary(text);
    // Text without a "logs" array gives nothing, while an empty array gives an empty list;
    // addReportDataItem uses the difference to tell damage from a store that merely has no
    // records.
    if (!store["logs"].isArray())
        return std::nullopt;
    std::vector<std::string> records;
    for (const Value& record : store["logs"].asArray()) {
        if (auto written = ZRDataReportManager::dataToJSONString(record))
            records.push_back(std::move(*written));
    }
    return records;
}

// The store's envelope around the records, "" for none. New records are
// spliced in before its closing "]}".
std::string storeText(const std::vector<std::string>& records)
{
    if (records.empty())
        return {};
    std::string text = "{\"logs\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            text += ',';
        text += records[i];
    }
    return text + "]}";
}

}

ZRDataReportManager& ZRDataReportManager::instance()
{
    // Lives for the whole run: requests in flight call back into it.
    static ZRDataReportManager* manager = new ZRDataReportManager();
    return *manager;
}

// The answer kept by an earlier run decides until the server replies: "0" shows the logo, any
// other stored value hides it.
ZRDataReportManager::ZRDataReportManager()
    : m_isShowStartLogo(NSUserDefaults::standardUserDefaults()->stringForKey(startLogoShowStateKey) == "0")
{
}

std::optional<std::string> ZRDataReportManager::dataToJSONString(const Value& value)
{
    return JSON::write(value, true);
}

Value ZRDataReportManager::JSONStringToNSDictionary(const std::string& text)
{
    return JSON::parseOrNull(text);
}

// The folder is asked for at every call, so it comes back if the system has emptied the caches
// directory between two calls.
std::string ZRDataReportManager::reportDataCacheDir()
{
    std::string folder = Sandbox::cachesDirectory() + "/report_data_cache";
    FileSystem::createDirectory(folder);
    return folder;
}

std::string ZRDataReportManager::getAdvertisementImageCacheDir()
{
    std::string folder = Sandbox::cachesDirectory() + "/tavo_ad_images";
    FileSystem::createDirectory(folder);
    return folder;
}

// Beside the folder, not in it: the folder's path and the key, joined.
std::string ZRDataReportManager::storePath()
{
    return reportDataCacheDir() + "-" + reportDataCacheKey;
}

void ZRDataReportManager::cacheReportData(const std::string& text)
{
    if (!KeyedArchive::writeValue(storePath(), reportDataCacheKey, Value(text)))
        Log::error("player logs: cannot write the store");
}

std::string ZRDataReportManager::getReportDataFromCache() const
{
    // A store that was never written reads as "", just like one that clearLogs has emptied.
    std::optional<Value> text = KeyedArchive::readValue(storePath(), reportDataCacheKey);
    return text ? text->stringValue() : std::string();
}

int64_t ZRDataReportManager::getLogsCount() const
{
    Value store = JSONStringToNSDictionary(getReportDataFromCache());
    // Parsed afresh from disk at each call; no separate counter exists that could drift from the
    // stored text.
    return static_cast<int64_t>(store["logs"].asArray().size());
}

void ZRDataReportManager::clearLogs()
{
    // Overwrites the store with an empty text and leaves the archive file in place.
    cacheReportData({});
}

void ZRDataReportManager::addReportDataItem(const ZRReportDataItem& item)
{
    // A record that JSON cannot hold is dropped here, before the store is touched.
    std::optional<std::string> record = dataToJSONString(Value(item.dictionary()));
    if (!record)
        return;
    std::string text = getReportDataFromCache();
    std::optional<std::vector<std::string>> records = storedRecords(text);
    if (records && !records->empty()) {
        // Cuts the closing "]}" and puts it back after the new record: {"logs":[A]} becomes
        // {"logs":[A,B]}. This relies on the text ending in exactly these two characters, so
        // storeText must not put a space or a line break after them.
        text.replace(text.size() - 2, 2, "," + *record + "]}");
    } else {
        // A store that is not JSON could never be sent: a new one replaces it.
        if (!text.empty() && !records)
            Log::error("player logs: the store was damaged and starts again");
        text = storeText({ *record });
    }
    // Written before the send, so a log survives a failed request or the end of the program. If a
    // send is already running, sendReportData returns at once and the record waits for a later
    // call.
    cacheReportData(text);
    sendReportData();
}

// Joined without adding a slash. The paths used here begin without one, so the configured address
// has to supply it.
std::string ZRDataReportManager::serverAddress(const std::string& path)
{
    return ServiceSettings::shared().serviceAddress("playerServer") + path;
}

// Only prepares the request; the caller sets method, body and callbacks where needed and then
// starts it.
std::shared_ptr<HttpRequest> ZRDataReportManager::makeRequest(const std::string& url, const char* accept) const
{
    auto request = HttpRequest::create(url);
    request->setUserAgent(ZRGlobal::connectionUserAgent());
    request->setTimeout(requestTimeout);
    request->setHeader("Accept", accept);
    return request;
}

void ZRDataReportManager::sendReportData()
{
    // The count travels with the callbacks as the mark of how many records this body holds,
    // because the store may have grown by the time the answer comes.
    int64_t count = getLogsCount();
    if (count < 1 || playerLogRequesting())
        return;
    m_playerLogRequest = makeRequest(serverAddress("cms/v2/rest/playerlog/loginfo"), "application/json");
    m_playerLogRequest->setMethod("POST");
    m_playerLogRequest->setHeader("Content-Type", "application/json");
    m_playerLogRequest->setBody(std::string_view(getReportDataFromCache()));
    m_playerLogRequest->setOnFinished([this, count](HttpRequest& request) { playerLogRequestFinished(request.response().status, count); });
    // A failed connection is passed on as status 0, which takes the same way as any answer other
    // than 200.
    m_playerLogRequest->setOnFailed([this, count](HttpRequest&) { playerLogRequestFinished(0, count); });
    m_playerLogRequest->start();
}

// The logs appended while the request ran were not in it and stay.
void ZRDataReportManager::playerLogRequestFinished(long status, int64_t sentCount)
{
    // Emptied whatever the outcome, since a request left here would block every later send.
    m_playerLogRequest.reset();
    // The records stay in the store and go out again with the next send.
    if (status != 200)
        return;
    std::optional<std::vector<std::string>> records = storedRecords(getReportDataFromCache());
    if (!records)
        return;
    // With 3 records sent and 2 added meanwhile, the store holds 5; the first 3 go and 2 stay. The
    // lower bound keeps the erase inside a store that has become shorter than what was sent.
    size_t sent = std::min(records->size(), static_cast<size_t>(sentCount));
    records->erase(records->begin(), records->begin() + static_cast<std::ptrdiff_t>(sent));
    cacheReportData(storeText(*records));
}

void ZRDataReportManager::requestStartLogoShowState()
{
    if (startLogoRequesting())
        return;
    m_startLogoRequest = makeRequest(serverAddress("cms/v2/rest/playerlog/islocal?") + "appid=" + bundleIdentifier(), "text/html");
    m_startLogoRequest->setOnFinished([this](HttpRequest& request) { startLogoRequestFinished(request.response().text()); });
    // A failed request leaves the switch and its stored value as they were.
    m_startLogoRequest->setOnFailed([this](HttpRequest&) { m_startLogoRequest.reset(); });
    m_startLogoRequest->start();
}

// Anything but "0", an error page too, switches the logo off.
void ZRDataReportManager::startLogoRequestFinished(const std::string& answer)
{
    bool show = answer == "0";
    // Only a change is written. The stored text follows the server's form, "0" for shown, which is
    // what the constructor compares with.
    if (show != m_isShowStartLogo) {
        m_isShowStartLogo = show;
        NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(show ? "0" : "1"), startLogoShowStateKey);
    }
    m_startLogoRequest.reset();
}

// The picture takes two requests one after the other, first for its address and then for its
// bytes, and both use the same member.
void ZRDataReportManager::initAdvertisement()
{
    m_advertisementRequest = makeRequest(serverAddress("cms/v2/rest/playerlog/getadv?") + "appid=" + bundleIdentifier(), "text/html");
    m_advertisementRequest->setOnFinished([this](HttpRequest& request) {
        advertisementRequestFinished(request.response().status, request.response().text());
    });
    m_advertisementRequest->setOnFailed([this](HttpRequest&) { m_advertisementRequest.reset(); });
    m_advertisementRequest->start();
}

void ZRDataReportManager::advertisementRequestFinished(long status, const std::string& answer)
{
    // Emptied before the picture is asked for: loadAdvertisementImage puts its own request into
    // this member, and a reset after that call would drop it.
    m_advertisementRequest.reset();
    if (status != 200)
        return;
    // A line break around the address in the answer would otherwise become part of it.
    URL address(TextUtil::trimWhitespaceAndNewlines(answer));
    // A 200 answer that holds no address with a host clears the picture, whereas another status
    // leaves the earlier one standing.
    if (!address.isValid() || address.host().empty()) {
        m_advertisementImage.reset();
        return;
    }
    loadAdvertisementImage(address.absoluteString());
}

// The picture is kept under its own name in the cache folder and fetched
// only when it is not there yet. The name comes from the server: it is made
// one that stays in the folder.
void ZRDataReportManager::loadAdvertisementImage(const std::string& address)
{
    std::string name = KeyedArchive::fileNameForKey(URL(address).lastPathComponent());
    // An empty name would make the path that of the folder itself, so a fixed name takes its
    // place.
    std::string path = getAdvertisementImageCacheDir() + "/" + (name.empty() ? "advertisement" : name);
    if (FileSystem::exists(path)) {
        m_advertisementImage = UIImage::imageWithContentsOfFile(path);
        return;
    }
    m_advertisementRequest = makeRequest(address, "*/*");
    m_advertisementRequest->setOnFinished([this, path](HttpRequest& request) {
        const Bytes& data = request.response().body;
        m_advertisementImage = request.response().status == 200 ? UIImage::imageWithData(data) : nullptr;
        // Only bytes that decode as a picture reach the disk. An error page stored under this name
        // would be found by the exists test above on later calls and keep the picture from being
        // fetched. The atomic write keeps a half-written file from being found in the same way.
        if (m_advertisementImage)
            FileSystem::writeFileAtomically(path, data);
        m_advertisementRequest.reset();
    });
    // Unlike a failed request for the address, a failed download also takes the earlier picture
    // away.
    m_advertisementRequest->setOnFailed([this](HttpRequest&) {
        m_advertisementImage.reset();
        m_advertisementRequest.reset();
    });
    m_advertisementRequest->start();
}
