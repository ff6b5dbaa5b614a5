/*
 * Runs the gift requests for details, grabbing, tao and captcha pictures against prepared answers,
 * checking both what goes out and what comes back. For the gift requests a recorder serves as
 * delegate, run starts the request and hands back its result, and requestsTo then shows the
 * recorded traffic. addGiftRoute puts a special answer in place for the calls that follow it. The
 * requests differ in the identity they need: a grab wants a bound site account, the captcha a
 * passport login, and tao neither.
 */
#include "GiftRequestTest.h"

#include "Model/Gift/Gift.h"
#include "Protocol/Gift/GiftCodeAnswer.h"
#include "Protocol/Gift/GiftDetailRequest.h"
#include "Protocol/Gift/GiftQiangRequest.h"
#include "Protocol/Gift/GiftTaoRequest.h"
#include "Protocol/Gift/VcodeRequest.h"
#include "devportal/PortalScrambledBodyCheck.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/Base64.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {

class GiftDetailRequestTest : public GiftRequestTest {
protected:
    // What the stand-in reads from a grab body.
    static Value unscrambled(const RecordedRequest& sent)
    {
        // A body that cannot be read becomes an empty Value, so the size checks in the tests fail.
        // The view borrows the bytes of `sent` and copies nothing.
        PortalScrambledBodyCheck check { "giftRequestMask", "giftRequestMaskFiller", {}, {} };
        return check.unscramble(std::string_view(reinterpret_cast<const char*>(sent.body.data()), sent.body.size())).value_or(Value());
    }
};

// Keeps null pictures as entries as well, so a test can wait on the count and still notice a
// failed load.
class PictureRecorder : public VcodeRequestDelegate {
public:
    void vcodeRequest_withVcodeImage(VcodeRequest&, const std::shared_ptr<UIImage>& image) override
    {
        images.push_back(image);
    }
    std::vector<std::shared_ptr<UIImage>> images;
};

} // namespace

