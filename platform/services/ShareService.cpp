/*
 * Sends posts and profile questions to the share gateway over HTTP and keeps, per platform, the
 * app keys and the user's token. A token comes in through setCredential, from the app or from a
 * granted authorize, and goes out as the bearer header of later requests. Both kinds of request
 * judge their answer with acceptedReply before calling back, and a caller may pass an empty
 * callback. The maps are used without a lock, so calls have to stay on the main thread.
 */
#include "platform/services/ShareService.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/PlatformAuthorization.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace {

// The enumerator's number is the last part of the path, so QQSpace gives "share/6". No separator
// is put after the service address.
std::string platformPath(ShareType type)
{
    return ServiceSettings::shared().serviceAddress("shareGateway") + "share/" + std::to_string(static_cast<int>(type));
}

// The gateway's answer: a JSON object whose "ret" is 0.
Value acceptedReply(const HttpRequest& request)
{
    // An empty Value stands for every kind of failure, and callers tell it apart with
    // isDictionary. A reply whose "ret" is not a number counts as refused.
    if (!request.response().succeeded() || request.statusCode() != 200)
        return {};
    Value reply = JSON::parseOrNull(request.responseText());
    if (!reply.isDictionary() || !reply["ret"].isNumber() || reply["ret"].longValue() != 0)
        return {};
    return reply;
}

std::string callbackScheme(ShareType type, const ShareAppKeys& keys)
{
    // With the app key "42", QQ answers on "tencent42", SinaWeibo on "wb42" and the two Weixi
    // types on plain "42".
    switch (type) {
    case ShareType::WeixiSession:
    case ShareType::WeixiTimeline:
        return keys.appKey;
    case ShareType::QQ:
    case ShareType::QQSpace:
        return "tencent" + keys.appKey;
    default:
        return "wb" + keys.appKey;
    }
}

} // namespace

ShareService& ShareService::shared()
{
    // The instance is never deleted, so the callback in authorize can hold a bare this, and no
    // destructor runs at exit.
    static auto* service = new ShareService;
    return *service;
}

void ShareService::reset()
{
    m_appKey.clear();
    m_platforms.clear();
    m_credentials.clear();
    m_installedClients.clear();
}

void ShareService::connectPlatform(ShareType type, ShareAppKeys keys)
{
    m_platforms[type] = std::move(keys);
}

bool ShareService::isConnected(ShareType type) const
{
    return m_platforms.contains(type);
}

bool ShareService::hasAuthorized(ShareType type) const
{
    return m_credentials.contains(type);
}

void ShareService::setCredential(ShareType type, Bytes credential)
{
    // Empty bytes remove the entry, so a stored token is never empty and hasAuthorized can simply
    // ask whether the key is there.
    if (credential.empty())
        m_credentials.erase(type);
    else
        m_credentials[type] = std::move(credential);
}

std::optional<Bytes> ShareService::credential(ShareType type) const
{
    auto found = m_credentials.find(type);
    if (found == m_credentials.end())
        return std::nullopt;
    return found->second;
}

void ShareService::cancelAuthorize(ShareType type)
{
    m_credentials.erase(type);
}

void ShareService::authorize(ShareType type, UIViewController& presenter, AuthorizeResult result)
{
    auto found = m_platforms.find(type);
    PlatformAuthorization::Client client;
    client.platform = static_cast<int>(type);
    // A platform that was not registered still goes to the authorisation page, with the app key
    // and redirect address left unset.
    if (found != m_platforms.end()) {
        client.appKey = found->second.appKey;
        client.redirectUri = found->second.redirectUri;
    }
    PlatformAuthorization::authorize(presenter, std::move(client), [this, type, result](ShareResponseState state, const Value& token) {
        if (state == ShareResponseState::Success) {
            // The token is stored before the result is reported, so the callback can share or ask
            // for the profile straight away.
            std::string accessToken = token["access_token"].stringValue();
            setCredential(type, Bytes(accessToken.begin(), accessToken.end()));
        }
        if (result)
            result(state);
    });
}

