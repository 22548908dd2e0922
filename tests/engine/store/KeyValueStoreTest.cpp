/*
 * Exercises the key-value store through its public calls, then the static Prefs front end that
 * sits over one such store. A typical test sets values, lets an inner scope end so that the store
 * closes, and opens a second store on the same path to see what reached the file. Where another
 * connection must look while the first store is still open, the test calls Flush first, since a
 * set can be read back before it is on disk. Prefs state is shared by the whole process, so its
 * test closes it at both ends.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "engine/util/TestTempDir.h"

using eng::KeyValueStore;
using eng::Prefs;
using testutil::TempDir;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it: members initialise in declaration order.
    // Each test gets a fresh fixture, and with it its own folder.
    std::string path = dir.File("profile.db");
};

TEST_F(KeyValueStoreTest, EachTypeReadsBackWhatWasSet) {
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside().has_value());

    const std::vector<int> ints = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // One key is reused, so each set must also replace the value before it. The default 7 is not
    // in the list, so a lost value can't pass as a stored one.
    for (int v : ints) {
        store.SetInt("i", v);
        EXPECT_EQ(store.GetInt("i", 7), v);
    }
    const std::vector<float> floats = {0.0f, -0.5f, 0.1f, 3.25e10f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        store.SetFloat("f", v);
        EXPECT_EQ(store.GetFloat("f", 7.0f), v);  // exact: a float survives the trip through REAL
    }
    // The explicit length 10 (3 + 1 + 6) keeps the bytes after the nul; built from the bare
    // literal, the string would stop at "nul".
    const std::vector<std::string> texts = {"", "hello", "2024-02-29 23:59:59", "名字 🏹 Ñandú",
                                            std::string("nul\0inside", 10), std::string(100000, 'x'), "1,2,3"};
    for (const std::string& v : texts) {
        store.SetString("s", v);
        EXPECT_EQ(store.GetString("s", "default"), v);
    }
}

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheDefault) {
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("nope"), 0);
    EXPECT_EQ(store.GetInt("nope", -5), -5);
    EXPECT_EQ(store.GetFloat("nope"), 0.0f);
    EXPECT_EQ(store.GetFloat("nope", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("nope"), "");
    EXPECT_EQ(store.GetString("nope", "fallback"), "fallback");
    // Also shows that the reads above did not create the key by storing their default.
    EXPECT_FALSE(store.HasKey("nope"));
}

TEST_F(KeyValueStoreTest, AKeyHoldingAnotherTypeReadsAsTheDefault) {
    KeyValueStore store(path);
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    store.SetString("k", "12");  // a text that looks like a number is still a text
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k"), "12");

    store.SetFloat("k", 2.0f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k"), 2.0f);
    EXPECT_TRUE(store.HasKey("k"));
}

TEST_F(KeyValueStoreTest, HasDeleteAndDeleteAll) {
    KeyValueStore store(path);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "");  // an empty text is still a key
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    // The default 3 differs from the deleted 1, so a stale value would show.
    EXPECT_EQ(store.GetInt("a", 3), 3);
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteKey("never-there");  // no error, nothing else touched
    EXPECT_TRUE(store.HasKey("c"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(store.GetInt("a"), 4);
}

// Keys come from the game and from data (names plus ids); whatever they hold is a key, never SQL.
TEST_F(KeyValueStoreTest, OddKeysAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",
        "\"double\"",
        "Robert'); DROP TABLE kv;--",
        "x' OR '1'='1",
        "?1",
        "%_*[]",
        "名字",
        "skin🏹7",
        "",
        " padded ",
        "line\nbreak",
        std::string("nul\0tail", 8),
        "nul",  // must not collide with the key above
        std::string(5000, 'k'),
    };
    {
        KeyValueStore store(path);
        // Each key gets its own nonzero value, so a collision or a missing key shows. If keys were
        // cut at the nul, index 12 ("nul") would overwrite index 11 and both would read 112
        // instead of 111 and 112.
        for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
        store.SetString(keys[2], keys[3]);
    }
    KeyValueStore store(path);
    ASSERT_FALSE(store.MovedAside().has_value());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Index 2 was set again as a text, so an int read would give the default; it is checked
        // after the loop.
        if (i == 2) continue;
        EXPECT_TRUE(store.HasKey(keys[i])) << i;
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << i;
    }
    EXPECT_EQ(store.GetString(keys[2]), keys[3]);
    EXPECT_FALSE(store.HasKey("Robert"));
    EXPECT_FALSE(store.HasKey("nu"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopen) {
    {
        KeyValueStore store(path);
        store.SetInt("Gold", 1234);
        store.SetFloat("Volume", 0.75f);
        store.SetString("PlayerName", "Hunter");
        store.SetInt("Gone", 1);
        // The deletion has to reach the file too, or the key would be back after the reopen.
        store.DeleteKey("Gone");
    }
    KeyValueStore store(path);
    EXPECT_FALSE(store.MovedAside().has_value());
    EXPECT_EQ(store.GetInt("Gold"), 1234);
    EXPECT_EQ(store.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store.GetString("PlayerName"), "Hunter");
    EXPECT_FALSE(store.HasKey("Gone"));
}

// The file is a plain SQLite database in WAL mode, and a second connection sees a set once it is on disk.
TEST_F(KeyValueStoreTest, WritesThroughInWalMode) {
    KeyValueStore store(path);
    store.SetInt("Stage", 3);
    ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Returns the first column of the first row as text, so the integer 3 compares as "3". A query
    // that fails or finds no row gives an empty string, which then fails the comparison.
    auto scalar = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Needed on both paths: sqlite3_close refuses to close a connection that still has open
        // statements. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
        return out;
    };
    EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(scalar("SELECT ival FROM kv WHERE key = 'Stage'"), "3");
    store.SetInt("Stage", 4);
    // Taken after the set, so it covers that write; once Flush succeeds, the durable ticket must
    // have reached at least this number.
    const uint64_t ticket = store.LastTicket();
    ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
    EXPECT_GE(store.DurableTicket(), ticket);
    EXPECT_EQ(scalar("SELECT ival FROM kv WHERE key = 'Stage'"), "4");
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, MakesTheMissingFolder) {
    const std::string nested = dir.File("a/b/profile.db");
    {
        KeyValueStore store(nested);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("x", 1);
    }
    // A value read by a second store proves the first one wrote a real file two folders down, not
    // just memory.
    KeyValueStore store(nested);
    EXPECT_EQ(store.GetInt("x"), 1);
}

// Nowhere to write: the run goes on with a store in memory, and the reason is logged.
TEST_F(KeyValueStoreTest, AnUnusablePlaceFallsBackToMemoryAndSaysSo) {
    const std::string blocker = dir.File("not-a-folder");
    // With a plain file at this path, no folder can be made there, so opening a database beneath
    // it must fail.
    testutil::WriteFile(blocker, "a file where a folder should be");
    // Cleared so that the message found below can only come from this open.
    eng::Log::ClearRecent();

    KeyValueStore store(blocker + "/profile.db");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside().has_value());
    EXPECT_TRUE(eng::Log::Contains("will not be kept"));
    store.SetInt("Gold", 5);
    EXPECT_EQ(store.GetInt("Gold"), 5);
    EXPECT_EQ(testutil::ReadFile(blocker), "a file where a folder should be");
}

TEST_F(KeyValueStoreTest, PrefsServeMemoryUntilOpenedAndAfterClose) {
    // Starts from the memory store, whatever an earlier test in the process left open.
    Prefs::Close();
    Prefs::SetInt("early", 1);
    EXPECT_EQ(Prefs::GetInt("early"), 1);

    Prefs::Open(path);
    EXPECT_EQ(Prefs::Get().Path(), path);
    EXPECT_FALSE(Prefs::HasKey("early"));  // the memory store is not copied into the file
    Prefs::SetInt("Gold", 10);
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::SetString("PlayerName", "A");
    ASSERT_TRUE(Prefs::Get().Flush(std::chrono::seconds(10)));
    {
        KeyValueStore direct(path);  // on disk, visible to another connection
        EXPECT_EQ(direct.GetInt("Gold"), 10);
        EXPECT_EQ(direct.GetString("PlayerName"), "A");
    }

    Prefs::Close();
    EXPECT_EQ(Prefs::Get().Path(), ":memory:");
    EXPECT_FALSE(Prefs::HasKey("Gold"));
    Prefs::SetInt("Gold", 99);  // lands in memory, not in the closed file

    Prefs::Open(path);
    // 10 is the value from before the close; 99 here would mean the set made while closed had
    // leaked into the file.
    EXPECT_EQ(Prefs::GetInt("Gold"), 10);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
    Prefs::DeleteKey("Volume");
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Gold"));
    // Lets go of the file before the fixture's folder goes away, and leaves later tests the memory
    // store.
    Prefs::Close();
}

}  // namespace
