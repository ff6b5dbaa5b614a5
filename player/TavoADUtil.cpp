#include "player/TavoADUtil.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UIScreen.h"
#include "player/NotifyDelegate.h"
#include "player/PlayerEvents.h"

#include <algorithm>

namespace {

constexpr double requestTimeout = 10;

// Text made an address as it is, or, when it is none, with what an address
// cannot hold encoded.
URL addressOf(const std::string& text)
{
    URL url(text);
    if (url.isValid())
        return url;
    return URL(URLEncoding::encodeAddress(text));
}

struct PictureSize {
    int width;
    int height;
};

// The picture the ad server makes for this screen: the start ad at the
// screen's size in pixels (landscape, at least 1136 x 640), the pause ad at
// the size of its box.
PictureSize pictureSize(bool startAd)
{
    if (!startAd)
        return { 580, 390 };
    const UIScreen& screen = UIScreen::mainScreen();
    int width = static_cast<int>(screen.bounds().size.width * screen.scale());
    int height = static_cast<int>(screen.bounds().size.height * screen.scale());
    int larger = std::max(width, height);
    if (larger < 1136)
        return { 1136, 640 };
    return { larger, std::min(width, height) };
}

}

TavoADUtil::~TavoADUtil()
{
    m_startAd = {};
    m_pauseAd = {};
    stopRequest();
}

void TavoADUtil::startRequest_andDelegate(const URL& url, std::weak_ptr<NotifyDelegate> delegate)
{
    cancelConnection();
    m_delegate = std::move(delegate);
    if (!url.isValid())
        return;
    m_sendDone = false;
    m_connection = HttpRequest::create(url.absoluteString());
    m_connection->setTimeout(requestTimeout);
    m_connection->setOnFinished([this](HttpRequest& request) {
        // An answer that is not 200 leaves the slots as they were.
        if (request.response().status == 200)
            readDescription(request.response().body);
        requestEnded();
    });
    m_connection->setOnFailed([this](HttpRequest&) { requestEnded(); });
    m_connection->start();
}

void TavoADUtil::stopRequest()
{
    cancelConnection();
    m_delegate.reset();
}

void TavoADUtil::cancelConnection()
{
    if (!m_connection)
        return;
    m_connection->cancel();
    m_connection.reset();
}

void TavoADUtil::requestEnded()
{
    m_connection.reset();
    postEnded();
}

void TavoADUtil::postEnded()
{
    if (m_sendDone)
        return;
    m_sendDone = true;
    if (std::shared_ptr<NotifyDelegate> delegate = m_delegate.lock())
        delegate->postEvent_arg1_arg2(AD_DESCRIPTION_ENDED, 0, 0);
}

// {"root": [{"chan": {"name": "...premovie...", "custom": {...}, "cc": ..., "sc": ...}}, ...]}
void TavoADUtil::readDescription(const Bytes& answer)
{
    Value description = JSON::parseOrNull(std::string_view(reinterpret_cast<const char*>(answer.data()), answer.size()));
    for (const Value& element : description["root"].asArray()) {
        const Value& channel = element["chan"];
        const Value& custom = channel["custom"];
        if (!custom.isDictionary())
            continue;
        const std::string& name = channel["name"].asString();
        if (name.find("premovie") != std::string::npos)
            fillSlot(SlotKind::Start, channel, custom);
        else if (name.find("pausemovie") != std::string::npos)
            fillSlot(SlotKind::Pause, channel, custom);
    }
}

// A later element for the same slot overwrites the earlier one key by key.
void TavoADUtil::fillSlot(SlotKind kind, const Value& channel, const Value& custom)
{
    Slot& slot = kind == SlotKind::Start ? m_startAd : m_pauseAd;
    if (custom.contains("ad_type"))
        slot.type = custom["ad_type"].intValue();
    if (custom.contains("ad_url"))
        slot.url = adFileAddress(kind, custom["ad_url"].stringValue(), slot.type);
    if (kind == SlotKind::Start && custom.contains("ad_duration"))
        m_startAdDuration = custom["ad_duration"].intValue();
    if (custom.contains("ad_fmt"))
        slot.fmt = formatCode(custom["ad_fmt"].stringValue());
    if (custom.contains("redirect_type"))
        slot.jumpType = custom["redirect_type"].intValue();
    slot.jumpUrl = custom["redirect_url"].stringValue();
    slot.appName = custom["app_name"].stringValue();
    slot.title = custom["ad_title"].stringValue();
    if (channel.contains("cc"))
        slot.ccUrl = getValidUrl(channel["cc"].stringValue());
    if (channel.contains("sc"))
        slot.scUrl = getValidUrl(channel["sc"].stringValue());
}

// Pictures are asked for in the size this screen shows them at.
URL TavoADUtil::adFileAddress(SlotKind kind, const std::string& text, int type)
{
    if (type != 1)
        return addressOf(text);
    PictureSize size = pictureSize(kind == SlotKind::Start);
    return addressOf(appendSizeToUrl_withWidth_andHeight(text, size.width, size.height));
}

int TavoADUtil::formatCode(const std::string& text)
{
    static const std::pair<const char*, int> codes[] = { { "flv", 0 }, { "mp4", 1 }, { "gif", 2 }, { "jpg", 4 }, { "png", 3 }, { "bmp", 5 } };
    std::string lower = TextUtil::toLowerASCII(text);
    for (const auto& [name, code] : codes) {
        if (lower == name)
            return code;
    }
    return 6;
}

URL TavoADUtil::getValidUrl(const std::string& text)
{
    size_t question = text.find('?');
    if (question == std::string::npos)
        return addressOf(text);
    std::string query = text.substr(question + 1);
    return addressOf(text.substr(0, question + 1) + Base64::encode(ByteView(query)));
}

std::string TavoADUtil::appendSizeToUrl_withWidth_andHeight(const std::string& text, int width, int height)
{
    if (text.find('.') == std::string::npos)
        return text;
    size_t slash = text.find_last_of('/');
    std::string lastComponent = slash == std::string::npos ? text : text.substr(slash + 1);
    size_t dot = lastComponent.find_last_of('.');
    // No extension (a dotted host with a bare path): nothing to put the size
    // before.
    if (dot == std::string::npos || dot + 1 == lastComponent.size())
        return text;
    std::string extension = lastComponent.substr(dot + 1);
    size_t at = text.rfind(extension);
    return text.substr(0, at - 1) + "_" + std::to_string(width) + "_" + std::to_string(height) + "." + extension;
}

// Fire and forget: the answer is neither read nor reported; the shared
// queue holds the request until it ends.
void TavoADUtil::sendTracking(const URL& url)
{
    if (!url.isValid() || url.absoluteString().empty())
        return;
    auto request = HttpRequest::create(url.absoluteString());
    request->setTimeout(requestTimeout);
    request->start();
}
