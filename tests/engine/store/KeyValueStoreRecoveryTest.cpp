// The store against kills and broken files: what was acknowledged stays, what is broken is kept aside.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/util/TestTempDir.h"

using eng::KeyValueStore;
using testutil::TempDir;
namespace fs = std::filesystem;

namespace {

// BOWBLADE_KILL_ROUNDS runs a longer soak (make test keeps it short).
int Rounds() {
    const char* env = std::getenv("BOWBLADE_KILL_ROUNDS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 30;
}
constexpr int kRoundStride = 1000000;

int ValueOf(int round, int i) { return round * kRoundStride + i; }
std::string Key(int i) {
    std::string k = "k";  // built up, not "k" + ..., which trips a false GCC 12 -Wrestrict warning
    k += std::to_string(i);
    return k;
}

// The child: sets keys as fast as it can and reports each one once the store says it is on disk. With
// `cycling` it closes and reopens the store every 300 keys, so kills also land in opens and closes.
[[noreturn]] void WriterChild(const std::string& path, int round, int ackFd, bool cycling) {
    int reported = 0;
    int i = 0;
    while (i < 200000) {
        KeyValueStore store(path);
        if (!store.IsOpen() || store.MovedAside()) _exit(3);
        std::vector<uint64_t> tickets;  // of the "last" set that follows key first + k
        const int first = i;
        auto report = [&](uint64_t durable) {
            for (; reported - first < static_cast<int>(tickets.size()) &&
                   tickets[static_cast<size_t>(reported - first)] <= durable;
                 ++reported)
                if (write(ackFd, &reported, sizeof reported) != sizeof reported) _exit(4);
        };
        for (; i < 200000 && (!cycling || i - first < 300); ++i) {
            const int v = ValueOf(round, i);
            store.SetInt(Key(i), v);
            store.SetString("last", std::to_string(v));
            tickets.push_back(store.LastTicket());
            report(store.DurableTicket());
        }
        store.Flush(std::chrono::seconds(60));
        report(store.DurableTicket());
    }
    _exit(0);
}

// Reads the child's acknowledgements until `deadline` (or, with `untilOne`, until one more arrived);
// with no deadline, to the end once the child is gone.
void Drain(int fd, std::vector<int>& acked, std::optional<std::chrono::steady_clock::time_point> deadline,
           bool untilOne = false) {
    const size_t before = acked.size();
    for (;;) {
        int timeout = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::microseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeout = static_cast<int>((left.count() + 999) / 1000);
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) continue;  // timed out: the deadline check above ends it
        int buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return;  // EOF: the child is gone
        // Each acknowledgement is one atomic pipe write, so n is always a whole number of them.
        for (ssize_t k = 0; k < n / static_cast<ssize_t>(sizeof(int)); ++k) acked.push_back(buf[k]);
        if (untilOne && acked.size() > before) return;
    }
}

TEST(KeyValueStoreRecovery, EveryAcknowledgedWriteSurvivesSigkill) {
    TempDir dir;
    const std::string path = dir.File("profile.db");
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    size_t totalAcked = 0;
    int roundsWithAcks = 0;

    const int rounds = Rounds();
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterChild(path, round, fds[1], round % 3 == 0);
        }
        close(fds[1]);

        std::vector<int> acked;
        using Clock = std::chrono::steady_clock;
        const bool duringOpen = round % 5 == 0;
        if (duringOpen) {
            // Killed while it is still opening (and recovering the last round's WAL).
            Drain(fds[0], acked, Clock::now() + std::chrono::microseconds(delayUs(rng) / 50));
        } else {
            // Killed at a random moment once it is writing, however slow a loaded machine makes the open.
            Drain(fds[0], acked, Clock::now() + std::chrono::seconds(10), true);
            Drain(fds[0], acked, Clock::now() + std::chrono::microseconds(delayUs(rng)));
        }
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        Drain(fds[0], acked, std::nullopt);
        close(fds[0]);
        // Killed, not an early exit of its own (which would mean it could not open the store).
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