bool ShareService::isClientInstalled(ShareClient client) const
{
    return m_installedClients.contains(client);
}

void ShareService::setClientInstalled(ShareClient client, bool installed)
{
    if (installed)
        m_installedClients.insert(client);
    else
        m_installedClients.erase(client);
}

bool ShareService::handleOpenURL(const URL& url) const
{
    const std::string& scheme = url.scheme();
    // Platforms without an app key are skipped, since their scheme would shrink to a bare "wb",
    // "tencent" or nothing and could match a foreign address.
    return std::any_of(m_platforms.begin(), m_platforms.end(),
        [&](const auto& platform) { return !platform.second.appKey.empty() && callbackScheme(platform.first, platform.second) == scheme; });
}

ShareAttachment ShareService::imageWithPath(const std::string& path)
{
    // The file is not opened here, so a wrong path goes unnoticed until the share is sent.
    ShareAttachment attachment;
    attachment.path = path;
    return attachment;
}

ShareAttachment ShareService::jpegImageWithImage(const UIImage& image, double quality)
{
    ShareAttachment attachment;
    // A picture without pixels gives an empty attachment, which shareContent leaves out of the
    // form.
    if (!image.CGImage())
        return attachment;
    // The encoder takes whole percents: 0.8 becomes 80, and 1.7 is clamped to 100.
    int percent = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    attachment.data = ImageEncoder::encodeJPEG(*image.CGImage(), percent);
    attachment.mimeType = "image/jpeg";
    return attachment;
}

std::optional<std::string> ShareService::bearer(ShareType type) const
{
    auto token = credential(type);
    if (!token)
        return std::nullopt;
    return "Bearer " + std::string(token->begin(), token->end());
}

void ShareService::shareContent(const ShareContent& content, ShareType type, ShareResult result)
{
    auto request = HttpRequest::create(platformPath(type));
    request->setMethod("POST");
    request->setMultipartForm(true);
    request->addFormField("content", content.content);
    request->addFormField("defaultContent", content.defaultContent);
    request->addFormField("title", content.title);
    request->addFormField("url", content.url);
    request->addFormField("description", content.description);
    request->addFormField("mediaType", std::to_string(static_cast<int>(content.mediaType)));
    // A path wins over bytes when both are set.
    if (!content.image.path.empty())
        request->addFile("image", content.image.path);
    else if (!content.image.data.empty())
        request->addFileData("image", "image.jpg", content.image.data, content.image.mimeType);
    // A post without a token is still sent, just without the header; getUserInfo refuses instead.
    if (auto authorization = bearer(type))
        request->setHeader("Authorization", *authorization);
    // One handler serves both outcomes. "refused" means the gateway answered but did not accept
    // the post; otherwise the transport's own message is passed on.
    auto finish = [result](HttpRequest& sent) {
        if (!result)
            return;
        if (acceptedReply(sent).isDictionary())
            result(ShareResponseState::Success, {});
        else
            result(ShareResponseState::Fail, sent.response().succeeded() ? "refused" : sent.response().errorMessage);
    };
    request->setOnFinished(finish);
    request->setOnFailed(finish);
    request->start();
}

void ShareService::getUserInfo(ShareType type, UserInfoResult result)
{
    auto authorization = bearer(type);
    if (!authorization) {
        // Posted rather than called directly, so the caller never gets its result before
        // getUserInfo has returned.
        RunLoop::main().post([result] {
            if (result)
                result(false, {});
        });
        return;
    }
    auto request = HttpRequest::create(platformPath(type) + "/user");
    request->setHeader("Authorization", *authorization);
    auto finish = [result](HttpRequest& sent) {
        if (!result)
            return;
        Value reply = acceptedReply(sent);
        ShareUserInfo user;
        user.nickname = reply["nickname"].stringValue();
        result(reply.isDictionary(), user);
    };
    request->setOnFinished(finish);
    request->setOnFailed(finish);
    request->start();
}
