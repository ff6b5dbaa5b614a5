/*
 * Checks the comment client from the parameters of a call to the answer at the delegate. A request
 * is built with its query or form fields sorted by name, a nonce among them and a signature at the
 * end, and the test service verifies these before it answers. The helpers take recorded requests
 * apart again so that the order of names can be compared, not just their values. The later tests
 * leave the network out and call the signing, encoding and nonce functions directly with small
 * inputs.
 */
#include "tests/news/CommentTestSupport.h"

#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZRUtil.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/TextUtil.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Keeps the order and the repeats of the pairs, since both are part of what the tests compare.
std::vector<std::string> names(const RecordedRequest::Pairs& pairs)
{
    std::vector<std::string> result;
    for (const auto& pair : pairs)
        result.push_back(pair.first);
    return result;
}

// Splits the body at "&" before decoding. An "&" inside a value is still encoded at that point, so
// a comment text containing one stays in a single field. Each piece is cut at its first "=".
RecordedRequest::Pairs formFields(const RecordedRequest& request)
{
    RecordedRequest::Pairs fields;
    for (const auto& piece : TextUtil::componentsSeparatedByString(request.bodyText(), "&")) {
        auto equals = piece.find('=');
        fields.emplace_back(URLEncoding::decodeForm(piece.substr(0, equals)), URLEncoding::decodeForm(piece.substr(equals + 1)));
    }
    return fields;
}

// Returns the first match. The marker for an absent name differs from an empty string, so a field
// that was sent empty can be told from one that was not sent.
std::string valueOf(const RecordedRequest::Pairs& pairs, std::string_view name)
{
    for (const auto& [key, value] : pairs) {
        if (key == name)
            return value;
    }
    return "<missing>";
}

}

TEST_F(CommentClientTest, CountRequestIsSignedAsTheServiceChecksAndAnswersOnTheMainThread)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    // The client ID passed here is not the one that is sent. The check below finds the configured
    // ID in the query.
    auto request = shareApi()->getCommentCountWithSID_client_id_requestKey_RequestDelegate("7001_1_10009,2001_QG_90124", "another-client", "news-page-1", delegate);
    EXPECT_EQ(request->requestKey, "news-page-1");
    ASSERT_TRUE(run(request, *delegate));

    ASSERT_THAT(delegate->events, ElementsAre("success"));
    EXPECT_TRUE(delegate->onMainThread);
    EXPECT_EQ(delegate->answers[0]["result"]["7001_1_10009"]["sum"].intValue(), 23);
    EXPECT_EQ(delegate->requestKeys[0], "news-page-1");

    auto sent = commentRequests("2/topic/count");
    ASSERT_EQ(sent.size(), 1u);
    // Sorted names, the nonce among them, the signature last.
    EXPECT_THAT(names(sent[0].queryItems), ElementsAre("access_mode", "access_token", "client_id", "nonce", "requestKey", "topic_source_id", "sign"));
    EXPECT_EQ(sent[0].queryValue("client_id"), setting("commentClientId"));
    EXPECT_EQ(sent[0].queryValue("access_token"), setting("commentAccessToken"));
    EXPECT_EQ(sent[0].queryValue("access_mode"), "3");
    // Two digits for the second, 00 to 59, and three for the millisecond.
    EXPECT_THAT(sent[0].queryValue("nonce"), testing::MatchesRegex("[0-5][0-9][0-9][0-9][0-9]"));
    // Looks at the raw query, where the comma between the two IDs has to appear as %2C.
    EXPECT_THAT(sent[0].query, testing::HasSubstr("topic_source_id=7001_1_10009%2C2001_QG_90124"));
}

TEST_F(CommentClientTest, SecureRequestsCarryNeitherNonceNorSignature)
{
    // Has to be set before the request is made, because the parameters are put together at that
    // moment.
    shareApi()->useHTTPS = true;
    auto delegate = std::make_shared<RecordingZRDelegate>();
    // The two nullopt arguments, order and layout style, add no parameter. Only page number, page
    // size and topic ID join the three common names.
    ASSERT_TRUE(run(shareApi()->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate("7001", std::nullopt, 2, 20, std::nullopt, delegate), *delegate));

    auto sent = commentRequests("2/topic/comments");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(names(sent[0].queryItems), ElementsAre("access_mode", "access_token", "client_id", "page_no", "page_size", "topic_id"));
    // The stand-in insists on the signature of the plain address.
    ASSERT_THAT(delegate->events, ElementsAre("failure"));
    EXPECT_EQ(delegate->errors[0].domain, "API Failed");
}

