/*
 * Checks how requests archive values and models on disk and read them back. An archive is found by
 * the request's class name plus a key, inside a cache folder picked by isPersistenceCache. The
 * first tests call the archive methods directly and look at the resulting files. The last one runs
 * a real request against the test portal, to show that a failed reply leaves the earlier archive
 * in place.
 */
#include "RequestTest.h"
#include "TestModels.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <filesystem>

// Two empty subclasses are enough here, because the class name alone has to keep their archives
// apart.
class ArchiveTestRequest : public RequestHelper { };

class OtherArchiveTestRequest : public RequestHelper { };

// Archives its list reply, as list screens' requests do.
class ArchiveTestListRequest : public TestContentRequest {
public:
    // The list is archived before the base class handles the result, so it is already stored when
    // that handling begins.
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override
    {
        auto list = ModelList::createWithArray<TestPropertyList>(result["result"]);
        cacheProtocol_withKey(*list, "first");
        return TestContentRequest::handleRequestSuccess_result(request, result);
    }
};

namespace {

std::vector<std::string> filesIn(const std::string& folder)
{
    // A folder that cannot be listed counts as empty, so a missing folder shows up as a failed
    // find.
    return FileSystem::contentsOfDirectory(folder).value_or(std::vector<std::string> {});
}

} // namespace

TEST(RequestArchive, OneFilePerClassAndKey)
{
    auto request = std::make_shared<ArchiveTestRequest>();
    EXPECT_EQ(request->className(), "ArchiveTestRequest");
    // An empty key gives a file named after the class alone, while key "x" gives
    // "ArchiveTestRequest-x".
    request->cacheProtocol_withKey(Value("no key"), "");
    request->cacheProtocol_withKey(Value::dictionary({ { "a", 1 } }), "x");
    std::string folder = Sandbox::cachesDirectory() + "/protocol_cache";
    EXPECT_EQ(RequestHelper::protocolCacheDir(), folder);
    EXPECT_EQ(request->protocolCacheFileName(), folder + "/" + request->className());
    auto files = filesIn(folder);
    EXPECT_NE(std::find(files.begin(), files.end(), request->className()), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), request->className() + "-x"), files.end());

    EXPECT_EQ(request->getProtocolCacheDataWithKey(""), Value("no key"));
    EXPECT_EQ(request->getProtocolCacheDataWithKey("x"), Value::dictionary({ { "a", 1 } }));
    EXPECT_EQ(request->getProtocolCacheDataWithKey("y"), std::nullopt);
    // The other class asks for the same key "x" and must not see this class's value.
    EXPECT_EQ(std::make_shared<OtherArchiveTestRequest>()->getProtocolCacheDataWithKey("x"), std::nullopt);

    // The flag moves lookups to another folder, where "x" was not archived. That folder exists
    // afterwards even though this test stored nothing in it.
    request->isPersistenceCache = true;
    EXPECT_EQ(request->getProtocolCacheDataWithKey("x"), std::nullopt);
    EXPECT_TRUE(FileSystem::isDirectory(Sandbox::cachesDirectory() + "/persistence_protocol_cache"));
}

TEST(RequestArchive, KeysNeverLeaveTheFolder)
{
    auto request = std::make_shared<ArchiveTestRequest>();
    std::string folder = RequestHelper::protocolCacheDir();
    // The explicit length 7 keeps the embedded NUL and the "key" after it; built from a plain C
    // string, the key would end after "nul".
    const std::string keys[] = { "../../escape", "a/b", "..", std::string("nul\0key", 7), "plain-key_1" };
    for (const auto& key : keys) {
        request->cacheProtocol_withKey(Value(key), key);
        EXPECT_EQ(request->getProtocolCacheDataWithKey(key), Value(key));
    }
    EXPECT_FALSE(std::filesystem::exists(Sandbox::cachesDirectory() + "/escape"));
    // The walk is recursive so that a key such as "a/b" is also caught if it creates a subfolder:
    // regular files must sit directly in the cache folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Sandbox::cachesDirectory())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().parent_path().string(), folder) << entry.path();
        }
    }
    auto files = filesIn(folder);
    // A key of letters, digits, "-" and "_" appears unchanged in the file name.
    EXPECT_NE(std::find(files.begin(), files.end(), request->className() + "-plain-key_1"), files.end());
}

TEST(RequestArchive, ModelsArchiveAndComeBack)
{
    auto request = std::make_shared<ArchiveTestRequest>();
    auto list = ModelList::createWithArray<TestPropertyList>(Value::array({ Value::dictionary({ { "id", 3 } }) }));
    request->cacheProtocol_withKey(*list, "list");
    auto restored = request->getProtocolCacheModelWithKey<TestPropertyList>("list");
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->count(), 1u);
    EXPECT_EQ(restored->objectAtIndex<TestProperty>(0)->propertyID, 3);
    // Asking for a different model type than the one archived gives null instead of a wrongly
    // typed object.
    EXPECT_EQ(request->getProtocolCacheModelWithKey<TestProperty>("list"), nullptr);
}

TEST_F(RequestTest, ABadReplyOverwritesNoArchive)
{
    // With an id stored, the request needs no activation and goes straight to the list route.
    Config::setCurrentUid("device");
    addRoute(R"({"name": "test.pages", "method": "*", "path": "/content/cms/v3/rest/test/list",
        "body": {"result": [{"id": 1}, {"id": 2}]}})");
    RecordingDelegate delegate;
    // The delegate lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete a stack object.
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<ArchiveTestListRequest>();
    request->delegate = owner;
    request->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    // Sets the baseline: the good reply was archived with two entries, which the failures below
    // must not change.
    ASSERT_EQ(request->getProtocolCacheModelWithKey<TestPropertyList>("first")->count(), 2u);

    for (auto kind : { PortalFault::Kind::Malformed, PortalFault::Kind::Truncate, PortalFault::Kind::Status }) {
        ASSERT_TRUE(portal().setFault("test.pages", PortalFault { .kind = kind, .times = 1 }));
        // The delegate keeps its outcomes from earlier rounds, so each round waits for one more
        // than it had before.
        size_t before = delegate.outcomes();
        request->startRequest();
        ASSERT_TRUE(waitForOutcomes(delegate, before + 1));
        EXPECT_EQ(delegate.events.back(), "failure");
        EXPECT_EQ(request->getProtocolCacheModelWithKey<TestPropertyList>("first")->count(), 2u);
    }
}
