/*
 * Sends the picture requests to a test portal and compares what was sent, what the delegate
 * received and what stayed in the archive. Most tests call run(), which starts one request and
 * returns its first result, and answerPictureApi() swaps in another answer for a path. Steps
 * within a test build on each other: an archive read later shows what an earlier answer stored,
 * and an empty or failed answer must not disturb it. The last test covers the service above the
 * photo list request, which collects pages and reports plain success or failure.
 */
#include "tests/news/NewsTestSupport.h"

#include "Model/Picture/Photos.h"
#include "Model/Picture/PhotosList.h"
#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "Model/Picture/Section.h"
#include "Model/Picture/SectionList.h"
#include "Protocol/Picture/CMSPicGroupRequest.h"
#include "Protocol/Picture/PhotosDataService.h"
#include "Protocol/Picture/PhotosDetailRequest.h"
#include "Protocol/Picture/PhotosInSquare.h"
#include "Protocol/Picture/PhotosListRequest.h"
#include "Protocol/Picture/SearchPhotosRequest.h"
#include "Protocol/Picture/SectionListRequest.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Model/StrategyImageGrpList.h"

namespace {

constexpr const char* kPictureApi = "/content/api/";

std::string picturePath(const char* path)
{
    return std::string(kPictureApi) + path;
}

// Whether a refresh time was stored (a missing one reads as 1970).
bool stamped(std::string_view key)
{
    // The key must match the one the request writes, IDs included, such as
    // KEY_Strategy_Menu_Request_7_3 for strategy 7 and menu 3.
    auto date = Config::lastRefreshDateForKey(key);
    return date && date->timeIntervalSince1970() > 0;
}

// Keeps the answers in the order they arrive. Tests wait on the number of answers, then compare
// the whole sequence.
class RecordingService : public PhotosDataServiceDelegate {
public:
    void getPhotosDataSuccess(bool success) override { answers.push_back(success); }
    std::vector<bool> answers;
};

} // namespace

class PictureRequestTest : public NewsRequestTest {
protected:
    // Makes a new delegate for each call, so results of an earlier call cannot be mistaken for
    // this one. The delegate is set before start() runs, and the local pointer keeps it alive
    // until the result has been copied out. An answer without a result, such as a failure, gives
    // an empty RequestResult.
    template<typename Request>
    RequestResult run(Request& request, const std::function<void()>& start, const char* expected = "success")
    {
        auto delegate = makeDelegate();
        request.delegate = delegate;
        start();
        EXPECT_TRUE(waitForOutcomes(*delegate));
        EXPECT_EQ(delegate->events.front(), expected);
        return delegate->results.empty() ? RequestResult {} : delegate->results.front();
    }

