/*
 * Checks how a push payload is turned into a PushModel and which payloads are refused. JSON text
 * is parsed and passed to createWithPushPayload, which gives a filled model or a null pointer. Two
 * further tests look at the plain key mapping beneath it and at how the alert text is read from
 * the same payload.
 */
#include "platform/foundation/JSON.h"
#include "shell/Model/PushModel.h"
#include "shell/PushAndSchemeManager.h"

#include <gtest/gtest.h>

namespace {

// One payload with the fields expected from it. Empty strings and zeros stand for fields the
// payload doesn't set.
struct PayloadCase {
    const char* payload;
    int32_t pushType;
    int64_t detailId;
    const char* detailTitle;
    const char* source;
    const char* url;
    int32_t giftType;
};

// Returns null when the payload is refused, so callers must check before they use the model.
std::shared_ptr<PushModel> modelOf(const char* json)
{
    return PushModel::createWithPushPayload(JSON::parseOrNull(json));
}

} // namespace

// Covers lenient reading: numbers may come as strings or as whole doubles such as 11.0, a numeric
// title becomes text, and null counts as absent. An unknown type such as 77777 is still accepted.
TEST(PushModelTest, PayloadsBecomeRoutingRequests)
{
    // Keys change meaning with the type. URL wins over p, so the first row has type 0 despite its
    // 3. For 40007 the title comes from n, while t becomes the gift type. For 40002 i is the
    // address and the id stays 0. The id 12345678901 needs 64 bits.
    const PayloadCase cases[] = {
        { R"({"URL": "  http://www.orvik.example/act?id=3 \n", "p": 3})", 0, 0, "", "", "http://www.orvik.example/act?id=3", 0 },
        { R"({"p": 3, "i": 12345678901, "t": "新版本", "s": "/ops/news/"})", 3, 12345678901, "新版本", "/ops/news/", "", 0 },
        { R"({"p": "1", "i": "77", "s": "/cont/popgame/video/"})", 1, 77, "", "/cont/popgame/video/", "", 0 },
        { R"({"p": 11.0, "i": 5.0, "t": 2018})", 11, 5, "2018", "", "", 0 },
        { R"({"p": 40007, "i": 9, "t": "3", "u": "https://apps.apple.example/app/id1", "n": "游戏"})", 40007, 9, "游戏", "", "https://apps.apple.example/app/id1", 3 },
        { R"({"p": 40007, "i": 9})", 40007, 9, "", "", "", 0 },
        { R"({"p": 40002, "i": "http://www.orvik.example/update", "t": "更新"})", 40002, 0, "", "", "http://www.orvik.example/update", 0 },
        { R"({"p": 77777, "i": 1})", 77777, 1, "", "", "", 0 },
        { R"({"p": 9, "i": null, "t": null})", 9, 0, "", "", "", 0 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.payload);
        auto model = modelOf(row.payload);
        // Has to stop the test on null, since the lines below dereference the model.
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->isPush);
        EXPECT_EQ(model->pushType, row.pushType);
        EXPECT_EQ(model->detailId, row.detailId);
        EXPECT_EQ(model->detailTitle, row.detailTitle);
        EXPECT_EQ(model->source, row.source);
        EXPECT_EQ(model->url, row.url);
        EXPECT_EQ(model->giftType, row.giftType);
        EXPECT_TRUE(model->isParamsRight());
    }
}

// One bad field rejects the whole payload; no partly filled model comes back.
TEST(PushModelTest, HostilePayloadsAreRefused)
{
    // Types must be whole numbers that fit 32 bits: 4294967296 is 2 to the power of 32 and would
    // become 0 if cut down. Ids must be non-negative and fit 64 bits. A null URL is refused,
    // whereas a null i is merely absent. The title "gift" fails only because 40007 needs a number
    // in t.
    const char* payloads[] = {
        R"([1, 2])",
        R"("p=3")",
        R"({})",
        R"({"i": 5, "t": "no route type"})",
        R"({"p": "abc", "i": 1})",
        R"({"p": "3abc", "i": 1})",
        R"({"p": 1.5, "i": 1})",
        R"({"p": 4294967296, "i": 1})",
        R"({"p": true, "i": 1})",
        R"({"p": [3], "i": 1})",
        R"({"p": 3, "i": "99999999999999999999"})",
        R"({"p": 3, "i": 1e300})",
        R"({"p": 3, "i": -4})",
        R"({"p": 3, "i": {"id": 4}})",
        R"({"p": 3, "i": 4, "t": {"title": "x"}})",
        R"({"p": 3, "i": 4, "s": false})",
        R"j({"p": 40007, "i": 4, "u": "javascript:alert(1)"})j",
        R"({"p": 40007, "i": 4, "u": "http://x.example/", "t": "gift"})",
        R"j({"URL": "javascript:alert(document.cookie)"})j",
        R"({"URL": "file:///etc/passwd"})",
        R"j({"URL": "data:text/html,<script>alert(1)</script>"})j",
        R"({"URL": "http://"})",
        R"({"URL": "   "})",
        R"({"URL": null})",
        R"({"URL": ["http://x.example/"]})",
        R"j({"p": 40002, "i": "javascript:alert(1)"})j",
        R"({"p": 40002, "i": "itms-services://?action=download-manifest"})",
        R"({"p": 40002, "i": "file:///etc/passwd"})",
    };
    for (const char* payload : payloads) {
        SCOPED_TRACE(payload);
        EXPECT_FALSE(modelOf(payload));
    }
}

// Uses the general dictionary constructor, which maps keys without the rules for push types. Here
// url fills the address directly, and isPush stays false because only createWithPushPayload marks
// a model as a push.
TEST(PushModelTest, TheShortKeysMapToTheirFields)
{
    auto model = ModelBase::createWithDictionary<PushModel>(JSON::parseOrNull(R"({"p": 11, "i": 42, "t": "攻略", "s": "/x/", "url": "http://a.example/"})"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->pushType, 11);
    EXPECT_EQ(model->detailId, 42);
    EXPECT_EQ(model->detailTitle, "攻略");
    EXPECT_EQ(model->source, "/x/");
    EXPECT_EQ(model->url, "http://a.example/");
    EXPECT_FALSE(model->isPush);
}

// The alert may be a string or a dictionary with a body. A number, a missing aps or a null payload
// gives nullopt, which callers can tell from an empty text.
TEST(PushModelTest, TheAlertTextIsThePayloadsAlert)
{
    EXPECT_EQ(PushAndSchemeManager::getPushContentWithPushDictionary(JSON::parseOrNull(R"({"aps": {"alert": "新消息"}, "p": 3})")), "新消息");
    EXPECT_EQ(PushAndSchemeManager::getPushContentWithPushDictionary(JSON::parseOrNull(R"({"aps": {"alert": {"body": "正文"}}})")), "正文");
    EXPECT_EQ(PushAndSchemeManager::getPushContentWithPushDictionary(JSON::parseOrNull(R"({"aps": {"alert": 5}})")), std::nullopt);
    EXPECT_EQ(PushAndSchemeManager::getPushContentWithPushDictionary(JSON::parseOrNull("{}")), std::nullopt);
    EXPECT_EQ(PushAndSchemeManager::getPushContentWithPushDictionary(Value()), std::nullopt);
}
