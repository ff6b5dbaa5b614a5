#include "tests/games/GameScreenTest.h"

#include "Controller/FrontPage/EmptyCell.h"
#include "Controller/FrontPage/FirstHomeViewController.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "Controller/FrontPage/ThreePicCell.h"
#include "Controller/Game/GTopViewController.h"
#include "devportal/PortalFault.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "shell/Config.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/HyAd.h"

#include <algorithm>

namespace {

// A content-API slot at a position whose ad opens the rank screen.
std::shared_ptr<CmsAd> rankSlot(const std::string& position, int id)
{
    return ModelBase::createWithDictionary<CmsAd>(JSON::parseOrNull(R"({"adPos": ")" + position + R"(", "key": "首页:推荐:)" + position
        + R"(", "adList": [{"id": )" + std::to_string(id) + R"(, "actionType": 4, "adName": "排行", "adWord": "排行榜",
           "picUrl": " http://127.0.0.1:9/ad.jpg\n", "iosUrl": "app.orvik://gl/rankentry"}]})"));
}

std::shared_ptr<CmsAd> emptySlot(const std::string& position)
{
    return ModelBase::createWithDictionary<CmsAd>(JSON::parseOrNull(R"({"adPos": ")" + position + R"(", "adList": []})"));
}

} // namespace

// The older ad rows of the front page, shown in the launched app's window
// and tapped there.
class FrontPageAdCellsTest : public GameScreenTest {
protected:
    template<typename Cell>
    std::shared_ptr<Cell> show(CGFloat height)
    {
        auto cell = Cell::loadFromXib();
        cell->setFrame(CGRectMake(0, 100, UIScreen::mainScreen().bounds().size.width, height));
        navigation().view()->window()->addSubview(cell);
        shown.push_back(cell);
        layOut();
        return cell;
    }

    void TearDown() override
    {
        for (const auto& cell : shown)
            cell->removeFromSuperview();
        GameScreenTest::TearDown();
    }

    // The positions of the hot-recommendation TOP10 reports, in order.
    static std::vector<std::string> top10Positions()
    {
        std::vector<std::string> positions;
        for (const auto& event : reportedEvents()) {
            if (event["event"].stringValue() == "Top10-头条热门推荐")
                positions.push_back(event["params"]["具体位置"].stringValue());
        }
        return positions;
    }

    // The positions beginning with `area` reported as shown, in order, from
    // the `mark`th record on: by default the hot recommendations'.
    static std::vector<std::string> shownAdPositions(const std::string& area = "头条/热门推荐", size_t mark = 0)
    {
        auto events = reportedEvents();
        std::vector<std::string> positions;
        for (size_t index = mark; index < events.size(); ++index) {
            const Value& event = events[index];
            if (event["module"].stringValue() == "distribute" && event["content"]["action"].stringValue() == "ad"
                && event["content"]["adact"].stringValue() == "display" && event["content"]["adpos"].stringValue().starts_with(area))
                positions.push_back(event["content"]["adpos"].stringValue());
        }
        return positions;
    }

    // How many times the carousel's ad at `position` ("1位") has been
    // reported as shown, from the `mark`th record on.
    static size_t carouselShows(const std::string& position, size_t mark = 0)
    {
        const std::string carousel = "头条/轮播图广告";
        return static_cast<size_t>(std::ranges::count(shownAdPositions(carousel, mark), carousel + position));
    }

    // Taps the button and goes back to the front page from the screen the
    // ad opened.
    bool tapOpensRankScreen(const std::shared_ptr<UIButton>& button)
    {
        if (!driver.tap(button))
            return false;
        bool opened = waitFor([&] {
            layOut();
            return dynamic_cast<GTopViewController*>(topScreen()) != nullptr;
        });
        navigation().popToRootViewControllerAnimated(false);
        layOut();
        return opened;
    }

    std::vector<std::shared_ptr<UITableViewCell>> shown;
};

TEST_F(FrontPageAdCellsTest, BottomRowIsAHiddenPictureAndAnAdRowShowsItsAd)
{
    auto cell = show<EmptyCell>(EmptyCell::kBottomHeight);
    auto bottom = std::make_shared<HeadPageDataModel>(HeadPageCellBottom);
    cell->loadDataWithModel(bottom);
    EXPECT_TRUE(cell->moreView()->isHidden());
    EXPECT_EQ(cell->moreView()->frame().size.height, EmptyCell::kBottomHeight);
    EXPECT_TRUE(cell->moreView()->backgroundImageForState(UIControlStateNormal));

    auto row = std::make_shared<HeadPageDataModel>(EmptyCell::kHotRecommendationKey);
    row->data = rankSlot("home_banner_AD_0008", 801);
    row->index = 3;
    cell->loadDataWithModel(row);
    EXPECT_FALSE(cell->moreView()->isHidden());
    EXPECT_EQ(cell->moreView()->frame().size.height, EmptyCell::kAdHeight);
    EXPECT_EQ(shownAdPositions(), (std::vector<std::string> { "头条/热门推荐广告4位" }));
    EXPECT_TRUE(tapOpensRankScreen(cell->moreView()));

    // The sixth and later rows report the fifth place.
    row->index = 7;
    cell->loadDataWithModel(row);
    EXPECT_TRUE(tapOpensRankScreen(cell->moreView()));
    EXPECT_EQ(top10Positions(), (std::vector<std::string> { "第4位", "第5位" }));
}

