/*
 * Runs the subscribe relationship request against the test portal and checks both ends: what the
 * delegate is told, and what the portal received. The passport state is shared and must be set
 * before the fetch, because the request is built and sent in one step by the fixture. The fixture
 * then waits for an outcome and hands back the recorder.
 */
#include "tests/games/GameRequestTest.h"

#include "Controller/Features.h"
#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "Protocol/Personal/SubscribeRelationshipRequest.h"

namespace {

class SubscribeRelationshipRequestTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        GameRequestTest::SetUp();
        registerFeatures();
    }

    // The delegate is attached before the fetch starts, so no outcome can be missed. The member
    // keeps the request alive while the wait runs.
    std::shared_ptr<RecordingDelegate> fetch()
    {
        auto delegate = recorder();
        request = std::make_shared<SubscribeRelationshipRequest>();
        request->delegate = delegate;
        request->fecthSubscribeRelationship();
        EXPECT_TRUE(waitForOutcomes(*delegate));
        return delegate;
    }

    std::shared_ptr<SubscribeRelationshipRequest> request;
};

} // namespace

TEST_F(SubscribeRelationshipRequestTest, TheFetchNamesThePassportUserAndCarriesItsCookies)
{
    PassportUser::setUserInfoWithPassportToken(Value::dictionary({ { "ppinforvik", "info" }, { "ppmdigorvik", "mdig" }, { "pprdigorvik", "rdig" } }));
    PassportUser::setUserInfoWithPassportUid("100200");
    auto delegate = fetch();
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    const Value& list = delegate->results[0].value;
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.asArray().size(), 3u);
    EXPECT_EQ(list.asArray()[0]["code"], Value("1201"));

    auto sent = requestsTo("/content/cms/v3/rest/cont/subscribe/");
    ASSERT_EQ(sent.size(), 1u);
    // The uid set on PassportUser has to turn up in the query.
    EXPECT_NE(sent[0].query.find("passportId=100200"), std::string::npos);
    std::string cookies;
    for (const auto& [name, value] : sent[0].headers) {
        if (name == "Cookie")
            cookies = value;
    }
    EXPECT_NE(cookies.find("ppinforvik=info"), std::string::npos);
    EXPECT_NE(cookies.find("pprdigorvik=rdig"), std::string::npos);
}

TEST_F(SubscribeRelationshipRequestTest, AnAnswerWithoutTheListGivesNone)
{
    PassportUser::setUserInfoWithPassportUid("100200");
    // Here "datas" is present but holds no list. That still counts as success, with a null value
    // as the result.
    addRoute(R"({"name": "test.noList", "path": "/content/cms/v3/rest/cont/subscribe/", "body": {"datas": {}}})");
    auto delegate = fetch();
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    EXPECT_TRUE(delegate->results[0].value.isNull());
}
