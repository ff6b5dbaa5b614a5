/*
 * Follows a payment from an order to the announced trade status. Creating the controller needs a
 * logged-in user and a complete order; once pushed, it fetches an anti-phishing key and loads the
 * order page, whose pay link leads to an address carrying a tradeStatus. That address closes the
 * page, but the status announced is the state the pay service gives when asked about the order.
 * Recorders therefore have to be in place before the link is clicked, and tests that click it are
 * skipped where no display is available.
 */
#include "tests/usercenter/ScreenTestSupport.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCWebPayViewController.h"
#include "platform/web/UIWebView.h"
#include "devportal/PortalFault.h"
#include "tests/support/NeedsDisplay.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

// The pay page a host app opens for an order.
class PayPageTest : public UserCenterScreenTest {
protected:
    void SetUp() override
    {
        UserCenterScreenTest::SetUp();
        ZRUCManager::sharedInstance().setUserLogined(true);
        m_order.bpId = "bp-01";
        m_order.bpKey = ServiceSettings::shared().string("payBpKey");
        m_order.bpOrderId = "A1001";
        m_order.goodsName = "月卡";
        m_order.totalPrice = "30.00";
        m_order.content = "游戏月卡";
        m_order.uid = "100200";
    }

    static std::string payHost() { return ZRUCUtil::serviceHost("pay"); }

    // Opens the pay page for the order and taps its pay link, which names
    // the status "TRADE_SUCCESS"; the page closes.
    void payOnTheOrderPage()
    {
        auto page = ZRUCWebPayViewController::initWithPresentType_orderInfo(0, m_order);
        ASSERT_TRUE(page);
        push(page);
        // The script answers an empty string until the link exists, so polling is harmless while
        // the page still loads.
        ASSERT_TRUE(waitFor([&] {
            return page->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('pay') ? document.getElementById('pay').href : ''").find("tradeStatus") != std::string::npos;
        }));
        page->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('pay').click()");
        // The page counts as closed when the app's own screen is on top again. The query about the
        // order may still be running then, so callers wait for its outcome themselves.
        ASSERT_TRUE(waitFor([&] { return topScreen() == m_appScreen.get(); }));
    }

    ZRUCOrderInfo m_order;
};

TEST_F(PayPageTest, NoPageForALoggedOutUserOrAnIncompleteOrder)
{
    ZRUCOrderInfo incomplete = m_order;
    incomplete.goodsName.clear();
    EXPECT_FALSE(ZRUCWebPayViewController::initWithPresentType_orderInfo(0, incomplete));
    // The order passed next is complete, so this refusal is due to the login alone, as the logged
    // text confirms.
    ZRUCManager::sharedInstance().setUserLogined(false);
    EXPECT_FALSE(ZRUCWebPayViewController::initWithPresentType_orderInfo(0, m_order));
    EXPECT_THAT(logText(), HasSubstr("用户未登录，不能进行支付"));
}

TEST_F(PayPageTest, OnlyAnAddressOnThePayHostEndsThePayment)
{
    struct Case {
        std::string address;
        // No value means that the address does not end the payment.
        std::optional<std::string> status;
    };
    // The status runs from "&tradeStatus=" to the next "&", so the first address gives
    // "TRADE_SUCCESS" without "&x=2". It is left percent-encoded, an empty value counts as none,
    // and a parameter directly after "?" is not recognised. In the last case the pay host appears
    // only inside another site's query, which must not count.
    const std::vector<Case> cases {
        { payHost() + "/kelpay/return.do?id=1&tradeStatus=TRADE_SUCCESS&x=2", "TRADE_SUCCESS" },
        { payHost() + "/kelpay/return.do?id=1&tradeStatus=", std::nullopt },
        { payHost() + "/kelpay/return.do?tradeStatus=TRADE_SUCCESS", std::nullopt },
        { payHost() + "/kelpay/return.do?id=1&tradeStatus=%E6%88%90%E5%8A%9F", "%E6%88%90%E5%8A%9F" },
        { "https://pay.elsewhere.example/kelpay/return.do?id=1&tradeStatus=TRADE_SUCCESS", std::nullopt },
        { "https://evil.example/?next=" + payHost() + "/&tradeStatus=TRADE_SUCCESS", std::nullopt },
    };
    for (const auto& [address, status] : cases)
        EXPECT_EQ(ZRUCWebPayViewController::tradeStatusOf(address), status) << address;
}

TEST_F(PayPageTest, APaymentOnTheOrderPageIsAnnouncedAndClosesThePage)
{
    SKIP_WITHOUT_DISPLAY();
    ZRUCManager::sharedInstance().setEnableLog(true);
    // Listens for both names, so the count of one below also shows that closing after a payment
    // had not sent the close notification by then.
    NotificationRecorder trade({ ZRUCWebPayViewController::tradeStatusNotification, ZRUCWebPayViewController::closeNotification });
    auto page = ZRUCWebPayViewController::initWithPresentType_orderInfo(0, m_order);
    ASSERT_TRUE(page);
    push(page);
    EXPECT_EQ(page->title(), "orvik支付平台");
    ASSERT_TRUE(waitFor([&] {
        return page->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('pay') ? document.getElementById('pay').href : ''").find("tradeStatus") != std::string::npos;
    }));
    EXPECT_EQ(page->antiPhishingKey(), "aphk-3c9e1f");
    page->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('pay').click()");
    ASSERT_TRUE(waitFor([&] { return topScreen() == m_appScreen.get(); }));
    // The status is announced once the pay service has confirmed the order.
    ASSERT_TRUE(waitFor([&] { return trade.count() == 1; }));
    auto received = trade.received();
    EXPECT_EQ(received[0].userInfo, Value::dictionary({ { "tradeStatus", "TRADE_SUCCESS" } }));
    auto queries = portal().requestsTo("/pay/pp-service-impl/api/order/findOrdersForMobile.do");
    // One query only, carrying the ids of this order and its partner.
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].queryValue("orderSerialNOs"), "A1001");
    EXPECT_EQ(queries[0].queryValue("bpId"), "bp-01");
    // The order's address and its key stay out of the log.
    std::string log = logText();
    // Checked first so that the two absences below mean something: the log did record the order
    // page being opened, just not its parameters.
    EXPECT_THAT(log, HasSubstr("createOrder4Mobile.do"));
    EXPECT_THAT(log, testing::Not(HasSubstr("aphk-3c9e1f")));
    EXPECT_THAT(log, testing::Not(HasSubstr("bpOrderId=")));
}