TEST_F(CommentClientTest, OperationsLeaveOutWhatIsNotGiven)
{
    // Without a token, access_token is left out as well, so it is absent from both lists of names
    // below.
    oauthApi()->accessToken.reset();
    auto delegate = std::make_shared<RecordingZRDelegate>();
    ASSERT_TRUE(run(shareApi()->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(
                        std::nullopt, "新版本上线", "42_1_10009", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, delegate),
        *delegate));
    // A page number of -1 and a page size of 0 count as not given, just as nullopt does for the
    // texts.
    ASSERT_TRUE(run(shareApi()->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate(std::nullopt, "time", -1, 0, "1", delegate), *delegate));

    auto load = commentRequests("2/topic/load");
    ASSERT_EQ(load.size(), 1u);
    EXPECT_THAT(names(load[0].queryItems), ElementsAre("access_mode", "client_id", "nonce", "topic_source_id", "topic_title", "sign"));
    EXPECT_EQ(load[0].queryValue("topic_title"), "新版本上线");
    // The title is encoded as UTF-8 with three bytes for each character, so its five characters
    // become fifteen escapes.
    EXPECT_THAT(load[0].query, testing::HasSubstr("topic_title=%E6%96%B0%E7%89%88%E6%9C%AC%E4%B8%8A%E7%BA%BF"));
    auto list = commentRequests("2/topic/comments");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_THAT(names(list[0].queryItems), ElementsAre("access_mode", "client_id", "nonce", "order_by", "style", "sign"));
}

// The service answers the replies of a comment it holds, and none for
// another.
TEST_F(CommentClientTest, RepliesAreAskedByTheirComment)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    ASSERT_TRUE(run(shareApi()->getCommentReply_TopicId_PageSize_PageNo_RequestDelegate("880101", "7001", 20, 1, delegate), *delegate));
    ASSERT_TRUE(run(shareApi()->getCommentReply_TopicId_PageSize_PageNo_RequestDelegate("424242", "7001", 20, 1, delegate), *delegate));
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_FALSE(delegate->answers[0]["comments"].asArray().empty());
    EXPECT_TRUE(delegate->answers[1]["comments"].asArray().empty());
    // Index 1 is the second call. An unknown comment is still answered successfully, with an empty
    // list instead of an error.
    EXPECT_EQ(commentRequests("2/comment/replies")[1].queryValue("comment_id"), "424242");
}

TEST_F(CommentClientTest, PostingSendsSortedFormFieldsThenTheSignature)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    // The text holds spaces and an "&" to prove that it survives form encoding. The reply ID goes
    // in as a number and comes out of the form as text.
    auto request = oauthApi()->postComment_CommentContent_ShareContent_ReplyCommentId_AttachmentUrl_ShareList_RequestDelegate("7001",
        "好 文章 & 评论", std::nullopt, 1234567, std::vector<std::string> { "http://a.example/1.png", "http://a.example/2.png" },
        std::vector<std::string> { "sina", "wechat", "qq" }, delegate);
    ASSERT_TRUE(run(request, *delegate));
    // On a failure the service's own error text is printed with the check. The list of errors may
    // be empty, so that is tested first.
    ASSERT_THAT(delegate->events, ElementsAre("success")) << (delegate->errors.empty() ? "" : delegate->errors[0].userInfo["error"].stringValue());
    EXPECT_EQ(delegate->answers[0]["comment_id"].intValue(), 880301);

    auto sent = commentRequests("2/comment/submit");
    ASSERT_EQ(sent.size(), 1u);
    auto fields = formFields(sent[0]);
    // The two attachment addresses are sent as two fields of the same name, while the share list
    // is one field. The signature stands after topic_id, out of alphabetical order, because it is
    // added once the other fields are sorted.
    EXPECT_THAT(names(fields), ElementsAre("access_mode", "access_token", "app_type", "attachment_urls", "attachment_urls", "client_id", "content",
                                   "nonce", "reply_id", "share_list", "topic_id", "sign"));
    EXPECT_EQ(valueOf(fields, "content"), "好 文章 & 评论");
    EXPECT_EQ(valueOf(fields, "reply_id"), "1234567");
    EXPECT_EQ(valueOf(fields, "share_list"), "sina|wechat|qq");
    EXPECT_EQ(valueOf(fields, "app_type"), "50");
}

TEST_F(CommentClientTest, ShareListsJoinWithBars)
{
    EXPECT_EQ(ZROAuthAPI::getShareList({ "sina", "wechat", "qq" }), "sina|wechat|qq");
    EXPECT_EQ(ZROAuthAPI::getShareList({}), "");
    // An empty entry keeps its place and leaves a leading bar. An empty list above gives an empty
    // string.
    EXPECT_EQ(ZROAuthAPI::getShareList({ "", "qq" }), "|qq");
}