TEST_F(GiftDetailRequestTest, DetailRefillsTheGiftInPlace)
{
    auto delegate = recorder();
    auto request = std::make_shared<GiftDetailRequest>();
    request->delegate = delegate;
    auto gift = std::make_shared<Gift>();
    // A leftover value that the answer must overwrite: the refill has to clear old fields as well
    // as set new ones.
    gift->account = "OLD";
    request->toBeFilledGift = gift;
    auto result = run(*delegate, [&] { request->giftDetailWithGiftId(70001); });
    // Compares pointers, so the result must be the very gift that was passed in, not an equal
    // copy.
    EXPECT_EQ(result.model, gift);
    EXPECT_EQ(gift->giftName, "星际远征新手礼包");
    EXPECT_EQ(gift->account, "");
    EXPECT_EQ(gift->giftStatus(), 1);

    auto sent = requestsTo("/mgame/api/v1/gift/giftinfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].query, "giftId=70001");

    // Without a gift to refill the answer makes one.
    auto fresh = std::make_shared<GiftDetailRequest>();
    fresh->delegate = delegate;
    result = run(*delegate, [&] { fresh->giftDetailWithGiftId(70001); });
    ASSERT_TRUE(result.modelAs<Gift>());
    EXPECT_EQ(fresh->toBeFilledGift, result.model);
}

TEST_F(GiftDetailRequestTest, AnEmptyDetailListHandsOnTheUnchangedGift)
{
    addGiftRoute("info.empty", "gift/giftinfo", R"({"errno": 0, "data": {"list": []}})");
    auto delegate = recorder();
    auto request = std::make_shared<GiftDetailRequest>();
    request->delegate = delegate;
    auto result = run(*delegate, [&] { request->giftDetailWithGiftId(5); });
    // With no gift to refill and nothing in the list, no gift is made up, yet the response still
    // counts as a success.
    EXPECT_EQ(result.model, nullptr);
    EXPECT_TRUE(request->response->success);

    // The list holds an entry this time, but the error number must keep it from being used, so the
    // gift keeps its name and is still handed on.
    addGiftRoute("info.gone", "gift/giftinfo", R"({"errno": 101, "message": "礼包不存在", "data": {"list": [{"giftId": 9}]}})");
    auto gift = std::make_shared<Gift>();
    gift->giftName = "留着";
    request->toBeFilledGift = gift;
    result = run(*delegate, [&] { request->giftDetailWithGiftId(5); });
    EXPECT_EQ(result.model, gift);
    EXPECT_EQ(gift->giftName, "留着");
    EXPECT_EQ(request->response->resultCode, 101);
}

TEST_F(GiftDetailRequestTest, GrabSendsASignedScrambledBodyAndTakesTheCode)
{
    auto delegate = recorder();
    auto request = std::make_shared<GiftQiangRequest>();
    request->delegate = delegate;
    auto gift = std::make_shared<Gift>();
    gift->giftId = 70001;
    // Without a bound account the grab is refused at once by its return value. Settling first
    // gives a request sent by mistake the time to be recorded.
    EXPECT_FALSE(request->qiangWithGift_andVcode(gift, std::nullopt));
    settle();
    EXPECT_TRUE(requestsTo("/mgame/api/v1/gift/qiangpost2").empty());

    bindSiteAccount();
    auto result = run(*delegate, [&] { EXPECT_TRUE(request->qiangWithGift_andVcode(gift, std::nullopt)); });
    auto response = result.modelAs<QGServerResponse>();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->success) << response->message.value_or("");
    // The code lands in the gift that was passed in, and its status moves to 3 along with it.
    EXPECT_EQ(gift->account, "XJYZ8K2M4N6P");
    EXPECT_EQ(gift->giftStatus(), 3);
    run(*delegate, [&] { request->qiangWithGift_andVcode(gift, "00010001000000000002000200020000"); });

    auto sent = requestsTo("/mgame/api/v1/gift/qiangpost2");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // The body is masked bytes, so the header must not announce a form.
    EXPECT_EQ(sent[0].header("Content-Type").find("form"), std::string::npos);
    EXPECT_EQ(sent[0].cookies, (RecordedRequest::Pairs { { "uid", "8001" }, { "skey", "skey-8001" } }));
    Value plain = unscrambled(sent[0]);
    EXPECT_EQ(plain.size(), 3u);
    // Numbers travel as strings in the body, so "70001" is compared as text.
    EXPECT_EQ(plain["giftId"], Value("70001"));
    EXPECT_EQ(plain["time"], Value("1800000000"));
    // The signature is the MD5 of the time followed directly by the gift id: "1800000000" and
    // "70001" join to "180000000070001".
    EXPECT_EQ(plain["sign"], Value(*stringFromMD5("180000000070001")));
    Value withAnswer = unscrambled(sent[1]);
    // The captcha answer is a fourth entry that is present only when one was given; the first grab
    // had three.
    EXPECT_EQ(withAnswer.size(), 4u);
    EXPECT_EQ(withAnswer["captcha"], Value("00010001000000000002000200020000"));
}

TEST_F(GiftDetailRequestTest, ScrambledBodyIsTheMaskedTextAndOneZero)
{
    std::string mask = ServiceSettings::shared().string("giftRequestMask");
    // The loop below relies on 52 as the place where the mask ends, so another mask length has to
    // stop the test here.
    ASSERT_EQ(mask.size(), 52u);
    // 60 bytes become 80 base64 characters: the first 52 meet the mask, the remaining 28 the
    // filler '~', and the closing zero makes the body 81 bytes long.
    std::string base64 = base64Encode(std::string(60, 'z'));
    ASSERT_GT(base64.size(), 52u);
    Bytes body = GiftQiangRequest::scrambledBody(base64, mask, '~');
    ASSERT_EQ(body.size(), base64.size() + 1);
    EXPECT_EQ(body.back(), 0);
    for (size_t i = 0; i < base64.size(); ++i)
        EXPECT_EQ(body[i], static_cast<uint8_t>(base64[i] ^ (i < 52 ? mask[i] : '~'))) << i;
    // A zero made by the mask stays in the body.
    Bytes zeros = GiftQiangRequest::scrambledBody(mask.substr(0, 5), mask, '~');
    // Text equal to the mask turns into five zeros, and the closing one makes six. The body's
    // length must therefore come from its size, not from the first zero in it.
    EXPECT_EQ(zeros, Bytes(6, 0));
}

