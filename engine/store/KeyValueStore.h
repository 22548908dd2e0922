#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "engine/core/Event.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// Whether what the game has set is on disk.
enum class SaveStatus {
    Saved,     ///< every acknowledged value is on disk (or the store lives in memory by request)
    Retrying,  ///< the file refuses writes right now (full disk, locked by another program): the newest
               ///< values are held in memory, reads see them, and they are written once the file takes them
    NotKept,   ///< the file could not be opened at all: this run's progress lives in memory only
};

/// A persistent key-value store of integers, floats and texts on SQLite.
///
/// The game thread never touches the file after open. Reads are served from memory: the whole store is
/// read at open (a profile is a few dozen keys) and every set updates that copy first, so a read always
/// sees the newest value. A set hands its change to the store's own thread, which writes whatever has
/// gathered in one transaction (WAL, synchronous NORMAL, bound parameters only) and checkpoints now and
/// then, so no set waits for the disk, a lock or a checkpoint. Each set gets a ticket; once
/// `DurableTicket()` has reached it, the change is in the WAL and survives a kill of the process.
///
/// Recovery policy:
/// - Open: a file that cannot be read as our store (not a database, damaged, an unknown format, or a
///   database of another shape or another program) is renamed aside, untouched, to
///   "<path>.corrupt-YYYYMMDD-HHMMSS" with its journal files (kept, never deleted), a fresh store is
///   created, and one log line says so. Nothing is written into the file before it has passed its checks.
/// - Open: a file that is only locked or unwritable is left exactly as it is; the run keeps its
///   progress in memory (`NotKept`) rather than risk writing a fresh profile over the real one later.
/// - Writing: when the file refuses a batch (disk full, locked by another process, I/O error), nothing
///   is lost: the changes stay in memory under any newer ones, status turns `Retrying`, the log and
///   `StatusChanged` say so once, and the store's thread retries (50 ms, doubling to 2 s) until the file
///   takes them; then status is `Saved` again and `StatusChanged` says that too.
/// - Set: a text or key longer than `kMaxTextBytes` is refused: the old value is kept and the refusal logged.
/// - Close: the store's thread makes one last attempt (waiting up to half a second for a lock); changes that
///   still cannot be written are named in the log.
/// One stored key with its value, as a snapshot lists it.
struct StoredEntry {
    enum class Type { Int, Float, Text };
    std::string key;
    Type type = Type::Int;
    int i = 0;
    float f = 0;
    std::string text;
};

class KeyValueStore {
public:
    /// Longest text or key the store takes; longer ones are refused, never cut or emptied.
    static constexpr size_t kMaxTextBytes = 8u << 20;

    /// Opens (or creates) the store at `path` ("" or ":memory:" for a store that lives in memory).
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool IsOpen() const;
    const std::string& Path() const;
    /// The file a broken store was moved to during open, if that happened.
    const std::optional<std::string>& MovedAside() const;

    /// True when the change is taken (it reaches the disk soon: see DurableTicket); false when it was
    /// refused (too long) or the run cannot save at all (NotKept).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    /// A missing key, or one holding another type, reads as `defaultValue`.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Every key as reads see it now, in key order (what a replay starts its profile from).
    std::vector<StoredEntry> Entries() const;

    SaveStatus Status() const;
    /// The ticket of the newest set or delete (they count from 1).
    uint64_t LastTicket() const;
    /// Every change up to this ticket is on disk and survives a kill.
    uint64_t DurableTicket() const;
    /// Changes not on disk yet.
    size_t PendingCount() const;
    /// Waits up to `timeout` for every change so far to reach the disk; true when they all did.
    /// For shutdown and tests: the game's frame never calls it.
    bool Flush(std::chrono::milliseconds timeout);

    /// Raised on the game thread when the status changes: once when writes start failing (the
    /// "progress cannot be saved right now" moment), and once when they are all written again.
    Event<SaveStatus> StatusChanged;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The game's store: one process-wide instance, opened by the application (or a test fixture).
/// Before Open (or after Close) it serves an in-memory store so nothing is ever lost to a crash of the caller.
class Prefs {
public:
    static void Open(const std::string& path);
    static void Close();
    static KeyValueStore& Get();

    static bool SetInt(std::string_view key, int v) { return Get().SetInt(key, v); }
    static bool SetFloat(std::string_view key, float v) { return Get().SetFloat(key, v); }
    static bool SetString(std::string_view key, std::string_view v) { return Get().SetString(key, v); }
    static int GetInt(std::string_view key, int d = 0) { return Get().GetInt(key, d); }
    static float GetFloat(std::string_view key, float d = 0.0f) { return Get().GetFloat(key, d); }
    static std::string GetString(std::string_view key, std::string_view d = {}) { return Get().GetString(key, d); }
    static bool HasKey(std::string_view key) { return Get().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Get().DeleteKey(key); }
    static bool DeleteAll() { return Get().DeleteAll(); }

    /// The current store's status; a screen shows "progress cannot be saved right now" while it is not Saved.
    static SaveStatus Status() { return Get().Status(); }
    /// The status changes of whichever store is open now (survives Open and Close).
    static Event<SaveStatus>& StatusChanged();
};

}  // namespace eng
