// The store when the file refuses writes for a while: a full disk, another program holding the lock.
// Nothing set may be lost, the game thread may not wait, and the player is told once.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/util/TestTempDir.h"

using eng::KeyValueStore;
using eng::SaveStatus;
using testutil::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Key(int i) {
    std::string k = "Key";
    k += std::to_string(i);
    return k;
}

// The store's thread finds trouble on its own time; the game sees it on its next call.
bool WaitForStatus(KeyValueStore& store, SaveStatus want) {
    for (int i = 0; i < 1000 && store.Status() != want; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return store.Status() == want;
}

struct StatusLog {
    std::vector<SaveStatus> seen;
    void On(SaveStatus s) { seen.push_back(s); }
};

// A disk that fills up and empties again. As root it is a real 1 MiB tmpfs filled with a ballast file;
// elsewhere the process's file size limit stands in for it (writes past it fail as they would on a full disk).
class FullDisk {
public:
    explicit FullDisk(const std::string& dir) : dir_(dir) {
        mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted_) {
            old_ = signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &limit_);
        }
    }
    ~FullDisk() {
        Empty();
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        else signal(SIGXFSZ, old_);
    }
    bool Real() const { return mounted_; }
    void Fill() {
        if (!mounted_) {
            rlimit r = limit_;
            r.rlim_cur = 64 * 1024;  // smaller than the WAL gets while the test writes
            setrlimit(RLIMIT_FSIZE, &r);
            return;
        }
        std::ofstream ballast(dir_ + "/ballast", std::ios::binary);
        const std::string block(4096, 'x');
        while (ballast.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    void Empty() {
        if (mounted_) fs::remove(dir_ + "/ballast");
        else setrlimit(RLIMIT_FSIZE, &limit_);
    }

private:
    std::string dir_;
    bool mounted_ = false;
    rlimit limit_{};
    sighandler_t old_ = SIG_DFL;
};

class KeyValueStoreTrouble : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("profile.db");
    StatusLog statuses;

    void Watch(KeyValueStore& store) { store.StatusChanged.Add(&statuses, &StatusLog::On); }

    static void ExpectOnDisk(const std::string& file, int keys, int round) {
        KeyValueStore again(file);
        ASSERT_TRUE(again.IsOpen());
        for (int i = 0; i < keys; ++i) EXPECT_EQ(again.GetInt(Key(i), -1), round * 100 + i) << Key(i);
    }
};

// 64 keys written over and over onto a disk that fills up: every last value stays readable, is written once
// there is room again, and the player hears of it once, not once per write.
TEST_F(KeyValueStoreTrouble, AFullDiskLosesNothingAndTellsOnce) {
    const std::string mountDir = dir.File("disk");
    fs::create_directories(mountDir);
    const std::string file = mountDir + "/profile.db";
    FullDisk disk(mountDir);
    RecordProperty("real_full_disk", disk.Real() ? 1 : 0);
    constexpr int kKeys = 64;
    int lastRound = 0;
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen());
        Watch(store);
        for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(store.SetInt(Key(i), i));
        ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
        disk.Fill();
        const std::string text(2000, 't');  // texts too, so the WAL outgrows any room left
        for (int round = 1; round <= 40; ++round) {
            for (int i = 0; i < kKeys; ++i) {
                EXPECT_TRUE(store.SetInt(Key(i), round * 100 + i));
                store.SetString("Note", text + std::to_string(round));
            }
            lastRound = round;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // let batches hit the full disk
        }
        ASSERT_TRUE(WaitForStatus(store, SaveStatus::Retrying)) << "the disk never filled";
        EXPECT_GT(store.PendingCount(), 0u);
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(store.GetInt(Key(i)), lastRound * 100 + i);
        EXPECT_EQ(statuses.seen, std::vector<SaveStatus>{SaveStatus::Retrying});

        disk.Empty();
        EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
        EXPECT_EQ(store.Status(), SaveStatus::Saved);
        EXPECT_EQ(store.PendingCount(), 0u);
        EXPECT_EQ(statuses.seen, (std::vector<SaveStatus>{SaveStatus::Retrying, SaveStatus::Saved}));
    }
    ExpectOnDisk(file, kKeys, lastRound);
}

