/*
 * Checks the library's helper functions: escaping, order signing, picture resizing, payment
 * messages, avatar files and the registration of an app id. The order test starts from
 * requiredOnly, so fields left unset there must also stay out of the text that is sent. Tests that
 * need the log or recorded notifications run on the PassportTest fixture, and the pure functions
 * run as plain tests.
 */
#include "tests/usercenter/PassportTestSupport.h"

#include "ZRUserCenter/ZRUCOrderInfo.h"
#include "devportal/PortalPictures.h"
#include "platform/foundation/Crypto.h"
#include "platform/services/ShareService.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// The goods name holds spaces, an ampersand and Chinese characters on purpose: they appear raw in
// the signed text and escaped in the parameters.
ZRUCOrderInfo requiredOnly()
{
    ZRUCOrderInfo order;
    order.orderType = 1;
    order.bpId = "bp-01";
    order.bpKey = "bp-key-01";
    order.bpOrderId = "A1001";
    order.goodsName = "月卡 & 礼包";
    order.totalPrice = "30.00";
    order.content = "c";
    order.uid = "100200";
    order.dicId = "77";
    order.ppinforvik = "pi";
    return order;
}

}

TEST(LibraryToolsTest, PercentEscapesDecodeBackWithPlusAsSpace)
{
    // A plus decodes to a space, and the three bytes E4 B8 AD come together as one UTF-8
    // character.
    EXPECT_EQ(ZRUCUtil::decodeFromPercentEscapeString("a+b%20c%E4%B8%AD%2F"), "a b c中/");
    // The text contains a real plus. It survives the round trip just if encoding escapes it, since
    // a bare plus would come back as a space.
    std::string text = "p&w= d+/~中";
    EXPECT_EQ(ZRUCUtil::decodeFromPercentEscapeString(ZRUCUtil::encodeToPercentEscapeString(text)), text);
}

TEST(LibraryToolsTest, TheOlderOrderFormsTakeDicIdOnlyAsTheOrderHoldsIt)
{
    ZRUCOrderInfo order = requiredOnly();
    // The signed text joins the fields in alphabetical order of their keys with unescaped values,
    // and the order's bpKey is added at the end before hashing. The uid goes in under unid and the
    // price under totalPriceStr, so a renamed or reordered field changes the signature.
    std::string signedText = "antiPhishingKey=k1&bpId=bp-01&bpOrderId=A1001&content=c&dicId=77&goodsName=月卡 & 礼包&totalPriceStr=30.00&unid=100200";
    EXPECT_EQ(ZRUCUtil::signForOrderInfo_withAntiPhishingKey(order, "k1"), Crypto::md5Hex(signedText + "bp-key-01"));
    std::string params = ZRUCUtil::paramStringForOrderInfo_withAntiPhishingKey(order, "k1");
    // The sign sent in the parameters is the one from signForIAPOrderInfo_withAntiphishKey, and it
    // stands second, right after bpId.
    EXPECT_THAT(params, testing::StartsWith("bpId=bp-01&sign=" + ZRUCUtil::signForIAPOrderInfo_withAntiphishKey(order, "k1") + "&bpOrderId=A1001"));
    EXPECT_THAT(params, HasSubstr("&unid=100200&antiPhishingKey=k1&ppinf=pi&dicId=77"));
    // The ampersand inside the name must be sent as %26, or it would end the field early.
    EXPECT_THAT(params, HasSubstr("goodsName=%E6%9C%88%E5%8D%A1%20%26%20"));
    EXPECT_THAT(params, testing::Not(HasSubstr("payCurrency")));
}

TEST(LibraryToolsTest, ResizeImageKeepsTheHundredColumnsTheCutReaches)
{
    // A square source gives a square result: 300 by 300 becomes 120 by 120.
    auto picture = UIImage::imageWithData(PortalPictures::png(300, 300, 0xff3366cc));
    auto resized = ZRUCUtil::resizeImage(picture);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->CGImage()->width(), 120u);
    EXPECT_EQ(resized->CGImage()->height(), 120u);
}

TEST_F(PassportTest, AThirdPayErrorIsLoggedWithItsPlatformAndAnnouncedWithTheBareMessage)
{
    // Has to exist before the call, as it records what is announced while it is listening.
    NotificationRecorder recorder({ "zruc_notification_third_pay_result" });
    ZRUCUtil::thirdPayNotifyAppErrorMsg_withPlat("支付失败", 2);
    EXPECT_THAT(logText(), HasSubstr("[ZRUC Log] : 支付失败, 支付平台:微信"));
    ASSERT_EQ(recorder.count(), 1u);
    // The platform's name is added for the log alone; listeners get the bare message and the
    // number. The dictionary is compared as a whole, so the key thid_pay_plat has to keep this
    // spelling.
    EXPECT_EQ(recorder.received()[0].userInfo, Value::dictionary({ { "status", 0 }, { "msg", "支付失败" }, { "thid_pay_plat", 2 } }));
}

TEST_F(PassportTest, AvatarFilesAreKeptByUidInTheCacheFolder)
{
    // Without a saved file there is no path at all, so callers can test the result before loading.
    EXPECT_FALSE(ZRUCUtil::headImagePathForUid("100200"));
    auto picture = UIImage::imageWithData(PortalPictures::png(40, 40, 0xff3366cc));
    std::string path = ZRUCUtil::saveUserHeadImage_forUid(picture, "100200");
    EXPECT_THAT(path, testing::EndsWith("/zrucsdkcache/100200@2x.jpg"));
    EXPECT_EQ(ZRUCUtil::headImagePathForUid("100200"), path);
    // Reading the file back shows that a picture was really written, not just that a path was made
    // up.
    EXPECT_TRUE(UIImage::imageWithContentsOfFile(path));
}

TEST_F(PassportTest, AWeChatAppIdIsRegisteredWithTheShareService)
{
    // The share service is shared by the process, so it is reset before the test and again after
    // it, to keep the connection from reaching other tests.
    ShareService::shared().reset();
    // An empty app id is refused and connects nothing, while an empty description is accepted.
    EXPECT_FALSE(ZRUCManager::sharedInstance().setWeiXinAppId_description("", "orvik"));
    EXPECT_FALSE(ShareService::shared().isConnected(ShareType::WeixiSession));
    EXPECT_TRUE(ZRUCManager::sharedInstance().setWeiXinAppId_description("wx01", ""));
    EXPECT_TRUE(ShareService::shared().isConnected(ShareType::WeixiSession));
    ShareService::shared().reset();
}