    // Builds the route as JSON text. The body goes in unquoted and must be valid JSON itself,
    // while name and path land inside quotes. With "page2" and "photos/list" the route answers a
    // POST to /content/api/photos/list, and it takes the place of the answer given there before.
    void answerPictureApi(const char* name, const char* path, std::string_view body)
    {
        addRoute(std::string(R"({"name": ")") + name + R"(", "method": "POST", "path": ")" + picturePath(path) + R"(", "body": )"
            + std::string(body) + "}");
    }
};

TEST_F(PictureRequestTest, PhotosListSendsEverythingButThePageIndexAndKeepsThePageZero)
{
    auto request = std::make_shared<PhotosListRequest>();
    Dictionary params { { "sections", "11" }, { "pageIndex", "0" }, { "pageSize", "10" }, { "maxPublicDate", "0" }, { "platCode", "IOS" } };
    RequestResult first = run(*request, [&] { request->PhotosListWithParams(params); });
    auto sent = requestsTo(picturePath("photos/list"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_FALSE(sent[0].header("v2").empty());
    // The page index is among the parameters but is not sent. It matters on the device, where it
    // decides whether the answer is archived.
    EXPECT_EQ(lastQuery(picturePath("photos/list")).find("pageIndex"), std::string::npos);
    auto groups = first.modelAs<PhotosList>();
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->count(), 10u);
    // The total counts the groups the service has, 12, while one page holds 10 of them.
    EXPECT_EQ(first.value["total"].intValue(), 12);
    auto group = groups->objectAtIndex<Photos>(0);
    EXPECT_EQ(group->title, "当你的队友开始挂机");
    EXPECT_EQ(group->picCount, 6);
    EXPECT_TRUE(group->isNew);
    EXPECT_FALSE(group->isRead);
    ASSERT_TRUE(group->section);
    EXPECT_EQ(group->section->ID, 11);

    // The second page has a single group, so its count of 1 cannot be confused with the 10 of the
    // first page.
    answerPictureApi("page2", "photos/list", R"({"Data": {"Total": 12, "List": [{"ID": 1, "Title": "第二页"}]}})");
    params.set("pageIndex", "1");
    params.set("maxPublicDate", "1432994600");
    RequestResult second = run(*request, [&] { request->PhotosListWithParams(params); });
    EXPECT_NE(lastQuery(picturePath("photos/list")).find("maxPublicDate=1432994600"), std::string::npos);
    EXPECT_EQ(second.modelAs<PhotosList>()->count(), 1u);

    // Still the 10 groups of page zero: the answer for page one was handed to the delegate but did
    // not replace the archive. Section 12 was never asked for and has no model.
    RequestResult kept = request->getCacheDataWithSections("11");
    ASSERT_TRUE(kept.modelAs<PhotosList>());
    EXPECT_EQ(kept.modelAs<PhotosList>()->count(), 10u);
    EXPECT_FALSE(request->getCacheDataWithSections("12").model);
}

TEST_F(PictureRequestTest, AnswersWithoutDataGiveNothingAndKeepTheArchive)
{
    auto request = std::make_shared<PhotosListRequest>();
    Dictionary params { { "sections", "11" }, { "pageIndex", "0" }, { "maxPublicDate", "0" }, { "pageSize", "10" }, { "platCode", "IOS" } };
    // Fills the archive with 10 groups first, so that the loop can tell a kept archive from one
    // that was never written.
    run(*request, [&] { request->PhotosListWithParams(params); });
    // Two shapes of an empty answer: no data at all, and data whose list is null. Both still count
    // as success, give no model and leave the 10 archived groups alone.
    for (const char* body : { R"({"Data": null})", R"({"Data": {"List": null, "Total": 0}})" }) {
        answerPictureApi("empty", "photos/list", body);
        RequestResult empty = run(*request, [&] { request->PhotosListWithParams(params); });
        EXPECT_FALSE(empty.model) << body;
        EXPECT_EQ(request->getCacheDataWithSections("11").modelAs<PhotosList>()->count(), 10u) << body;
    }
}

TEST_F(PictureRequestTest, SectionListAsksForAllAndKeepsTheShownColumns)
{
    auto request = std::make_shared<SectionListRequest>();
    // Before the first answer there is no archive, and the result is null rather than an empty
    // list.
    EXPECT_FALSE(request->getCacheData());
    RequestResult answer = run(*request, [&] { request->getSectionList(); });
    auto sections = answer.modelAs<SectionList>();
    ASSERT_TRUE(sections);
    ASSERT_EQ(sections->count(), 3u);
    auto first = sections->objectAtIndex<Section>(0);
    EXPECT_EQ(first->ID, 11);
    EXPECT_EQ(first->title, "今日囧图");
    EXPECT_TRUE(first->isFixed);
    EXPECT_TRUE(sections->objectAtIndex<Section>(1)->isNew);
    EXPECT_EQ(request->getCacheData()->count(), 3u);

    // The shown columns come back in order with their fields.
    std::vector<std::shared_ptr<ModelBase>> columns;
    // The IDs go in as 13 and then 11, so a cache that sorted its columns would fail the checks
    // below.
    for (auto id : { 13, 11 }) {
        auto section = std::make_shared<Section>();
        section->ID = id;
        section->title = "栏目" + std::to_string(id);
        columns.push_back(section);
    }
    request->saveSubscribedColumnsCacheWithData(columns);
    // The class info tells the cache which type to rebuild. The static casts below depend on it
    // matching what was saved.
    auto loaded = request->loadSubscribedColumnsCache(Section::classInfo());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(std::static_pointer_cast<Section>(loaded[0])->ID, 13);
    EXPECT_EQ(std::static_pointer_cast<Section>(loaded[1])->title, "栏目11");

    // A list of the wrong type, here a string, gives an empty SectionList. The photo list differs:
    // a null list there gives no model at all.
    answerPictureApi("noList", "section/list", R"({"Data": {"List": "none"}})");
    RequestResult empty = run(*request, [&] { request->getSectionList(); });
    ASSERT_TRUE(empty.modelAs<SectionList>());
    EXPECT_EQ(empty.modelAs<SectionList>()->count(), 0u);
}

TEST_F(PictureRequestTest, GroupPicturesAreArchivedUnderTheGroup)
{
    auto request = std::make_shared<PhotosDetailRequest>();
    // The photosID parameter serves twice, as the query value and as the key under which the
    // pictures are archived.
    RequestResult answer = run(*request, [&] { request->PhotosDetailWithParams(Dictionary { { "photosID", "3001" }, { "platCode", "IOS" } }); });
    auto pictures = answer.modelAs<PictureList>();
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->count(), 3u);
    auto third = pictures->objectAtIndex<Picture>(2);
    EXPECT_EQ(third->indexOrder, 3);
    EXPECT_EQ(third->bigWidth, 200);
    EXPECT_EQ(third->content, "动图慎点");

    // A second request object that sends nothing. Setting cacheId is enough to read the pictures
    // the first one stored, so the archive does not belong to one object. An unknown group gives
    // an empty list, not null.
    auto reader = std::make_shared<PhotosDetailRequest>();
    reader->cacheId = "3001";
    EXPECT_EQ(reader->getCacheData()->count(), 3u);
    reader->cacheId = "3002";
    EXPECT_EQ(reader->getCacheData()->count(), 0u);
}

TEST_F(PictureRequestTest, QuickListHasItsOwnArchive)
{
    auto request = std::make_shared<PhotosInSquare>();
    // Null until this request has had an answer of its own. Afterwards the archive holds the same
    // two groups that were handed to the delegate.
    EXPECT_FALSE(request->getCacheData());
    RequestResult answer = run(*request, [&] { request->photosListWithParams(Dictionary { { "platCode", "IOS" } }); });
    EXPECT_EQ(answer.modelAs<PhotosList>()->count(), 2u);
    EXPECT_EQ(request->getCacheData()->count(), 2u);
}

TEST_F(PictureRequestTest, StrategyGroupPicturesCarryOnlyAddressAndDescription)
{
    auto request = std::make_shared<StrategyPhotosListRequest>();
    // Reading a group that was never stored gives an empty list, so count() can be called on it
    // directly.
    EXPECT_EQ(request->getCacheDataWithID(501)->count(), 0u);
    RequestResult answer = run(*request, [&] { request->getPhotosLiswithID(501); });
    auto pictures = answer.modelAs<PictureList>();
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->count(), 2u);
    auto first = pictures->objectAtIndex<Picture>(0);
    EXPECT_NE(first->bigUrl.find("strategy1.jpg"), std::string::npos);
    EXPECT_EQ(first->content, "主角设定");
    // This answer fills only the address and the description. The other fields keep their
    // defaults, an empty title and a width of 0, so code that lays out these pictures cannot count
    // on a size.
    EXPECT_EQ(first->title, "");
    EXPECT_EQ(first->bigWidth, 0);
    // The group ID travels in the path, and pts is the only query item.
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/strategy/picGroup/501/"), "pts=0");
    EXPECT_TRUE(stamped("KEY_Strategy_Photo_List_Request_501"));
    EXPECT_EQ(request->getCacheDataWithID(501)->count(), 2u);