TEST_F(CommentClientTest, ARequestWithAForgedSignatureIsRefusedByTheService)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    auto sdk = ZRSDK::getInstance();
    // The client ID stays the configured one, so the refusal below comes from the signature and
    // not from an unknown client. This has to precede the request, whose signature is fixed when
    // it is created.
    sdk->initWithClientId_ClientSecret_RedirectUri(setting("commentClientId"), "00000000000000000000000000000000", std::nullopt);
    sdk->getStatus();
    ASSERT_TRUE(run(shareApi()->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate("7001", std::nullopt, 1, 20, std::nullopt, delegate), *delegate));
    ASSERT_THAT(delegate->events, ElementsAre("failure"));
    // A wrong signature has its own code, 21304, different from the 21303 of a repeated request.
    EXPECT_EQ(delegate->errors[0].code, 21304);
    EXPECT_EQ(delegate->errors[0].userInfo["user_friendly_msg"].stringValue(), "数据请求错误");
}

TEST_F(CommentClientTest, ARepeatedNonceAndSignatureIsRefusedAsAReplay)
{
    auto delegate = std::make_shared<RecordingZRDelegate>();
    // The address is complete, nonce and signature included, as soon as the request is created. It
    // can therefore be copied before anything is sent.
    auto first = shareApi()->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate("7001", std::nullopt, 1, 20, std::nullopt, delegate);
    // The same query, nonce and signature included, sent again.
    auto sentURL = first->request()->url();
    auto question = sentURL.find('?');
    // Rebuilds the request from the address before the "?" and the decoded query. Going through
    // the API call again would make a new nonce and signature.
    auto replay = ZRGetRequest::createWithSecureUrl_PostParams(sentURL.substr(0, question), ZRUtil::DecodeGetParams(sentURL.substr(question + 1)));
    replay->delegate = delegate;
    // The first request must be answered before the repeat is sent, because the service refuses
    // only a pair it has already seen.
    ASSERT_TRUE(run(first, *delegate));
    ASSERT_TRUE(run(replay, *delegate));
    ASSERT_THAT(delegate->events, ElementsAre("success", "failure"));
    EXPECT_EQ(delegate->errors[0].code, 21303);
}

TEST_F(CommentClientTest, TheSignatureCoversTextParametersInKeyOrderFollowedByTheSecret)
{
    Dictionary params { { "b", "2" }, { "a", "1" }, { "count", 7 }, { "nonce", "07123" } };
    // Names are sorted and joined to their values without separators, and the secret follows. The
    // count is a number, not a text, so it is left out of the signed text.
    EXPECT_EQ(ZRUtil::signedTextWithParaDict_clientSecret(params, "s3cr3t"), "a=1b=2nonce=07123s3cr3t");
    // The secret is used twice, as the HMAC key and as the end of the text.
    auto expected = Base64::encode(Crypto::hmacSHA1("s3cr3t", "a=1b=2nonce=07123s3cr3t"));
    EXPECT_EQ(ZRUtil::getSignatureWithParaDict_clientSecret(params, "s3cr3t"), expected);
    // HMAC-SHA1 gives 20 bytes, which Base64 turns into 28 characters, padding included.
    EXPECT_EQ(expected.size(), 28u);
}

TEST_F(CommentClientTest, QueryStringsEncodeAndDecode)
{
    EXPECT_EQ(ZRUtil::EncodeGetParams({ { "page_size", "20" }, { "client_id", "c" }, { "access_mode", "3" } }), "access_mode=3&client_id=c&page_size=20");
    // Sorting goes by character code, so "B" comes before "b", and page_no comes before page_size.
    EXPECT_EQ(ZRUtil::EncodeGetParams({ { "b", "x" }, { "B", "y" }, { "page_size", "1" }, { "page_no", "2" } }), "B=y&b=x&page_no=2&page_size=1");
    // A space becomes %20, not "+", and a real plus sign becomes %2B, so the two cannot be
    // confused when decoded.
    EXPECT_EQ(ZRUtil::EncodeGetParams({ { "t", "a b/c+d=e&f" } }), "t=a%20b%2Fc%2Bd%3De%26f");
    EXPECT_EQ(ZRUtil::EncodeGetParams({}), "");

    // Of the four pieces two are dropped: "noequals" has no "=" and "x=1=2" has more than one.
    auto decoded = ZRUtil::DecodeGetParams("code=ab%20c&noequals&x=1=2&code2=%E8%AF%84");
    EXPECT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded["code"].stringValue(), "ab c");
    EXPECT_EQ(decoded["code2"].stringValue(), "评");
    // When a name is repeated, the last value wins.
    EXPECT_EQ(ZRUtil::DecodeGetParams("a=1&a=2")["a"].stringValue(), "2");
}

TEST_F(CommentClientTest, NonceIsSecondAndMillisecond)
{
    // 07.1235 seconds past a whole minute.
    Clock::setCurrent(std::make_shared<TestClock>(60.0 * 23333333 + 7.1235, 0));
    EXPECT_EQ(ZRBaseRequest::getTimeNow(), "07123");
}
