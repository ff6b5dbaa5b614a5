/*
 * Shows that a change reported as done outlives the death of its process. A forked child writes to
 * both databases without end and sends a record through a pipe after each successful call. The
 * parent collects forty records, kills the child, drains the pipe and then looks in the databases
 * for every change it was told about. The child may die at any point, so changes that were not
 * reported are not checked one by one.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/PersonalDatabaseManager.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the writer has seen committed: a zone subscription or a favourite.
struct Committed {
    // 'z' for a subscription, 'n' for a favourite. The struct crosses the pipe as raw bytes, which
    // works because both ends run the same program.
    char kind;
    int64_t id;
};

constexpr int64_t firstId = 1000;
constexpr size_t commitsBeforeKill = 40;
// Only a writer that hangs ever takes this long.
constexpr int hangGuardMilliseconds = 60000;

// Polling first turns a hung writer into a failure after a minute instead of blocking for good. A
// closed pipe also gives false, since the read then returns 0 bytes. Records are far below
// PIPE_BUF, so each arrives whole.
bool readRecord(int pipe, Committed& record)
{
    pollfd readable { pipe, POLLIN, 0 };
    if (::poll(&readable, 1, hangGuardMilliseconds) != 1)
        return false;
    return ::read(pipe, &record, sizeof record) == sizeof record;
}

// Runs in the child: subscribes zones and adds favourites in turns until
// it is killed, telling the parent each change that has returned.
[[noreturn]] void writeUntilKilled(int pipe)
{
    // Both managers are created after the fork, because an SQLite connection must not be carried
    // into a child process.
    DatabaseManager subscriptions;
    PersonalDatabaseManager favourites;
    for (int64_t id = firstId;; ++id) {
        StrategyDetailInfo zone;
        zone.ID = static_cast<int32_t>(id);
        zone.gameCode = id;
        zone.name = "zone " + std::to_string(id);
        // The record goes out only once the call has returned true; sent any earlier, it could
        // promise a change that the kill then prevents.
        if (subscriptions.setStrategy_subscribe_reportSub(zone, true, false)) {
            Committed record { 'z', id };
            if (::write(pipe, &record, sizeof record) != sizeof record)
                _exit(1);
        }
        auto news = std::make_shared<NewsDetail>();
        news->newsId = id;
        news->title = std::string(200, 'x');
        if (favourites.insertNews(news)) {
            Committed record { 'n', id };
            if (::write(pipe, &record, sizeof record) != sizeof record)
                _exit(1);
        }
    }
}

class DurabilityTest : public DatabaseTest { };

} // namespace

TEST_F(DurabilityTest, EveryCommittedChangeSurvivesAKillMidBurst)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Does not return, so the child cannot run on into the parent's half of the test.
        writeUntilKilled(fds[1]);
    }
    ::close(fds[1]);

    std::vector<Committed> committed;
    Committed record;
    while (committed.size() < commitsBeforeKill && readRecord(fds[0], record))
        committed.push_back(record);
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped, its file locks are gone and the databases can be opened here.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    // Records sent between the last read and the kill are still in the pipe and count as well. The
    // loop ends because no write end is left open: the parent closed its own and the child's went
    // with it. Otherwise this read would block.
    while (::read(fds[0], &record, sizeof record) == sizeof record)
        committed.push_back(record);
    ::close(fds[0]);
    ASSERT_GE(committed.size(), commitsBeforeKill);

    // The kill may have left a change half written. This first open is for reading and writing, so
    // SQLite can recover from what the child left behind before it checks the pages.
    EXPECT_TRUE(passesIntegrityCheck(DatabaseManager::databasePath()));
    EXPECT_TRUE(passesIntegrityCheck(PersonalDatabaseManager::databasePath()));

    DatabaseManager subscriptions;
    PersonalDatabaseManager favourites;
    for (const auto& change : committed) {
        SCOPED_TRACE(std::string(1, change.kind) + std::to_string(change.id));
        if (change.kind == 'z') {
            EXPECT_TRUE(subscriptions.gameSubscribeState(change.id));
        } else {
            EXPECT_TRUE(favourites.newsIsFavoriteWithID(change.id));
        }
    }
    // A zone and its game code change together, so none is half there.
    EXPECT_EQ(query(DatabaseManager::databasePath(), "SELECT count(*) FROM strategy"),
        query(DatabaseManager::databasePath(), "SELECT count(*) FROM subscribedRelationship"));
}
