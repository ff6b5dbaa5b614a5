#pragma once

#include "Controller/ZRSDK/ZRAPIBase.h"

#include <optional>
#include <vector>

class UIViewController;
class ZROAuthDelegate;
class ZRUserInfoResponse;

// The comment-service operations that act for a user (posting, uploading,
// the user's profile and replies) and the authorisation state they carry:
// the access token (kept in the keychain) and the user's profile. Built
// once by ZRSDK from the stored token; the token then sent is the stored
// one, the built-in one installed at launch, or a new one after an
// authorisation.
class ZROAuthAPI : public ZRAPIBase {
public:
    using Text = std::optional<std::string>;
    using Delegate = std::weak_ptr<ZRRequestDelegate>;

    // Loads the stored token and, only when there is one, the stored profile.
    ZROAuthAPI(std::string clientId, std::string clientSecret, Text redirectUri);

    // POST "2/comment/submit" with "content", "app_type" = "50" and the
    // optional topic, share text, reply id, attachment addresses and share
    // list.
    std::shared_ptr<ZRBaseRequest> postComment_CommentContent_ShareContent_ReplyCommentId_AttachmentUrl_ShareList_RequestDelegate(
        const Text& topicId, const std::string& content, const Text& shareContent, std::optional<int64_t> replyCommentId,
        const std::optional<std::vector<std::string>>& attachmentUrls, const std::optional<std::vector<std::string>>& shareList,
        Delegate delegate) const;
    // POST "2/comment/attachment": the file under the form field "file".
    std::shared_ptr<ZRBaseRequest> addAttachment_Description_ReqDelegate(const std::string& filePath, const Text& description,
        Delegate delegate) const;
    // GET "2/user/info".
    std::shared_ptr<ZRBaseRequest> getUserInfo(Delegate delegate) const;
    // GET "2/user/replies".
    std::shared_ptr<ZRBaseRequest> getUserNewReply_pageNo_RequestDelegate(long pageSize, long pageNo, Delegate delegate) const;

    // The names joined by "|".
    static std::string getShareList(const std::vector<std::string>& shareList);

    // The token answer of an authorisation: held and stored.
    void didFinishGetAccessTokenWithParams(const Value& params);
    void updateUserInfo(std::shared_ptr<ZRUserInfoResponse> info);
    // Forgets the token and the profile, held and stored.
    void logout();

    // Presents the service's sign-in screen modally over `controller`, in a
    // navigation controller of its own; a platform id other than 0 names
    // the sign-in platform the page offers.
    void startAuthorizeWithController_authDelegate(UIViewController& controller, std::weak_ptr<ZROAuthDelegate> delegate) const;
    void startAuthorizeWithController_platformId_authDelegate(UIViewController& controller, int32_t platformId,
        std::weak_ptr<ZROAuthDelegate> delegate) const;

    Text redirectUri;
    std::shared_ptr<ZRAccessToken> accessToken;
    std::shared_ptr<ZRUserInfoResponse> userInfo;
    bool isGuest = false;
    Text guestEmail;
    Text guestNickName;

protected:
    std::shared_ptr<ZRAccessToken> currentAccessToken() const override { return accessToken; }
};
