/*
 * Pins down what the array and dictionary helpers return for mixed types, repeated values and
 * indexes out of range, in which order SortedDictionary lists its entries, and when the cache
 * dictionary reaches its file. The helper cases build their own containers and share nothing. The
 * cache cases work on a real file at the cache's path, so each first puts that file into the state
 * it needs.
 */
#include "foundation/ApplicationNotifications.h"
#include "foundation/Category/NSArray+Extension.h"
#include "foundation/Category/NSDictionary+Extension.h"
#include "foundation/Category/NSMutableDictionary+Extension.h"
#include "foundation/Category/NSMutableDictionary+Protocol.h"
#include "foundation/NSCacheMutableDicionary.h"
#include "foundation/SortedDictionary.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSNotificationCenter.h"

#include <gtest/gtest.h>

TEST(CollectionCategory, ArrayLookups)
{
    Array items { "a", 2, "b", "a" };
    EXPECT_EQ(firstObject(items), Value("a"));
    EXPECT_TRUE(firstObject({}).isNull());
    EXPECT_TRUE(containsString(items, "b"));
    // The array holds the number 2, which does not match the text "2".
    EXPECT_FALSE(containsString(items, "2"));
    EXPECT_EQ(indexOfString(items, "a"), 0u);
    EXPECT_EQ(indexOfString(items, "z"), NSNotFound);
    EXPECT_EQ(safeObjectAtIndex(items, 3), Value("a"));
    EXPECT_TRUE(safeObjectAtIndex(items, items.size()).isNull());
}

TEST(CollectionCategory, DictionaryHelpers)
{
    Dictionary values { { "x", 1 }, { "y", 2 }, { "z", 1 } };
    // Both "x" and "z" hold 1; the later key is the one returned.
    EXPECT_EQ(keyForValue(values, 1), "z");
    EXPECT_EQ(keyForValue(values, 3), std::nullopt);
    // Ordered by key, not by value: x, y, z give 1, 2, 1, with the repeat kept.
    EXPECT_EQ(allValuesSorted(values), (Array { 1, 2, 1 }));

    Dictionary numbered { { "10", 0 }, { "2", 0 }, { "note", 0 }, { "1", 0 } };
    // Numeric order puts "2" before "10", which plain text order would reverse; "note" is no
    // number and goes first.
    EXPECT_EQ(allKeysSorted(numbered), (std::vector<std::string> { "note", "1", "2", "10" }));

    Dictionary parameters;
    setInt_forKey(parameters, 7, "int");
    setFloat_forKey(parameters, 0.25f, "float");
    setDouble_forKey(parameters, 0.5, "double");
    // Time stamps are rounded to whole numbers, so 2.7 becomes "3".
    setTimeStamp_forKey(parameters, 2.7, "time");
    setTimeStamp_forKey(parameters, 1700000000.2, "big");
    EXPECT_EQ(parameters, (Dictionary { { "int", "7" }, { "float", "0.250000" }, { "double", "0.500000" }, { "time", "3" },
                              { "big", "1700000000" } }));
}

TEST(CollectionCategory, SortedDictionaryKeepsFirstInsertionOrder)
{
    auto sorted = SortedDictionary::dictionary();
    sorted.setObject_forKey(1, "b");
    sorted.setObject_forKey(2, "a");
    // Setting "b" again replaces 1 by 3 but leaves the key in its first place.
    sorted.setObject_forKey(3, "b");
    sorted.setValue_forKey(4, "");
    EXPECT_EQ(sorted.allKeys(), (std::vector<std::string> { "b", "a" }));
    EXPECT_EQ(sorted.allValues(), (Array { 3, 2 }));
    EXPECT_TRUE(sorted.isKeyExist("a"));
    EXPECT_FALSE(sorted.isKeyExist(""));
    EXPECT_EQ(sorted.objectForKey(""), Value(4));
}

TEST(CollectionCategory, CacheDictionarySavesOnMemoryWarningAndReloads)
{
    NSCacheMutableDicionary cache;
    // A file left by an earlier run would make the next check fail, which shows that setting an
    // object alone writes nothing.
    FileSystem::remove(cache.cachePath());
    cache.setObject_forKey("kept", "key");
    EXPECT_FALSE(FileSystem::exists(cache.cachePath()));

    NSNotificationCenter::defaultCenter().postNotification(kApplicationMemoryWarningNotification);
    EXPECT_TRUE(FileSystem::exists(cache.cachePath()));
    EXPECT_EQ(cache.loadDictionary(), (Dictionary { { "key", "kept" } }));

    // A second instance can know the entry only from the saved file.
    NSCacheMutableDicionary reopened;
    EXPECT_EQ(reopened.objectForKey("key"), Value("kept"));
}

TEST(CollectionCategory, CacheDictionaryStartsEmptyFromADamagedFile)
{
    NSCacheMutableDicionary cache;
    ASSERT_TRUE(FileSystem::writeFileAtomically(cache.cachePath(), std::string("not an archive")));
    EXPECT_TRUE(cache.readableDictionary().empty());
}
