#include "tests/news/NewsTestSupport.h"

#include "Controller/Picture/PhotoViewController.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "platform/ui/UILabel.h"

class PhotoViewerGroupTest : public NewsScreenTest { };

TEST_F(PhotoViewerGroupTest, SearchGroupsAreFetchedAsStrategyPictures)
{
    auto viewer = std::make_shared<PhotoViewController>(501, "原画");
    push(viewer);
    ASSERT_TRUE(runUntil([&] { return viewer->getImageCount() == 2; }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/501").size(), 1u);
    EXPECT_EQ(viewer->countLabel()->text(), "1/2");
    EXPECT_EQ(viewer->shownPages().size(), 2u);
}

TEST_F(PhotoViewerGroupTest, AFreshStrategyGroupComesFromItsArchive)
{
    auto fetcher = std::make_shared<StrategyPhotosListRequest>();
    auto delegate = makeDelegate();
    fetcher->delegate = delegate;
    fetcher->getPhotosLiswithID(501);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    // The fetch above has made its own request for the group, so the record is emptied before the
    // viewer is opened.
    portal().clearRequests();

    auto viewer = std::make_shared<PhotoViewController>(501, "原画");
    viewer->setRequestSoucre(3);
    push(viewer);
    // There is no waiting for an answer here: both pictures must be present once push has drained
    // the run loop.
    EXPECT_EQ(viewer->getImageCount(), 2);
    EXPECT_EQ(viewer->countLabel()->text(), "1/2");
    settle();
    // Only the pictures themselves are asked for.
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/501/").empty());
}

TEST_F(PhotoViewerGroupTest, AFailedGroupLeavesTheViewerEmpty)
{
    addRoute(R"({"name": "down", "method": "GET", "path": "/content/cms/v3/rest/cont/strategy/picGroup/9", "status": 500, "body": {}})");
    auto viewer = std::make_shared<PhotoViewController>(9, "");
    push(viewer);
    settle();
    EXPECT_EQ(viewer->getImageCount(), 0);
    EXPECT_TRUE(viewer->shownPages().empty());
    // A failed group is silent, with no toast to the user.
    EXPECT_TRUE(toasts.empty());
}
