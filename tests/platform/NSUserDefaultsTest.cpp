/*
 * Exercises a persistent key-value store: typed reads, registered fallbacks, and the moment a
 * change reaches the file. A setter changes what reads return at once, while the file follows on a
 * turn of the main loop, on synchronize, when the shared instance is dropped or when the process
 * ends. To tell memory from disk, the tests read back through a fresh instance, the archive itself
 * or the file's inode. They share one standard path, and exact sizes such as 3 and 40 hold only
 * when a test starts with an empty store.
 */
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace {

// Dropping the shared instance first writes its pending changes, so the next one can know only
// what the file held. Registered defaults do not carry over. A caller's own pointer keeps the old
// instance alive.
std::shared_ptr<NSUserDefaults> restarted()
{
    NSUserDefaults::resetStandardUserDefaults();
    return NSUserDefaults::standardUserDefaults();
}

} // namespace

TEST(NSUserDefaults, ValuesSurviveARestart)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool_forKey(true, "kConfigNewsPush-dfda");
    defaults->setInteger_forKey(-12, "count");
    defaults->setDouble_forKey(0.5, "ratio");
    defaults->setObject_forKey("text", "name");
    defaults->setObject_forKey(Bytes { 1, 2 }, "data");
    defaults->setObject_forKey(Value::array({ 1, "a" }), "list");
    // The keys go in as b, then a, so that a store which sorts them is caught by the order check
    // after the restart.
    defaults->setObject_forKey(Value::dictionary({ { "b", 1 }, { "a", 2 } }), "map");
    defaults->setObject_forKey("gone", "removed");
    defaults->removeObjectForKey("removed");

    auto after = restarted();
    // The old instance is still held here, so its address cannot have been reused and a different
    // pointer proves a new object.
    EXPECT_NE(after, defaults);
    EXPECT_TRUE(after->boolForKey("kConfigNewsPush-dfda"));
    EXPECT_EQ(after->integerForKey("count"), -12);
    EXPECT_EQ(after->doubleForKey("ratio"), 0.5);
    EXPECT_EQ(after->stringForKey("name"), "text");
    EXPECT_EQ(after->dataForKey("data"), (Bytes { 1, 2 }));
    EXPECT_EQ(after->arrayForKey("list"), (Array { 1, "a" }));
    ASSERT_TRUE(after->dictionaryForKey("map"));
    EXPECT_EQ(after->dictionaryForKey("map")->keys(), (std::vector<std::string> { "b", "a" }));
    EXPECT_TRUE(after->objectForKey("removed").isNull());
    // The kind survives as well as the number: -12 comes back as an integer, not as text or a
    // floating-point value.
    EXPECT_TRUE(after->objectForKey("count").isInteger());

    struct stat info {};
    ASSERT_EQ(::stat(NSUserDefaults::standardFilePath().c_str(), &info), 0);
    // The mask drops the file-type bits, leaving the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The bool and number getters cannot tell a missing key from a stored false or 0. Code that needs
// the difference has to use objectForKey or a getter that returns an optional.
TEST(NSUserDefaults, MissingKeysAnswerThePlatformsDefaults)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults->boolForKey("missing"));
    EXPECT_EQ(defaults->integerForKey("missing"), 0);
    EXPECT_EQ(defaults->doubleForKey("missing"), 0.0);
    EXPECT_EQ(defaults->stringForKey("missing"), std::nullopt);
    EXPECT_EQ(defaults->dataForKey("missing"), std::nullopt);
    EXPECT_EQ(defaults->arrayForKey("missing"), std::nullopt);
    EXPECT_EQ(defaults->dictionaryForKey("missing"), std::nullopt);
    EXPECT_TRUE(defaults->objectForKey("missing").isNull());
}