TEST_F(PayPageTest, AnEmptyKeyShowsTheRefreshButtonAndCloseAnnouncesItself)
{
    addReply("GET", "/pay/pp-service-impl/front/business/generateAntiPhishingKey.do", "");
    NotificationRecorder closed({ ZRUCWebPayViewController::closeNotification });
    auto page = ZRUCWebPayViewController::initWithPresentType_orderInfo(0, m_order);
    push(page);
    ASSERT_TRUE(waitFor([&] { return page->isRefreshButtonShown(); }));
    EXPECT_FALSE(page->isBusy());
    // Calls the right item's action directly. Closing by hand announces itself exactly once,
    // unlike the close that follows a payment.
    page->actionNavigationBarRightItemTouch();
    m_driver.runUntilIdle();
    EXPECT_EQ(closed.count(), 1u);
    EXPECT_EQ(topScreen(), m_appScreen.get());
}

TEST_F(PayPageTest, AStatusForAnOrderThePayServiceDoesNotListIsNotAnnounced)
{
    if (!UIWebView::isAvailable())
        GTEST_SKIP() << "web pages need a display";
    // The reply is a successful one but lists only B2002, while the order paid for is A1001.
    addReply("GET", "/pay/pp-service-impl/api/order/findOrdersForMobile.do", JSON::parseOrNull(R"({"result": "success", "orders": [{"bpOrderId": "B2002", "state": "paid"}]})"));
    // The wait below reads a line from the log, so logging has to be on before the page is opened.
    ZRUCManager::sharedInstance().setEnableLog(true);
    NotificationRecorder trade({ ZRUCWebPayViewController::tradeStatusNotification });
    auto page = ZRUCWebPayViewController::initWithPresentType_orderInfo(0, m_order);
    ASSERT_TRUE(page);
    push(page);
    ASSERT_TRUE(waitFor([&] {
        return page->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('pay') ? document.getElementById('pay').href : ''").find("tradeStatus") != std::string::npos;
    }));
    page->webView()->stringByEvaluatingJavaScriptFromString("document.getElementById('pay').click()");
    // Waiting for this line shows that the query has been answered and judged; a count of zero
    // taken earlier would prove nothing.
    ASSERT_TRUE(waitFor([&] { return logText().find("trade status not confirmed by the pay service: TRADE_SUCCESS") != std::string::npos; }));
    EXPECT_EQ(trade.count(), 0u);
}

// The state announced is the one the pay service records for the order,
// whatever the page said; a query that fails is told to the user, and
// nothing is announced.
TEST_F(PayPageTest, TheServicesStateIsAnnouncedAndAFailedQueryIsShown)
{
    SKIP_WITHOUT_DISPLAY();
    // A case has either a fault for the query or, without one, a normal reply. Where no announced
    // state is given, the user is expected to see a message instead.
    struct Case {
        const char* name;
        std::optional<PortalFault::Kind> fault;
        std::optional<std::string> announced;
    };
    const Case cases[] = {
        { "connection dropped", PortalFault::Kind::Drop, std::nullopt },
        { "answer not JSON", PortalFault::Kind::Malformed, std::nullopt },
        { "order still waiting", std::nullopt, "WAIT_BUYER_PAY" },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The fault is set for one request only, so it is used up by its own case and does not
        // reach the next.
        if (each.fault)
            ASSERT_TRUE(portal().setFault("pay.queryOrders", PortalFault { .kind = *each.fault, .times = 1 }));
        else
            addReply("GET", "/pay/pp-service-impl/api/order/findOrdersForMobile.do", JSON::parseOrNull(R"({"result": "success", "orders": [{"bpOrderId": "A1001", "state": "WAIT_BUYER_PAY"}]})"));
        // Created anew for each case, so its count starts from zero.
        NotificationRecorder trade({ ZRUCWebPayViewController::tradeStatusNotification });
        // The portal keeps the requests of earlier cases, so the test waits for this number to
        // grow, not for a fixed count.
        size_t asked = portal().requestsTo("/pay/pp-service-impl/api/order/findOrdersForMobile.do").size();
        payOnTheOrderPage();
        ASSERT_TRUE(waitFor([&] { return portal().requestsTo("/pay/pp-service-impl/api/order/findOrdersForMobile.do").size() > asked; }));
        if (each.announced) {
            ASSERT_TRUE(waitFor([&] { return trade.count() == 1; }));
            // The link said "TRADE_SUCCESS", yet the announcement carries "WAIT_BUYER_PAY" from
            // the service's reply.
            EXPECT_EQ(trade.received()[0].userInfo, Value::dictionary({ { "tradeStatus", *each.announced } }));
            EXPECT_TRUE(messages().empty());
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
        EXPECT_THAT(takeMessages(), testing::ElementsAre(ZRUCWebPayViewController::tradeStatusUnconfirmedMessage));
        // Lets pending work finish first, so that a late notification would still be counted.
        ASSERT_TRUE(PortalTest::runUntilQuiet());
        EXPECT_EQ(trade.count(), 0u);
    }
}