TEST_F(FrontPageAdCellsTest, OnlyHotRecommendationRowsOpenTheirAdsAndASlotWithoutAdsShowsNothing)
{
    auto cell = show<EmptyCell>(EmptyCell::kAdHeight);
    struct Case {
        int64_t key;
        std::shared_ptr<ModelBase> ad;
    };
    const Case cases[] = {
        { EmptyCell::kHotRecommendationKey, emptySlot("home_banner_AD_0008") },
        { HeadPageCellNews, rankSlot("home_banner_AD_0008", 802) },
    };
    for (const auto& c : cases) {
        auto row = std::make_shared<HeadPageDataModel>(c.key);
        row->data = c.ad;
        cell->loadDataWithModel(row);
        ASSERT_TRUE(driver.tap(cell->moreView())) << c.key;
        layOut();
        EXPECT_EQ(topScreen(), navigation().viewControllers().front().get()) << c.key;
    }
    // Only the slot with an ad was shown; only the tap on the
    // hot-recommendation row was reported, at its place.
    EXPECT_EQ(shownAdPositions(), (std::vector<std::string> { "头条/热门推荐广告4位" }));
    EXPECT_EQ(top10Positions(), (std::vector<std::string> { "第5位" }));
}

TEST_F(FrontPageAdCellsTest, ThreePicturesShowTheirAdsAndReportTheirPlaces)
{
    auto cell = show<ThreePicCell>(160);
    auto placeholderLeft = UIImage::imageNamed("placeholder_270_325.png");
    auto placeholderRight = UIImage::imageNamed("placeholder_370_160.png");
    ASSERT_TRUE(placeholderLeft);
    ASSERT_TRUE(placeholderRight);

    // The bottom right ad is missing: its placeholder stays.
    cell->loadDataWithModel({ { "home_banner_AD_0005", rankSlot("home_banner_AD_0005", 505) },
        { "home_banner_AD_0006", rankSlot("home_banner_AD_0006", 506) } });
    EXPECT_EQ(shownAdPositions(), (std::vector<std::string> { "头条/热门推荐广告1位", "头条/热门推荐广告2位" }));
    EXPECT_EQ(cell->rightBottomView()->backgroundImageForState(UIControlStateNormal), placeholderRight);
    EXPECT_LT(cell->leftView()->frame().size.width, cell->rightTopView()->frame().size.width);

    EXPECT_TRUE(tapOpensRankScreen(cell->leftView()));
    EXPECT_TRUE(tapOpensRankScreen(cell->rightTopView()));
    ASSERT_TRUE(driver.tap(cell->rightBottomView()));
    layOut();
    EXPECT_EQ(topScreen(), navigation().viewControllers().front().get());
    EXPECT_EQ(top10Positions(), (std::vector<std::string> { "第1位", "第2位", "第3位" }));
}

// The carousel's pages are made for the first answer and used again for the
// later ones: an ad the portal's server gives after the portal's own is
// reported when a page first shows it, and once, however often the list
// reloads.
TEST_F(FrontPageAdCellsTest, ACarouselAdIsReportedOnceWhenAPageFirstShowsIt)
{
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return carouselShows("1位") > 0 && carouselShows("2位") > 0;
    }));
    size_t mark = reportedEvents().size();
    size_t serverAdsAsked = requestsTo("/ad/").size();
    ASSERT_TRUE(portal().setFault("ad.group", PortalFault { .kind = PortalFault::Kind::Hold, .times = 1 }));
    Config::setLastRefreshDate_forKey(Date(), FirstHomeViewController::kRefreshTimeKey);
    NSNotificationCenter::defaultCenter().postNotification("ConfigurationItem_IOS_V3.1");
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return requestsTo("/ad/").size() > serverAdsAsked && carouselShows("1位", mark) > 0;
    }));
    EXPECT_EQ(carouselShows("2位", mark), 0u);
    portal().releaseHeldReply();
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return carouselShows("2位", mark) > 0;
    }));
    layOut();
    EXPECT_EQ(carouselShows("1位", mark), 1u);
    EXPECT_EQ(carouselShows("2位", mark), 1u);
}