    // An empty result is still a success, but it brings no model and stores no refresh time. Group
    // 501 above shows the opposite case, with both.
    answerContent("emptyGroup", "GET", "rest/cont/strategy/picGroup/502/", R"({"result": []})");
    EXPECT_FALSE(run(*request, [&] { request->getPhotosLiswithID(502); }).model);
    EXPECT_FALSE(stamped("KEY_Strategy_Photo_List_Request_502"));
}

TEST_F(PictureRequestTest, SearchPhotosHandsTheWholeAnswerAndNeverToasts)
{
    auto request = std::make_shared<SearchPhotosRequest>();
    // An ID of 0 sends nothing and reports nothing. run() would wait for an outcome that does not
    // come, so the delegate is set by hand and settle() gives a stray request time to show up.
    auto idle = makeDelegate();
    request->delegate = idle;
    request->fetchPhotosWithImgGrpId(0);
    settle();
    EXPECT_EQ(idle->outcomes(), 0u);
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/0").empty());

    RequestResult answer = run(*request, [&] { request->fetchPhotosWithImgGrpId(501); });
    // The pictures are read from the raw answer under "result", not from a model.
    EXPECT_EQ(answer.value["result"].size(), 2u);

    // The server error must reach the delegate as a failure, and no toast may appear for it.
    addRoute(R"({"name": "broken", "method": "GET", "path": "/content/cms/v3/rest/cont/strategy/picGroup/503", "status": 500, "body": {}})");
    run(*request, [&] { request->fetchPhotosWithImgGrpId(503); }, "failure");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(PictureRequestTest, StrategyMenuGroupsStampAndKeepOnlyFullPages)
{
    auto request = std::make_shared<CMSPicGroupRequest>();
    // An archive of another object is found before this one ran.
    auto earlier = std::make_shared<CMSPicGroupRequest>();
    // The strategy and the menu go into the path, 7 and 3 here, and the time into orderts. The
    // page size of 10 is added by the request itself.
    run(*earlier, [&] { earlier->getCMSPicGroupWithStrategyID_andMenuID_orderts(7, 3, 0); });
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/strategy/7/menu/3/picGroup"), "orderts=0&size=10");
    RequestResult kept = request->getCacheDataWithStrategyID_andMenuID(7, 3);
    ASSERT_TRUE(kept.modelAs<StrategyImageGrpList>());
    EXPECT_EQ(kept.modelAs<StrategyImageGrpList>()->objectAtIndex<StrategyImageGrp>(1)->picGroupId, 502);
    // The archive keeps the "more" flag next to the groups, so a reader can tell whether another
    // page follows without asking the service.
    EXPECT_EQ(kept.value["more"].intValue(), 0);
    EXPECT_TRUE(stamped("KEY_Strategy_Menu_Request_7_3"));

    // A menu without groups succeeds with no model. Neither a refresh time nor an archive is left
    // behind for strategy 8.
    answerContent("emptyMenu", "GET", "rest/cont/strategy/8/menu/3/picGroup", R"({"result": {"content": [], "more": 0}})");
    EXPECT_FALSE(run(*request, [&] { request->getCMSPicGroupWithStrategyID_andMenuID_orderts(8, 3, 1432990000000); }).model);
    EXPECT_FALSE(stamped("KEY_Strategy_Menu_Request_8_3"));
    EXPECT_FALSE(request->getCacheDataWithStrategyID_andMenuID(8, 3).model);
}

TEST_F(PictureRequestTest, DataServiceReplacesThenAppendsAndTellsFailures)
{
    auto service = std::make_shared<PhotosDataService>();
    auto listener = std::make_shared<RecordingService>();
    // The listener has to be set before the first call, since each answer is reported to it.
    service->delegate = listener;
    service->getPhotosListWithParams(Dictionary { { "sections", "11" }, { "maxPublicDate", "0" } });
    ASSERT_TRUE(runUntil([&] { return listener->answers.size() == 1; }));
    // A new service starts on its first page, and the answer fills photosArray and total. The page
    // size and the platform code found in the query were not passed in, so the service adds them.
    EXPECT_EQ(service->photosArray->count(), 10u);
    EXPECT_EQ(service->total, 12);
    EXPECT_EQ(service->requestSections, "11");
    std::string query = lastQuery(picturePath("photos/list"));
    EXPECT_NE(query.find("pageSize=10"), std::string::npos);
    EXPECT_NE(query.find("platCode=IOS"), std::string::npos);

    answerPictureApi("more", "photos/list", R"({"Data": {"Total": 12, "List": [{"ID": 1}, {"ID": 2}]}})");
    // The service goes by its own pageIndex, not by the parameters. On page 1 the two new groups
    // are appended, so 10 becomes 12.
    service->pageIndex = 1;
    service->getPhotosListWithParams(Dictionary { { "sections", "11" }, { "maxPublicDate", "1432994600" } });
    ASSERT_TRUE(runUntil([&] { return listener->answers.size() == 2; }));
    EXPECT_EQ(service->photosArray->count(), 12u);

    // A failed page reports false and leaves the 12 groups already collected as they are.
    addRoute(R"({"name": "down", "method": "POST", "path": "/content/api/photos/list", "status": 500, "body": {}})");
    service->getPhotosListWithParams(Dictionary { { "sections", "11" }, { "maxPublicDate", "1432994600" } });
    ASSERT_TRUE(runUntil([&] { return listener->answers.size() == 3; }));
    EXPECT_EQ(listener->answers, (std::vector<bool> { true, true, false }));
    EXPECT_EQ(service->photosArray->count(), 12u);

    // A null first page empties the groups.
    answerPictureApi("null", "photos/list", R"({"Data": null})");
    // Going back to page 0 makes the next answer replace the groups instead of adding to them.
    // With null data this leaves no groups and a total of 0.
    service->pageIndex = 0;
    service->getPhotosListWithParams(Dictionary { { "sections", "11" }, { "maxPublicDate", "0" } });
    ASSERT_TRUE(runUntil([&] { return listener->answers.size() == 4; }));
    EXPECT_EQ(service->photosArray->count(), 0u);
    EXPECT_EQ(service->total, 0);

    // A new service reads the first page straight from the archive, groups and total together.
    // Neither the appended page nor the null answer has changed what was stored.
    auto fromArchive = std::make_shared<PhotosDataService>();
    fromArchive->getCacheDataWithParams(Dictionary { { "sections", "11" } });
    EXPECT_EQ(fromArchive->photosArray->count(), 10u);
    EXPECT_EQ(fromArchive->total, 12);
}
