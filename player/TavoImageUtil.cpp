/*
 * Fetches one ad picture over HTTP, writes it to its slot's folder and answers where the picture
 * can be shown from. A start marks the state as downloading; the request's callback stores the
 * body, settles the state and posts one event. getImageCache answers from that state, and after a
 * failure it starts the fetch again itself.
 */
#include "player/TavoImageUtil.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpRequest.h"
#include "player/NotifyDelegate.h"
#include "player/PlayerEvents.h"

namespace {

constexpr double imageRequestTimeout = 10;

// The picture keeps the name of the address's last part, decoded, made one
// that stays in the cache folder whatever the server put in it.
std::string fileNameOf(const URL& url)
{
    std::string name = KeyedArchive::fileNameForKey(url.lastPathComponent());
    // An address without a usable last part would leave store() with the path of the folder
    // itself, so a fixed name stands in.
    return name.empty() || name == "/" ? "picture" : name;
}

}

TavoImageUtil::~TavoImageUtil()
{
    stopDownload();
}

std::string TavoImageUtil::getImageCacheDir(int type)
{
    std::string folder = Sandbox::cachesDirectory() + (type == 0 ? "/tavo_startAd" : "/tavo_pauseAd");
    FileSystem::createDirectory(folder);
    return folder;
}

void TavoImageUtil::startDownload_andType_andDelegate(const URL& url, int type, std::weak_ptr<NotifyDelegate> delegate)
{
    if (m_state == StateDownloading)
        return;
    if (!url.isValid()) {
        m_state = StateFailed;
        return;
    }
    m_oriUrl = url;
    m_cacheUrl = URL();
    m_type = type;
    m_delegate = std::move(delegate);
    m_connection = HttpRequest::create(url.absoluteString());
    m_connection->setTimeout(imageRequestTimeout);
    // The callbacks hold a bare this, which is why the destructor goes through stopDownload to
    // cancel the request.
    m_connection->setOnFinished([this](HttpRequest& request) {
        // The status is tested first, so the body of an error answer is never written as a
        // picture.
        downloadEnded(request.response().status == 200 && store(request.response().body));
    });
    m_connection->setOnFailed([this](HttpRequest&) { downloadEnded(false); });
    m_state = StateDownloading;
    m_sendDone = false;
    m_connection->start();
}

// A picture that cannot be stored counts as not downloaded: the ad is then
// shown from its address.
bool TavoImageUtil::store(const Bytes& data)
{
    std::string path = getImageCacheDir(m_type) + "/" + fileNameOf(m_oriUrl);
    if (!FileSystem::writeFileAtomically(path, data))
        return false;
    m_cacheUrl = URL::fileURLWithPath(path);
    return true;
}

void TavoImageUtil::downloadEnded(bool succeeded)
{
    // Connection and state are settled before the event goes out: the receiver may call
    // getImageCache from inside it, and after a failure that call opens a new connection which
    // must not be dropped here.
    m_connection.reset();
    m_state = succeeded ? StateDone : StateFailed;
    if (m_sendDone)
        return;
    m_sendDone = true;
    if (std::shared_ptr<NotifyDelegate> delegate = m_delegate.lock())
        delegate->postEvent_arg1_arg2(AD_IMAGE_DOWNLOADED, m_type, m_type);
}

URL TavoImageUtil::getImageCache()
{
    if (m_state == StateDone)
        return m_cacheUrl;
    if (m_state == StateDownloading)
        return URL();
    URL remote = m_oriUrl;
    // The restart keeps slot and delegate, so its end posts the event once more.
    startDownload_andType_andDelegate(remote, m_type, m_delegate);
    return remote;
}

void TavoImageUtil::stopDownload()
{
    m_delegate.reset();
    if (m_connection) {
        m_connection->cancel();
        m_connection.reset();
    }
    m_oriUrl = URL();
    m_cacheUrl = URL();
    m_state = StateStopped;
}
