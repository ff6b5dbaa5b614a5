#include "tests/usercenter/PassportTestSupport.h"

#include "ZRUserCenter/ZRUCOrderInfo.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/URLEncoding.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// The goods name holds a space, an ampersand and Chinese characters on purpose: its raw form in
// the signed text then differs from its encoded form in the parameters. The fields not set here
// keep their defaults, and the first test expects none of them in the output.
ZRUCOrderInfo requiredOnlyOrder()
{
    ZRUCOrderInfo order;
    order.bpId = "bp01";
    order.bpKey = "partner-key";
    order.bpOrderId = "A1001";
    order.goodsName = "金币 100&个";
    order.totalPrice = "6.00";
    order.content = "coins";
    order.uid = "100200";
    return order;
}

}

class PassportOrderTest : public PassportTest {
protected:
    void SetUp() override
    {
        PassportTest::SetUp();
        setCredentials();
    }

    // Turns an asynchronous call into a plain return value. If no answer comes in time the
    // expectation fails, but the test goes on with a null Value instead of reading an empty
    // optional.
    static Value run(const std::function<void(ZRUCPassportLib::Completion)>& call)
    {
        std::optional<Value> result;
        call([&](const Value& answer) { result = answer; });
        EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
        return result.value_or(Value());
    }
};

TEST_F(PassportOrderTest, SignatureAndParametersOfAnOrderWithOnlyItsRequiredFields)
{
    auto order = requiredOnlyOrder();
    // The signed text takes its names in alphabetical order with raw values, writes uid as unid
    // and totalPrice as totalPriceStr, and appends the partner key with no separator, hence
    // "100200partner-key".
    std::string signedText = "antiPhishingKey=K1&bpId=bp01&bpOrderId=A1001&content=coins&goodsName=金币 100&个&totalPriceStr=6.00&unid=100200partner-key";
    std::string sign = Crypto::md5Hex(signedText);
    EXPECT_EQ(ZRUCUtil::signForIAPOrderInfo_withAntiphishKey(order, "K1"), sign);
    // The parameters keep an order of their own, with the sign right after bpId. Values are
    // percent-encoded here, so "100&" becomes "100%26", and the partner key itself is not sent.
    EXPECT_EQ(ZRUCUtil::paramStringForIAPOrderInfo_withAntiphishKey(order, "K1"),
        "antiPhishingKey=K1&bpId=bp01&sign=" + sign + "&bpOrderId=A1001&goodsName=%E9%87%91%E5%B8%81%20100%26%E4%B8%AA&totalPriceStr=6.00&content=coins&unid=100200");
}

TEST_F(PassportOrderTest, InAppOrdersCarryTheFixedDictionaryIdAndTheExtras)
{
    auto order = requiredOnlyOrder();
    order.orderType = 1;
    order.dicId = "555";
    order.priceLocale = "CNY";
    order.ppinforvik = "ppinf x";
    // These bytes give "+/8B" in Base64, which has both characters that a query must escape;
    // encoded they become "%2B%2F8B".
    order.transactionReceipt = Bytes { 0xfb, 0xff, 0x01 };
    std::string params = ZRUCUtil::paramStringForIAPOrderInfo_withAntiphishKey(order, "K1");
    EXPECT_THAT(params, HasSubstr("&ppinf=ppinf%20x&dicId=999401&payCurrency=CNY&transactionReceipt=%2B%2F8B"));
    // For order type 1 the order's own dicId is replaced by the fixed one, not sent beside it.
    EXPECT_THAT(params, testing::Not(HasSubstr("555")));

    order.orderType = 0;
    order.dicId.clear();
    EXPECT_THAT(ZRUCUtil::paramStringForIAPOrderInfo_withAntiphishKey(order, "K1"), testing::Not(HasSubstr("dicId")));
    EXPECT_THAT(ZRUCUtil::getUrlForOrderInfo_withAntiPhishingKey(order, "K1"), testing::StartsWith(url("/pay/kelpay/front/order/createOrder4Mobile.do?antiPhishingKey=K1&")));
}