// Another program holds a write transaction: sets return at once (no busy wait), reads see them, and they
// land, in order, once the lock goes.
TEST_F(KeyValueStoreTrouble, ALockedStoreNeitherBlocksNorLoses) {
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsOpen());
    Watch(store);
    ASSERT_TRUE(store.SetInt(Key(0), 1));
    ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(store.SetInt(Key(i), 100 + i));
    EXPECT_TRUE(store.DeleteKey(Key(7)));
    const auto waited = std::chrono::steady_clock::now() - t0;
    // Not a speed figure: a set that waited for the lock would take at least the store's busy timeout.
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    ASSERT_TRUE(WaitForStatus(store, SaveStatus::Retrying));
    EXPECT_EQ(store.GetInt(Key(3)), 103);
    EXPECT_FALSE(store.HasKey(Key(7)));
    EXPECT_EQ(store.PendingCount(), 9u);
    EXPECT_FALSE(store.Flush(std::chrono::milliseconds(300)));  // still locked: nothing written, nothing lost
    EXPECT_EQ(store.PendingCount(), 9u);

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
    EXPECT_EQ(store.Status(), SaveStatus::Saved);
    EXPECT_EQ(statuses.seen, (std::vector<SaveStatus>{SaveStatus::Retrying, SaveStatus::Saved}));

    KeyValueStore again(path);
    EXPECT_EQ(again.GetInt(Key(0)), 100);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(again.GetInt(Key(i)), 100 + i);
    EXPECT_FALSE(again.HasKey(Key(7)));
}

// Still locked when the game closes: the close tries once more, then names what it could not save.
TEST_F(KeyValueStoreTrouble, CloseNamesWhatCouldNotBeSaved) {
    sqlite3* holder = nullptr;
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.SetInt("Gold", 1));
        ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.SetInt("Gold", 2);
        store.SetInt("Stage", 3);
        eng::Log::ClearRecent();
    }
    EXPECT_TRUE(eng::Log::Contains("2 change(s) could not be saved before closing"));
    EXPECT_TRUE(eng::Log::Contains("'Gold', 'Stage'"));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// A text past the limit is refused whole: the old value stays, in memory and on disk, and the log says why.
TEST_F(KeyValueStoreTrouble, ATooLongValueIsRefusedAndTheOldOneKept) {
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.SetString("PlayerName", "Hunter"));
        eng::Log::ClearRecent();
        const std::string huge(KeyValueStore::kMaxTextBytes + 1, 'a');
        EXPECT_FALSE(store.SetString("PlayerName", huge));
        EXPECT_FALSE(store.SetInt(huge, 1));
        EXPECT_TRUE(eng::Log::Contains("refused to store a text of"));
        EXPECT_TRUE(eng::Log::Contains("refused to store a key of"));
        EXPECT_EQ(store.GetString("PlayerName"), "Hunter");
        EXPECT_EQ(store.Status(), SaveStatus::Saved);
        const std::string largest(KeyValueStore::kMaxTextBytes, 'b');
        ASSERT_TRUE(store.SetString("Big", largest));
    }
    KeyValueStore again(path);
    EXPECT_EQ(again.GetString("PlayerName"), "Hunter");
    EXPECT_EQ(again.GetString("Big").size(), KeyValueStore::kMaxTextBytes);
}

// A file that could not be opened is a run without saving: the status says so from the start.
TEST_F(KeyValueStoreTrouble, AStoreThatCannotOpenReportsNotKept) {
    const std::string blocker = dir.File("not-a-folder");
    testutil::WriteFile(blocker, "x");
    KeyValueStore store(blocker + "/profile.db");
    EXPECT_EQ(store.Status(), SaveStatus::NotKept);
    EXPECT_FALSE(store.SetInt("Gold", 5));
    EXPECT_EQ(store.GetInt("Gold"), 5);
    EXPECT_FALSE(store.Flush(std::chrono::milliseconds(10)));
    KeyValueStore memory(":memory:");
    EXPECT_EQ(memory.Status(), SaveStatus::Saved);
    EXPECT_TRUE(memory.SetInt("Gold", 5));
}

}  // namespace