TEST(NSUserDefaults, TypedReadsConvertAsThePlatformDoes)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger_forKey(42, "number");
    defaults->setBool_forKey(true, "flag");
    defaults->setDouble_forKey(2.5, "double");
    defaults->setObject_forKey("12abc", "numericText");
    defaults->setObject_forKey("YES", "yes");
    defaults->setObject_forKey(Value::array({ 1 }), "list");

    EXPECT_EQ(defaults->stringForKey("number"), "42");
    // A bool turns into text as a number does, so true reads as "1" and not as "true".
    EXPECT_EQ(defaults->stringForKey("flag"), "1");
    EXPECT_EQ(defaults->stringForKey("double"), "2.5");
    // A list has no text form, so the answer is the same as for a missing key, not a printed list.
    EXPECT_EQ(defaults->stringForKey("list"), std::nullopt);
    // Leading digits are used and the rest is ignored, so "12abc" gives 12.
    EXPECT_EQ(defaults->integerForKey("numericText"), 12);
    // The fraction is cut off, so 2.5 gives 2.
    EXPECT_EQ(defaults->integerForKey("double"), 2);
    EXPECT_TRUE(defaults->boolForKey("yes"));
    EXPECT_FALSE(defaults->boolForKey("list"));
    // Scalars are not wrapped into containers, nor is text turned into bytes: a mismatched kind
    // reads as absent.
    EXPECT_EQ(defaults->arrayForKey("number"), std::nullopt);
    EXPECT_EQ(defaults->dataForKey("numericText"), std::nullopt);
}

// Registered values lie beneath the stored ones and answer only for keys that have no stored
// value.
TEST(NSUserDefaults, RegisteredDefaultsAnswerButAreNeverWritten)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->registerDefaults({ { "refresh", 300 }, { "channel", "news" }, { "autoplay", true } });
    defaults->setObject_forKey("games", "channel");
    EXPECT_EQ(defaults->integerForKey("refresh"), 300);
    EXPECT_EQ(defaults->stringForKey("channel"), "games");
    // A stored false must hide the registered true, so the lookup has to ask whether a value is
    // present, not whether it is truthy.
    defaults->setBool_forKey(false, "autoplay");
    EXPECT_FALSE(defaults->boolForKey("autoplay"));
    // Removal deletes just the stored false, which uncovers the registered true again.
    defaults->removeObjectForKey("autoplay");
    EXPECT_TRUE(defaults->boolForKey("autoplay"));
    // The merged view counts a key once even when both layers have it: refresh and autoplay are
    // registered, channel is in both, which makes 3.
    EXPECT_EQ(defaults->dictionaryRepresentation().size(), 3u);

    auto after = restarted();
    EXPECT_TRUE(after->objectForKey("refresh").isNull());
    EXPECT_EQ(after->stringForKey("channel"), "games");
}

// Each write replaces the file with a new one.
static ino_t fileIdentity()
{
    // Zero means that there is no file, so a test has to rule it out before it takes two equal
    // identities as proof that nothing was written.
    struct stat info {};
    return ::stat(NSUserDefaults::standardFilePath().c_str(), &info) == 0 ? info.st_ino : 0;
}

// Reads the archive without going through the shared instance, so changes still pending in memory
// do not show.
static std::optional<Dictionary> storedInFile()
{
    return KeyedArchive::readFile(NSUserDefaults::standardFilePath());
}

TEST(NSUserDefaults, SettingTheValueAKeyHoldsWritesNothing)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger_forKey(1, "count");
    defaults->setObject_forKey(Value::array({ 1, "a" }), "list");
    // The first write has to land before the inode is taken, or it would be mistaken for one
    // caused by the repeated setters below.
    RunLoop::main().runUntilIdle();
    ino_t written = fileIdentity();
    ASSERT_NE(written, 0u);

    // Equality is judged by content, so a newly built but equal array is no change, and neither is
    // removing a key that was not there.
    defaults->setInteger_forKey(1, "count");
    defaults->setObject_forKey(Value::array({ 1, "a" }), "list");
    defaults->removeObjectForKey("missing");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(fileIdentity(), written);

    // An equal number of another kind is a change.
    defaults->setBool_forKey(true, "count");
    RunLoop::main().runUntilIdle();
    EXPECT_NE(fileIdentity(), written);
    EXPECT_TRUE(restarted()->objectForKey("count").isBool());
}