        eng::Log::ClearRecent();
        KeyValueStore store(path);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_FALSE(store.MovedAside().has_value()) << "moved aside to " << *store.MovedAside();
        for (size_t i = 0; i < acked.size(); ++i) {
            ASSERT_EQ(acked[i], static_cast<int>(i));
            ASSERT_EQ(store.GetInt(Key(static_cast<int>(i)), -1), ValueOf(round, static_cast<int>(i))) << Key(static_cast<int>(i));
        }
        if (!duringOpen) {
            ASSERT_FALSE(acked.empty()) << "the child never wrote";
        }
        if (!acked.empty()) {
            // Writes after the last acknowledged one may or may not have landed, but nothing older.
            const int last = std::stoi(store.GetString("last", "-1"));
            EXPECT_GE(last, ValueOf(round, acked.back())) << last;
            for (int i = acked.back() + 1; last >= ValueOf(round, i); ++i)
                ASSERT_EQ(store.GetInt(Key(i), -1), ValueOf(round, i)) << "the newer 'last' landed, so did " << Key(i);
            ++roundsWithAcks;
        }
        totalAcked += acked.size();
    }
    RecordProperty("acknowledged_writes", static_cast<int>(totalAcked));
    RecordProperty("rounds_with_writes", roundsWithAcks);
    std::printf("kill test: %d rounds, %d with writes, %zu acknowledged writes, all read back\n", rounds, roundsWithAcks,
                totalAcked);
    EXPECT_GT(totalAcked, 100u);
}

class BrokenStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("profile.db");

    // Opens the store expecting it to be moved aside; returns the aside name.
    std::string OpenExpectingMoveAside() {
        eng::Log::ClearRecent();
        KeyValueStore store(path);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.MovedAside().has_value());
        if (!store.MovedAside()) return {};
        const std::string aside = *store.MovedAside();
        EXPECT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
        EXPECT_TRUE(fs::exists(aside));
        // One clear line naming both files.
        int lines = 0;
        for (const auto& l : eng::Log::Recent())
            if (l.find(path) != std::string::npos && l.find(aside) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        // The fresh store works and keeps what it is given.
        EXPECT_FALSE(store.HasKey("Gold"));
        store.SetInt("Gold", 77);
        EXPECT_EQ(store.GetInt("Gold"), 77);
        return aside;
    }

    void ExpectFreshStoreKept() {
        KeyValueStore again(path);
        EXPECT_FALSE(again.MovedAside().has_value());
        EXPECT_EQ(again.GetInt("Gold"), 77);
    }

    void MakeRealStore(int keys) {
        KeyValueStore store(path);
        for (int i = 0; i < keys; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    }
};

TEST_F(BrokenStoreTest, GarbageIsMovedAsideAndKept) {
    std::string garbage;
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>(rng()));
    testutil::WriteFile(path, garbage);

    const std::string aside = OpenExpectingMoveAside();
    EXPECT_EQ(testutil::ReadFile(aside), garbage);
    ExpectFreshStoreKept();
}

TEST_F(BrokenStoreTest, TextFileWithTheStoresNameIsMovedAside) {
    testutil::WriteFile(path, "Gold=100\nStage=3\n");
    const std::string aside = OpenExpectingMoveAside();
    EXPECT_EQ(testutil::ReadFile(aside), "Gold=100\nStage=3\n");
    ExpectFreshStoreKept();
}

TEST_F(BrokenStoreTest, JournalFilesMoveWithTheStore) {
    testutil::WriteFile(path, std::string(4096, 'Z'));
    testutil::WriteFile(path + "-wal", "stale wal");
    testutil::WriteFile(path + "-shm", "stale shm");

    const std::string aside = OpenExpectingMoveAside();
    EXPECT_EQ(testutil::ReadFile(aside + "-wal"), "stale wal");
    EXPECT_TRUE(fs::exists(aside + "-shm"));  // only an index; SQLite may rebuild it while looking
    EXPECT_FALSE(fs::exists(path + "-wal") && testutil::ReadFile(path + "-wal") == "stale wal");
    ExpectFreshStoreKept();
}

// The newest writes live in the WAL until a checkpoint; with the main file broken the WAL must be kept as is.
TEST_F(BrokenStoreTest, TheWalBesideABrokenFileIsKeptByteForByte) {
    const std::string source = dir.File("source.db");
    { KeyValueStore fill(source); for (int i = 0; i < 400; ++i) fill.SetString("key" + std::to_string(i), std::string(300, 'q')); }
    KeyValueStore live(source);
    for (int i = 0; i < 20; ++i) live.SetInt("zz" + std::to_string(i), i);  // lands in the WAL only
    ASSERT_TRUE(live.Flush(std::chrono::seconds(10)));
    ASSERT_TRUE(fs::exists(source + "-wal"));
    const std::string wal = testutil::ReadFile(source + "-wal");
    ASSERT_GT(wal.size(), 4096u);
    std::string main = testutil::ReadFile(source);
    // Scribble over a page in the middle, one the new writes did not touch.
    const size_t page = 4096, at = (main.size() / page / 2) * page;
    for (size_t i = 0; i < page; ++i) main[at + i] = static_cast<char>(i * 7 + 3);
    testutil::WriteFile(path, main);
    testutil::WriteFile(path + "-wal", wal);

    const std::string aside = OpenExpectingMoveAside();
    EXPECT_TRUE(testutil::ReadFile(aside) == main);
    EXPECT_TRUE(testutil::ReadFile(aside + "-wal") == wal);
    ExpectFreshStoreKept();
}