TEST_F(GiftDetailRequestTest, GrabAndTaoAnswersWithoutACodeBecomeFailures)
{
    bindSiteAccount();
    auto delegate = recorder();
    auto grab = std::make_shared<GiftQiangRequest>();
    grab->delegate = delegate;
    auto gift = std::make_shared<Gift>();
    gift->giftId = 3;

    // The server reports success but hands out no code. The response must turn into a failure with
    // its own message and no result code, since the server gave no error number.
    addGiftRoute("qiang.empty", "gift/qiangpost2", R"({"errno": 0, "data": {"list": []}})");
    auto response = run(*delegate, [&] { grab->qiangWithGift_andVcode(gift, ""); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->success);
    EXPECT_EQ(response->resultCode, QGServerResponse::noResultCode);
    EXPECT_EQ(response->message, GiftCodeAnswer::noCodeMessage);

    // A null password beside a real account is still a code, and it is stored as an empty string.
    addGiftRoute("qiang.null", "gift/qiangpost2", R"({"errno": 0, "data": {"list": [{"account": "ACC", "password": null}]}})");
    run(*delegate, [&] { grab->qiangWithGift_andVcode(gift, ""); });
    EXPECT_EQ(gift->account, "ACC");
    EXPECT_EQ(gift->password, "");

    // A refusal passes on the server's number and message unchanged, and the gift keeps the
    // account from the answer before.
    addGiftRoute("qiang.refused", "gift/qiangpost2", R"({"errno": 109, "message": "请输入验证码"})");
    response = run(*delegate, [&] { grab->qiangWithGift_andVcode(gift, ""); }).modelAs<QGServerResponse>();
    EXPECT_EQ(response->resultCode, 109);
    EXPECT_EQ(response->message, "请输入验证码");
    EXPECT_EQ(gift->account, "ACC");
}

TEST_F(GiftDetailRequestTest, TaoSendsAFormAndLeavesTheGiftAlone)
{
    auto delegate = recorder();
    auto tao = std::make_shared<GiftTaoRequest>();
    tao->delegate = delegate;
    auto gift = std::make_shared<Gift>();
    gift->giftId = 70002;
    // Sent without any site identity: the site answers.
    auto response = run(*delegate, [&] { EXPECT_TRUE(tao->taoWithGift_andVcode(gift, std::nullopt)); }).modelAs<QGServerResponse>();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->success);
    EXPECT_EQ(response->list[0]["account"], Value("LZGTAO77Q1"));
    // Unlike a grab, tao leaves the code in the response's list, so whoever needs it must read it
    // from there.
    EXPECT_EQ(gift->account, "");
    run(*delegate, [&] { tao->taoWithGift_andVcode(gift, "00000000000100000002000000000001"); });

    auto sent = requestsTo("/mgame/api/v1/gift/taopost");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // Without a captcha answer the field is left out altogether instead of being sent empty.
    EXPECT_EQ(sent[0].bodyText(), "giftId=70002");
    EXPECT_EQ(sent[1].bodyText(), "giftId=70002&captcha=00000000000100000002000000000001");
}

TEST_F(GiftDetailRequestTest, CaptchaPictureArrivesOrNothingWithoutAToast)
{
    auto pictures = std::make_shared<PictureRecorder>();
    auto request = std::make_shared<VcodeRequest>();
    request->vcodeDelegate = pictures;
    // Returns false before the passport login, so nothing will reach the delegate.
    EXPECT_FALSE(request->requestVcodeImage());

    logInWithPassport();
    // Even at a scale of 3 the request must ask for mul=2, as the recorded query shows further
    // down.
    UIScreen::mainScreen().setScale(3);
    EXPECT_TRUE(request->requestVcodeImage());
    ASSERT_TRUE(runUntil([&] { return pictures->images.size() == 1; }));
    // The main screen is one shared object, so the scale of 3 must not linger into later tests.
    UIScreen::mainScreen().setScale(2);
    ASSERT_TRUE(pictures->images[0]);
    EXPECT_EQ(pictures->images[0]->size().width, 144);
    auto sent = requestsTo("/mgame/api/v1/gift/captcha");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "mul=2");
    // The picture request carries the three passport cookies, not the uid and skey pair that a
    // grab sends.
    EXPECT_EQ(sent[0].cookies, (RecordedRequest::Pairs { { "ppinforvik", "info" }, { "ppmdigorvik", "mdig" }, { "pprdigorvik", "rdig" } }));

    addGiftRoute("captcha.missing", "gift/captcha", R"({"errno": 1})", R"(, "status": 404)");
    request->requestVcodeImage();
    ASSERT_TRUE(runUntil([&] { return pictures->images.size() == 2; }));
    // A failed load still calls the delegate, with null, so a waiting screen learns that the
    // request has ended.
    EXPECT_EQ(pictures->images[1], nullptr);
    EXPECT_TRUE(toasts.empty());
}
