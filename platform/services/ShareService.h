#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

class UIImage;
class UIViewController;

// The social platforms, numbered as the share screens hand them around.
enum class ShareType : int {
    SinaWeibo = 1,
    TencentWeibo = 2,
    PelkoWeibo = 3,
    QQSpace = 6,
    WeixiSession = 22,
    WeixiTimeline = 23,
    QQ = 24,
};

// The platforms' own apps whose presence decides what can be shared.
enum class ShareClient {
    WeChat,
    QQ,
    QZone,
};

enum class ShareResponseState {
    Begin = 0,
    Success = 1,
    Fail = 2,
    Cancel = 3,
};

enum class ShareMediaType {
    Text = 0,
    Image = 1,
    // A web page with a picture.
    News = 2,
};

// What an app registers for a platform. The client secret stays with the
// share gateway.
struct ShareAppKeys {
    std::string appKey;
    std::string redirectUri;
};

// A picture attached to a share: a file as it is, or encoded bytes.
struct ShareAttachment {
    std::string path;
    Bytes data;
    std::string mimeType;

    bool isEmpty() const { return path.empty() && data.empty(); }
};

struct ShareContent {
    std::string content;
    std::string defaultContent;
    ShareAttachment image;
    std::string title;
    std::string url;
    std::string description;
    ShareMediaType mediaType = ShareMediaType::Text;
};

struct ShareUserInfo {
    std::string nickname;
};

// The share service: the platforms the app registered, the authorisations
// it holds for them, which of their apps are present, and the sending of
// posts. Posts and profile questions go to the share gateway (the
// "shareGateway" service of the settings), which speaks to the platforms:
// POST "share/<platform number>" as a multipart form (content, default
// content, title, url, description, media type, the picture as "image"),
// GET "share/<platform number>/user"; an authorisation goes along as a
// bearer token. The gateway answers {"ret": 0, ...} on success.
//
// No platform app is installed on this desktop unless a person or a test
// says so (setClientInstalled). Main thread; results arrive on it.
class ShareService {
public:
    using ShareResult = std::function<void(ShareResponseState state, const std::string& error)>;
    using UserInfoResult = std::function<void(bool success, const ShareUserInfo& user)>;

    static ShareService& shared();
    // Forgets every registration, authorisation and installed app (tests).
    void reset();

    // The app's own key with the share service, registered at launch.
    void registerApp(std::string appKey) { m_appKey = std::move(appKey); }
    const std::string& appKey() const { return m_appKey; }

    void connectPlatform(ShareType type, ShareAppKeys keys);
    bool isConnected(ShareType type) const;

    // Authorisations: the platform's token as stored by the app.
    bool hasAuthorized(ShareType type) const;
    void setCredential(ShareType type, Bytes credential);
    std::optional<Bytes> credential(ShareType type) const;
    void cancelAuthorize(ShareType type);
    // Asks the user's consent on the platform-account authorisation page
    // (PlatformAuthorization) presented over `presenter`; on a grant the
    // platform's token becomes its credential. The result comes once, later:
    // Success, Fail (refused or failed) or Cancel (the user closed the page).
    using AuthorizeResult = std::function<void(ShareResponseState state)>;
    void authorize(ShareType type, UIViewController& presenter, AuthorizeResult result);

    bool isClientInstalled(ShareClient client) const;
    void setClientInstalled(ShareClient client, bool installed);

    // Whether `url` is a platform's answer to the app (its scheme is one of
    // a registered platform's call-back schemes).
    bool handleOpenURL(const URL& url) const;

    // The picture file at `path` attached as it is.
    static ShareAttachment imageWithPath(const std::string& path);
    // A JPEG of `image` at `quality` (0 to 1).
    static ShareAttachment jpegImageWithImage(const UIImage& image, double quality);

    // Sends `content` to the platform; the result comes once, later.
    void shareContent(const ShareContent& content, ShareType type, ShareResult result);
    // The user's profile on the platform; fails without an authorisation.
    void getUserInfo(ShareType type, UserInfoResult result);

private:
    ShareService() = default;
    std::optional<std::string> bearer(ShareType type) const;

    std::string m_appKey;
    std::map<ShareType, ShareAppKeys> m_platforms;
    std::map<ShareType, Bytes> m_credentials;
    std::set<ShareClient> m_installedClients;
};
