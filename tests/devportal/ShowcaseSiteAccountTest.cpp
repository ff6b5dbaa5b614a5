#include "tests/gift/GiftRequestTest.h"

#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "Protocol/Gift/GiftTaoRequest.h"
#include "Protocol/GiftUser/QGUserBindPhoneRequest.h"
#include "devportal/PortalShowcase.h"

// The full content's gift site through the program's own requests: each
// phone bound logs in to an account of its own, with that account's gift
// box.
class ShowcaseSiteAccountTest : public GiftRequestTest {
protected:
    void SetUp() override
    {
        GiftRequestTest::SetUp();
        ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    }

    // Binds `phone` as a person does with the code of the SMS; the uid the
    // program took from the site's cookies.
    std::string bind(const std::string& phone)
    {
        auto delegate = recorder();
        auto request = std::make_shared<QGUserBindPhoneRequest>();
        request->delegate = delegate;
        auto bound = run(*delegate, [&] { request->bindWithPhone_andVericifationCode(phone, "551234"); }).modelAs<QGServerResponse>();
        EXPECT_TRUE(bound && bound->success) << phone;
        return QGUser::currentUid();
    }

    // Draws a code of the gift ("淘号"); the code the site gave.
    std::string draw(long giftId)
    {
        auto delegate = recorder();
        auto request = std::make_shared<GiftTaoRequest>();
        request->delegate = delegate;
        request->gift = std::make_shared<Gift>();
        run(*delegate, [&] { request->taoWithGiftId_andVcode(std::to_string(giftId), std::nullopt); });
        return request->gift->account;
    }

    // The codes of the gift box, as "<gift id> <code>".
    std::vector<std::string> giftBox()
    {
        auto delegate = recorder();
        auto request = std::make_shared<GiftListRequest>();
        request->delegate = delegate;
        Dictionary page { { "page", "1" }, { "pageSize", "20" }, { "gameType", "0" }, { "osType", "2" }, { "typeId", "0" } };
        auto list = run(*delegate, [&] { request->giftListInterface_WithDictionary("mygift", page); }).modelAs<GiftList>();
        std::vector<std::string> codes;
        for (size_t index = 0; list && index < list->count(); ++index) {
            auto gift = list->objectAtIndex<Gift>(index);
            codes.push_back(std::to_string(gift->giftId) + " " + gift->account);
        }
        return codes;
    }
};

TEST_F(ShowcaseSiteAccountTest, EachBoundPhoneIsAnAccountWithItsOwnGiftBox)
{
    // Gifts in the second state of each five are open to draw.
    const long giftId = PortalShowcase::giftIds()[1];
    const std::string first = bind("13900001111");
    EXPECT_FALSE(first.empty());
    const std::string code = draw(giftId);
    ASSERT_FALSE(code.empty());
    const std::vector<std::string> box { std::to_string(giftId) + " " + code };
    EXPECT_EQ(giftBox(), box);

    const std::string second = bind("13900002222");
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_TRUE(giftBox().empty());

    EXPECT_EQ(bind("13900001111"), first);
    EXPECT_EQ(giftBox(), box);

    // A passport login is a user of its own again.
    logInWithPassport();
    EXPECT_TRUE(giftBox().empty());
}