// Cut at several places: inside the header, on a page boundary, inside a page.
TEST_F(BrokenStoreTest, TruncatedDatabaseIsMovedAside) {
    for (double fraction : {0.001, 0.25, 0.5, 0.9}) {
        SCOPED_TRACE("kept fraction " + std::to_string(fraction));
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        MakeRealStore(400);
        ASSERT_FALSE(fs::exists(path + "-wal"));  // closed cleanly: everything is in the main file
        const auto full = fs::file_size(path);
        ASSERT_GT(full, 64u * 1024u);
        const auto cut = static_cast<uintmax_t>(static_cast<double>(full) * fraction);
        fs::resize_file(path, cut);

        const std::string aside = OpenExpectingMoveAside();
        EXPECT_EQ(fs::file_size(aside), cut);
        ExpectFreshStoreKept();
    }
}

// Another program's database (or an old layout) in our place: kept aside, not written into.
TEST_F(BrokenStoreTest, DatabaseOfAnotherShapeIsMovedAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(name TEXT, data BLOB); INSERT INTO kv VALUES('a', x'00');", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    OpenExpectingMoveAside();
    ExpectFreshStoreKept();
}

// One changed header byte makes SQLite refuse the file in several ways; each is a file we cannot use, so it
// goes aside (untouched) instead of leaving every later run on a store in memory.
TEST_F(BrokenStoreTest, AChangedHeaderByteIsMovedAsideUntouched) {
    struct Case {
        size_t offset;
        char value;
        const char* what;
    };
    const Case cases[] = {
        {47, 0x7f, "schema format: unsupported file format"},
        {59, 0x7f, "text encoding: malformed database schema"},
        {28, 0x7f, "page count: database disk image is malformed"},
        {16, 0x03, "page size: file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        MakeRealStore(50);
        std::string bytes = testutil::ReadFile(path);
        bytes[c.offset] = c.value;
        testutil::WriteFile(path, bytes);

        const std::string aside = OpenExpectingMoveAside();
        EXPECT_TRUE(testutil::ReadFile(aside) == bytes);
        ExpectFreshStoreKept();
    }
}

// Another program's database in our place keeps its journal mode, its tables and every byte: nothing of
// ours is written into it before it is moved aside.
TEST_F(BrokenStoreTest, AnotherProgramsDatabaseIsKeptExactlyAsFound) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"other tables", "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"},
        {"our table among others", "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER,"
                                   " fval REAL, sval TEXT) WITHOUT ROWID; CREATE TABLE extra(x);"},
        {"another application id", "PRAGMA application_id=1234; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER"
                                   " NOT NULL, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = testutil::ReadFile(path);

        const std::string aside = OpenExpectingMoveAside();
        EXPECT_TRUE(testutil::ReadFile(aside) == before) << "the file was changed before it was moved aside";
        EXPECT_FALSE(fs::exists(aside + "-wal"));
        ExpectFreshStoreKept();
    }
}

// A store locked by someone else is not broken: it stays where it is, and this run makes do in memory.
TEST_F(BrokenStoreTest, AStoreInUseIsLeftInPlace) {
    {
        KeyValueStore store(path);
        store.SetInt("Gold", 5);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Exclusive locking shuts out even WAL readers until this connection lets go.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    eng::Log::ClearRecent();
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.MovedAside().has_value());
        EXPECT_TRUE(eng::Log::Contains("left it in place"));
        store.SetInt("Gold", 6);  // memory only
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    KeyValueStore store(path);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside().has_value());
    EXPECT_EQ(store.GetInt("Gold"), 5);
}

TEST_F(BrokenStoreTest, EmptyFileIsJustANewStore) {
    testutil::WriteFile(path, "");
    KeyValueStore store(path);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside().has_value());
    store.SetInt("Gold", 1);
    EXPECT_EQ(store.GetInt("Gold"), 1);
}

TEST_F(BrokenStoreTest, RepeatedBreakagesGetDistinctAsideNames) {
    testutil::WriteFile(path, std::string(2048, 'A'));
    const std::string first = OpenExpectingMoveAside();
    testutil::WriteFile(path, std::string(2048, 'B'));
    const std::string second = OpenExpectingMoveAside();  // usually within the same second
    EXPECT_NE(first, second);
    EXPECT_EQ(testutil::ReadFile(first), std::string(2048, 'A'));
    EXPECT_EQ(testutil::ReadFile(second), std::string(2048, 'B'));
}

}  // namespace
