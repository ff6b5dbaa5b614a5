/*
 * Exercises the file operations on a real folder tree in the temporary directory, along with the
 * access rights of the sandbox home. The fixture builds the same tree before each test and removes
 * it afterwards, so tests may change or delete any of it. Failures come back as false or an empty
 * optional, and the checks also look at what a refused operation left on disk.
 */
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds three files of 10, 20 and 5 bytes at different depths, an inner folder chain and a
// symbolic link. Tests name entries relative to the root through path().
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = Sandbox::temporaryDirectory() + "/fs";
        ASSERT_TRUE(FileSystem::createDirectory(m_root + "/tree/sub/deeper"));
        ASSERT_TRUE(FileSystem::writeFileAtomically(m_root + "/tree/a.txt", std::string(10, 'a')));
        ASSERT_TRUE(FileSystem::writeFileAtomically(m_root + "/tree/sub/b.txt", std::string(20, 'b')));
        ASSERT_TRUE(FileSystem::writeFileAtomically(m_root + "/tree/sub/deeper/c.txt", std::string(5, 'c')));
        // The target is relative to the link's own folder, so the link still works in a copied or
        // moved tree.
        ASSERT_EQ(::symlink("a.txt", (m_root + "/tree/link").c_str()), 0);
    }

    // Needed before the next test, whose SetUp uses the same root and would fail to create a link
    // that is already there.
    void TearDown() override { FileSystem::remove(m_root); }

    std::string path(const std::string& relative) const { return m_root + "/" + relative; }
    // The entry must exist, because the optional is read without a check.
    uint64_t entrySize(const std::string& relative) const { return FileSystem::attributes(path(relative))->size; }

    std::string m_root;
};

} // namespace