// The changes of one turn of the main loop reach the file in one write on
// the next turn, whichever thread made them, with no synchronize.
TEST(NSUserDefaults, TheChangesOfATurnAreWrittenTogetherOnTheNextTurn)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    // This makes the file exist before the burst, giving the later comparison a settled inode.
    defaults->setInteger_forKey(0, "count");
    RunLoop::main().runUntilIdle();
    ino_t before = fileIdentity();

    for (int i = 1; i <= 20; ++i)
        defaults->setInteger_forKey(i, "count");
    // The join guarantees that the thread's change is made before the checks. The main loop has
    // not turned since, so the file must still be the old one although memory already answers 20.
    std::thread([defaults] { defaults->setObject_forKey("background", "fromAThread"); }).join();
    EXPECT_EQ(fileIdentity(), before);
    EXPECT_EQ(defaults->integerForKey("count"), 20);

    RunLoop::main().runUntilIdle();
    auto stored = storedInFile();
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["count"].longValue(), 20);
    EXPECT_EQ((*stored)["fromAThread"].stringValue(), "background");
}

// Synchronizing, dropping the shared defaults and the process's end each
// write what is pending at once; a turn of the loop after a drop writes
// nothing more, so a sandbox emptied after the drop stays empty.
TEST(NSUserDefaults, PendingChangesAreWrittenWhenAskedAndNeverAfterADrop)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject_forKey("synchronized", "asked");
    EXPECT_TRUE(defaults->synchronize());
    EXPECT_EQ((*storedInFile())["asked"].stringValue(), "synchronized");

    // The same key gets a different text for each way of writing, so the text found in the file
    // tells which way put it there.
    defaults->setObject_forKey("dropped", "asked");
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ((*storedInFile())["asked"].stringValue(), "dropped");
    // With the file deleted, a write left over from the earlier setters would bring it back during
    // the next turn.
    ASSERT_TRUE(FileSystem::remove(NSUserDefaults::standardFilePath()));
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(FileSystem::exists(NSUserDefaults::standardFilePath()));

    // The block runs in a child process, so its value can reach this process only through the
    // file. The parent has had no shared instance since the drop, hence nothing pending that could
    // overwrite it.
    EXPECT_EXIT(
        {
            NSUserDefaults::standardUserDefaults()->setObject_forKey("ended", "asked");
            Process::exitImmediately(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(restarted()->stringForKey("asked"), "ended");
}

TEST(NSUserDefaults, CorruptFileIsSetAsideAndReadsAsEmpty)
{
    // The drop comes before the garbage is written: pending changes cannot land on top of it, and
    // the next access has to load the file.
    NSUserDefaults::resetStandardUserDefaults();
    std::string path = NSUserDefaults::standardFilePath();
    const std::string garbage = "OKAR\x01 not an archive";
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, std::string_view(garbage)));

    auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
    // The bad file is moved, not copied: its exact bytes are under the new name and the usual path
    // is free for the next write.
    EXPECT_EQ(FileSystem::readTextFile(path + ".corrupt"), garbage);
    EXPECT_FALSE(std::filesystem::exists(path));

    defaults->setInteger_forKey(1, "fresh");
    EXPECT_EQ(restarted()->integerForKey("fresh"), 1);
    EXPECT_EQ(FileSystem::readTextFile(path + ".corrupt"), garbage);
}

TEST(NSUserDefaults, ConcurrentSettersAllLand)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([defaults, t] {
            for (int i = 0; i < 10; ++i) {
                // Thread and index both go into the key, as in "k2-7", so no two setters share one
                // and 4 threads times 10 values must leave 40 entries.
                std::string key = "k" + std::to_string(t) + "-" + std::to_string(i);
                defaults->setInteger_forKey(i, key);
                // A thread sees its own change at once, even while others are writing.
                EXPECT_EQ(defaults->integerForKey(key), i);
            }
        });
    }
    // Threads must be joined before the restart, since a setter that ran after the drop would be
    // missing from the new instance.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(restarted()->dictionaryRepresentation().size(), 40u);
}