TEST_F(PassportOrderTest, OrderQueryPreconditionsAndTheParsedReply)
{
    EXPECT_EQ(run([](auto done) { ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler("", "", done); }),
        Value::dictionary({ { "status", 0 }, { "msg", "查询订单接口，订单id参数不能为空" } }));
    Value reply = run([](auto done) { ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler("A1001,A1002", "bp01", done); });
    EXPECT_EQ(reply["orders"][0]["state"].stringValue(), "TRADE_SUCCESS");
    auto sent = portal().requestsTo("/pay/pp-service-impl/api/order/findOrdersForMobile.do");
    // A count of one also shows that the call with empty ids above was refused before any request
    // went out.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("bpId"), "bp01");
    EXPECT_EQ(sent[0].queryValue("orderSerialNOs"), "A1001,A1002");

    // Ids are values of the query, never more of it.
    run([](auto done) { ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler("A1&bpId=other#x", "bp 01&orderSerialNOs=Z", done); });
    sent = portal().requestsTo("/pay/pp-service-impl/api/order/findOrdersForMobile.do");
    ASSERT_EQ(sent.size(), 2u);
    // The portal has split and decoded the query. Still finding exactly two pairs shows that "&",
    // "=" and "#" inside an id were escaped and did not start a pair or a fragment.
    EXPECT_EQ(sent[1].queryItems, (RecordedRequest::Pairs { { "bpId", "bp 01&orderSerialNOs=Z" }, { "orderSerialNOs", "A1&bpId=other#x" } }));
}

TEST_F(PassportOrderTest, ValidationAsksForTheKeyThenPostsTheSignedOrder)
{
    auto order = requiredOnlyOrder();
    // The partner's key is a secret setting, which the pay service checks
    // the sign with.
    order.bpKey = ServiceSettings::shared().string("payBpKey");
    order.transactionReceipt = Bytes { 1, 2, 3 };
    // The login is checked before the order's fields. This must run before setUserLogined below,
    // since the order is otherwise complete.
    EXPECT_EQ(run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(order, done); })["msg"].stringValue(), "用户未登录，不能进行验证");

    ZRUCManager::sharedInstance().setUserLogined(true);
    // Each faulty order is a copy, so that the complete one can still be posted afterwards.
    ZRUCOrderInfo incomplete = order;
    incomplete.uid.clear();
    EXPECT_EQ(run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(incomplete, done); })["msg"].stringValue(), "查询IAP订单接口，orderInfo参数不合法，请检查各字段");
    ZRUCOrderInfo noReceipt = order;
    noReceipt.transactionReceipt.clear();
    EXPECT_EQ(run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(noReceipt, done); })["msg"].stringValue(), "查询IAP订单接口，transactionReceipt参数不能为空");

    Value result = run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(order, done); });
    EXPECT_EQ(result, Value::dictionary({ { "status", 1 }, { "data", Value::dictionary({ { "orderId", "P20261214001" } }) } }));
    auto posted = portal().requestsTo("/pay/kelpay/front/order/createOrder4IAP.do");
    // One post in all: the three refused calls above never reached this address.
    ASSERT_EQ(posted.size(), 1u);
    // The expected body is built with the anti-phishing key the portal hands out, so equality
    // shows that the library fetched that key first and signed with it.
    EXPECT_EQ(posted[0].bodyText(), ZRUCUtil::paramStringForIAPOrderInfo_withAntiphishKey(order, "aphk-3c9e1f"));

    // A different partner key changes only the sign. The service refuses it, and the caller gets
    // the general failure message.
    ZRUCOrderInfo otherKey = order;
    otherKey.bpKey = "partner-key";
    EXPECT_EQ(run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(otherKey, done); }), Value::dictionary({ { "status", 0 }, { "msg", "验证失败" } }));

    addReply("POST", "/pay/kelpay/front/order/createOrder4IAP.do", Value::dictionary({ { "result", "fail" } }));
    EXPECT_EQ(run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(order, done); }), Value::dictionary({ { "status", 0 }, { "msg", "验证失败" } }));
    std::string error;
    // The fault is attached by route name, and "POST " plus the path is the name addReply has just
    // given its route, so the reply has to be added first.
    ASSERT_TRUE(portal().setFault("POST /pay/kelpay/front/order/createOrder4IAP.do", *PortalFault::fromValue(Value::dictionary({ { "kind", "drop" } }), error)));
    Value dropped = run([&](auto done) { ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(order, done); });
    EXPECT_EQ(dropped["status"].intValue(), 0);
    EXPECT_FALSE(dropped["msg"].stringValue().empty());
}

TEST_F(PassportOrderTest, TwoQueriesInARowEachGetTheirOwnReply)
{
    // Both completions write into this vector, so it has to outlive them; the wait for two replies
    // ensures that and also guards the indexing below.
    std::vector<Value> replies;
    ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler("A1", "bp01", [&](const Value& reply) { replies.push_back(reply); });
    ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler("A2", "bp01", [&](const Value& reply) { replies.push_back(reply); });
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[0]["result"].stringValue(), "success");
    EXPECT_EQ(replies[1]["result"].stringValue(), "success");
}
