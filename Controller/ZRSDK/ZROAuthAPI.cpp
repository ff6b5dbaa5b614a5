/*
 * Builds the comment, attachment and user requests, and keeps the sign-in state in memory and in
 * storage. The constructor restores a stored token, didFinishGetAccessTokenWithParams and
 * updateUserInfo replace and save what a sign-in brings, and logout clears both places. The
 * request methods only gather parameters and pass them to the base's getRequest or postRequest, so
 * the caller still has to queue the result. Sign-in itself runs in a controller presented over the
 * caller's.
 */
#include "Controller/ZRSDK/ZROAuthAPI.h"

#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZROAuthController.h"
#include "Controller/ZRSDK/ZRUserInfoResponse.h"
#include "Controller/ZRSDK/ZRUtil.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"

namespace {

Value textList(const std::vector<std::string>& texts)
{
    Array list;
    for (const auto& text : texts)
        list.emplace_back(text);
    return Value(std::move(list));
}

}

ZROAuthAPI::ZROAuthAPI(std::string clientId, std::string clientSecret, Text redirectUri)
    : ZRAPIBase(std::move(clientId), std::move(clientSecret))
    , redirectUri(std::move(redirectUri))
    , accessToken(ZRUtil::loadAccessToken())
{
    // Stored user info is loaded only along with a token; without one it is left unread.
    if (accessToken)
        userInfo = ZRUtil::loadUserInfo();
}

std::shared_ptr<ZRBaseRequest> ZROAuthAPI::postComment_CommentContent_ShareContent_ReplyCommentId_AttachmentUrl_ShareList_RequestDelegate(
    const Text& topicId, const std::string& content, const Text& shareContent, std::optional<int64_t> replyCommentId,
    const std::optional<std::vector<std::string>>& attachmentUrls, const std::optional<std::vector<std::string>>& shareList,
    Delegate delegate) const
{
    // The content is sent even when empty, while the optional values below add their key only when
    // given.
    Dictionary params { { "content", content } };
    setIfGiven(params, "topic_id", topicId);
    setIfGiven(params, "share_content", shareContent);
    if (replyCommentId)
        params.set("reply_id", std::to_string(*replyCommentId));
    // Given but empty lists still send their key: the attachments as an empty array, the share
    // list as an empty text.
    if (attachmentUrls)
        params.set("attachment_urls", textList(*attachmentUrls));
    if (shareList)
        params.set("share_list", getShareList(*shareList));
    params.set("app_type", "50");
    return postRequest("2/comment/submit", std::move(params), std::move(delegate));
}

std::shared_ptr<ZRBaseRequest> ZROAuthAPI::addAttachment_Description_ReqDelegate(const std::string& filePath, const Text& description,
    Delegate delegate) const
{
    Dictionary params;
    setIfGiven(params, "description", description);
    auto request = postRequest("2/comment/attachment", std::move(params), std::move(delegate));
    // The cast holds because postRequest builds a ZRPostRequest and merely returns it as the base
    // type. The file has to be added here, before the caller queues the request.
    std::static_pointer_cast<ZRPostRequest>(request)->addPostFile(filePath);
    return request;
}

std::shared_ptr<ZRBaseRequest> ZROAuthAPI::getUserInfo(Delegate delegate) const
{
    return getRequest("2/user/info", {}, std::move(delegate));
}

std::shared_ptr<ZRBaseRequest> ZROAuthAPI::getUserNewReply_pageNo_RequestDelegate(long pageSize, long pageNo, Delegate delegate) const
{
    // Both numbers are sent as given, zero and negative ones included, since setIfPositive is not
    // used here.
    Dictionary params { { "page_size", std::to_string(pageSize) }, { "page_no", std::to_string(pageNo) } };
    return getRequest("2/user/replies", std::move(params), std::move(delegate));
}

std::string ZROAuthAPI::getShareList(const std::vector<std::string>& shareList)
{
    std::string joined;
    // The separator goes before every element but the first: "a", "b" and "c" give "a|b|c", a
    // single element stands alone, and an empty list gives an empty text.
    for (size_t i = 0; i < shareList.size(); ++i) {
        if (i > 0)
            joined += '|';
        joined += shareList[i];
    }
    return joined;
}

void ZROAuthAPI::didFinishGetAccessTokenWithParams(const Value& params)
{
    // The old token is replaced as a whole, so nothing of it survives when the new answer lacks a
    // field.
    accessToken = std::make_shared<ZRAccessToken>(params);
    ZRUtil::saveAccessToken(*accessToken);
}

void ZROAuthAPI::updateUserInfo(std::shared_ptr<ZRUserInfoResponse> info)
{
    // The guest state ends even when the info is null; in that case the info in memory is cleared,
    // but the stored one stays as it was.
    isGuest = false;
    userInfo = std::move(info);
    if (userInfo)
        ZRUtil::saveUserInfo(*userInfo);
}

void ZROAuthAPI::logout()
{
    // The stored copies must go as well as the members, or the next ZROAuthAPI would load the
    // token again in its constructor.
    ZRUtil::deleteAccessToken();
    ZRUtil::deleteUserInfo();
    accessToken.reset();
    userInfo.reset();
    guestEmail.reset();
    guestNickName.reset();
}

void ZROAuthAPI::startAuthorizeWithController_authDelegate(UIViewController& controller, std::weak_ptr<ZROAuthDelegate> delegate) const
{
    // Same sign-in, with 0 as the platform id.
    startAuthorizeWithController_platformId_authDelegate(controller, 0, std::move(delegate));
}

void ZROAuthAPI::startAuthorizeWithController_platformId_authDelegate(UIViewController& controller, int32_t platformId,
    std::weak_ptr<ZROAuthDelegate> delegate) const
{
    // A missing redirect address is passed on as an empty text.
    auto signIn = std::make_shared<ZROAuthController>(clientId, clientSecret, redirectUri.value_or(""), platformId);
    // The delegate is set before the controller is presented, so it is in place when the sign-in
    // begins.
    signIn->authDelegate = std::move(delegate);
    // The navigation controller is what gets presented, with the sign-in as its root; it supplies
    // the bar styled below.
    auto navigation = std::make_shared<UINavigationController>(signIn);
    navigation->navigationBar()->setBackgroundImage_forBarMetrics(UIImage::imageNamed("navibar_background.png"), UIBarMetrics::Default);
    navigation->navigationBar()->setBarStyle(UIBarStyle::Black);
    controller.presentViewController_animated_completion(navigation, true, nullptr);
}