TEST_F(FileSystemTest, ReportsExistenceAndAttributes)
{
    EXPECT_TRUE(FileSystem::exists(path("tree/a.txt")));
    EXPECT_TRUE(FileSystem::exists(path("tree/link")));
    EXPECT_FALSE(FileSystem::exists(path("missing")));
    EXPECT_TRUE(FileSystem::isDirectory(path("tree/sub")));
    EXPECT_FALSE(FileSystem::isDirectory(path("tree/a.txt")));

    auto file = FileSystem::attributes(path("tree/sub/b.txt"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size, 20u);
    EXPECT_FALSE(file->isDirectory);
    // A time in September 2020, low enough for any file written now and high enough to catch a
    // date of zero or a wrong unit.
    EXPECT_GT(file->modificationDate, 1.6e9);
    // Not every file system records when a file was created, so a missing date is accepted.
    if (file->creationDate) {
        EXPECT_GT(*file->creationDate, 1.6e9);
    }

    auto link = FileSystem::attributes(path("tree/link"));
    ASSERT_TRUE(link.has_value());
    EXPECT_TRUE(link->isSymbolicLink);
    EXPECT_EQ(link->size, 5u); // the link itself: the length of "a.txt"

    EXPECT_TRUE(FileSystem::attributes(path("tree/sub"))->isDirectory);
    EXPECT_FALSE(FileSystem::attributes(path("missing")).has_value());
}

TEST_F(FileSystemTest, SetsModificationDates)
{
    ASSERT_TRUE(FileSystem::setModificationDate(path("tree/a.txt"), 1234567890.5));
    // File systems store times in steps of their own, so the half second is compared with some
    // tolerance.
    EXPECT_NEAR(FileSystem::attributes(path("tree/a.txt"))->modificationDate, 1234567890.5, 1e-3);
    ASSERT_TRUE(FileSystem::setModificationDate(path("tree/sub"), 1000));
    EXPECT_EQ(FileSystem::attributes(path("tree/sub"))->modificationDate, 1000);
    EXPECT_FALSE(FileSystem::setModificationDate(path("missing"), 1000));
    // Far outside what a file time can hold, so it has to be refused, not cut to some other date.
    EXPECT_FALSE(FileSystem::setModificationDate(path("tree/a.txt"), 1e300));
}

TEST_F(FileSystemTest, ListsFolders)
{
    auto names = FileSystem::contentsOfDirectory(path("tree"));
    ASSERT_TRUE(names.has_value());
    // Plain names in sorted order, without "." and ".." and without what lies deeper.
    EXPECT_EQ(*names, (std::vector<std::string> { "a.txt", "link", "sub" }));
    EXPECT_EQ(FileSystem::contentsOfDirectory(path("tree/sub/deeper"))->size(), 1u);
    // A folder that cannot be listed gives no value, which keeps it apart from an empty one.
    EXPECT_FALSE(FileSystem::contentsOfDirectory(path("missing")).has_value());
    EXPECT_FALSE(FileSystem::contentsOfDirectory(path("tree/a.txt")).has_value());
}

TEST_F(FileSystemTest, FolderSizeAddsEveryEntryBelow)
{
    // The sizes of folders and links depend on the file system, so they are measured and only the
    // 35 bytes of file content are fixed. The size of "tree" itself is not part of the sum.
    uint64_t expected = 10 + 20 + 5 + entrySize("tree/link") + entrySize("tree/sub") + entrySize("tree/sub/deeper");
    EXPECT_EQ(FileSystem::folderSize(path("tree")), expected);
    EXPECT_EQ(FileSystem::folderSize(path("tree/")), expected);
    EXPECT_EQ(FileSystem::folderSize(path("tree/sub/deeper")), 5u);
    // A missing path and a plain file both give 0, so the result alone does not tell them from an
    // empty folder.
    EXPECT_EQ(FileSystem::folderSize(path("missing")), 0u);
    EXPECT_EQ(FileSystem::folderSize(path("tree/a.txt")), 0u);
}

TEST_F(FileSystemTest, CopiesTreesWithoutReplacing)
{
    ASSERT_TRUE(FileSystem::copy(path("tree"), path("copy")));
    EXPECT_EQ(FileSystem::contentsOfDirectory(path("copy")), FileSystem::contentsOfDirectory(path("tree")));
    EXPECT_EQ(FileSystem::readTextFile(path("copy/sub/deeper/c.txt")), "ccccc");
    // The link is copied as a link, not replaced by the content of a.txt.
    EXPECT_TRUE(FileSystem::attributes(path("copy/link"))->isSymbolicLink);
    EXPECT_EQ(FileSystem::folderSize(path("copy")), FileSystem::folderSize(path("tree")));

    ASSERT_TRUE(FileSystem::copy(path("tree/a.txt"), path("single.txt")));
    EXPECT_EQ(FileSystem::readTextFile(path("single.txt")), std::string(10, 'a'));

    EXPECT_FALSE(FileSystem::copy(path("tree/sub/b.txt"), path("single.txt")));
    // Still the ten letters of the first copy: the refused one must not have touched the file.
    EXPECT_EQ(FileSystem::readTextFile(path("single.txt")), std::string(10, 'a'));
    EXPECT_FALSE(FileSystem::copy(path("tree"), path("copy")));
    EXPECT_FALSE(FileSystem::copy(path("missing"), path("elsewhere")));
    EXPECT_FALSE(FileSystem::exists(path("elsewhere")));
}

TEST_F(FileSystemTest, MovesWithoutReplacing)
{
    ASSERT_TRUE(FileSystem::move(path("tree"), path("moved")));
    EXPECT_FALSE(FileSystem::exists(path("tree")));
    EXPECT_EQ(FileSystem::readTextFile(path("moved/sub/b.txt")), std::string(20, 'b'));

    ASSERT_TRUE(FileSystem::writeFileAtomically(path("other.txt"), "other"));
    // A plain rename would silently replace the target on POSIX systems, so both files are read
    // again afterwards.
    EXPECT_FALSE(FileSystem::move(path("other.txt"), path("moved/a.txt")));
    EXPECT_EQ(FileSystem::readTextFile(path("moved/a.txt")), std::string(10, 'a'));
    EXPECT_EQ(FileSystem::readTextFile(path("other.txt")), "other");
    EXPECT_FALSE(FileSystem::move(path("missing"), path("elsewhere")));
}

TEST_F(FileSystemTest, RemovesFilesLinksAndTrees)
{
    EXPECT_TRUE(FileSystem::remove(path("tree/link")));
    // Removing the link must not follow it to its target.
    EXPECT_TRUE(FileSystem::exists(path("tree/a.txt")));
    EXPECT_TRUE(FileSystem::remove(path("tree/a.txt")));
    EXPECT_TRUE(FileSystem::remove(path("tree")));
    EXPECT_FALSE(FileSystem::exists(path("tree")));
    EXPECT_FALSE(FileSystem::remove(path("tree")));
}

TEST_F(FileSystemTest, CreatesFoldersOnlyWhereNoFileIs)
{
    // A folder that is already there counts as success, and missing parents are created on the
    // way.
    EXPECT_TRUE(FileSystem::createDirectory(path("tree/sub")));
    EXPECT_TRUE(FileSystem::createDirectory(path("x/y/z")));
    EXPECT_TRUE(FileSystem::isDirectory(path("x/y/z")));
    EXPECT_FALSE(FileSystem::createDirectory(path("tree/a.txt")));
    // Here the file stands in the middle of the path, where a folder is needed.
    EXPECT_FALSE(FileSystem::createDirectory(path("tree/a.txt/inner")));
}

TEST_F(FileSystemTest, ReportsDiskSpace)
{
    auto free = FileSystem::freeDiskSpace(m_root);
    auto total = FileSystem::totalDiskSpace(m_root);
    ASSERT_TRUE(free.has_value());
    ASSERT_TRUE(total.has_value());
    EXPECT_GT(*free, 0u);
    EXPECT_GE(*total, *free);
    EXPECT_FALSE(FileSystem::freeDiskSpace(path("missing")).has_value());
}

TEST(Sandbox, TheHomeIsPrivateToItsUserEvenWhenItExistedBefore)
{
    std::string previous = Sandbox::homeDirectory();
    // The second round makes the folder beforehand with the usual rights, so they have to be
    // tightened and not just set at creation.
    for (bool existing : { false, true }) {
        std::string home = Sandbox::temporaryDirectory() + "/home-" + std::to_string(existing);
        if (existing) {
            ASSERT_TRUE(FileSystem::createDirectory(home));
        }
        Sandbox::setHomeDirectory(home);
        std::string documents = Sandbox::documentsDirectory();
        // Put back before the checks, since a failed ASSERT leaves the function and later tests
        // would then run with the wrong home.
        Sandbox::setHomeDirectory(previous);
        struct stat info {};
        ASSERT_EQ(::stat(home.c_str(), &info), 0);
        // The mask drops the file type bits, and 0700 leaves access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << existing;
        EXPECT_TRUE(FileSystem::exists(documents)) << existing;
        FileSystem::remove(home);
    }
}
