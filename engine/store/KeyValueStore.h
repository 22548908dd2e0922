#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
/// Writes: every set is its own transaction on the calling (game) thread and is acknowledged
/// (returns true) once it is in the WAL, which survives a kill of the process; synchronous NORMAL,
/// bound parameters only. The game thread never waits: there is no busy timeout, and checkpoints run
/// on a thread of the store's own, on a second connection, so no set pays for one.
///
/// Reads are served from memory: the whole store is read at open (a profile is a few dozen keys), and
/// every set updates that copy first, so a read always sees the newest value, written or not.
///
/// Recovery policy:
/// - Open: a file that cannot be read as our store (not a database, damaged, an unknown format, or a
///   database of another shape or another program) is renamed aside, untouched, to
///   "<path>.corrupt-YYYYMMDD-HHMMSS" with its journal files (kept, never deleted), a fresh store is
///   created, and one log line says so. Nothing is written into the file before it has passed its checks.
/// - Open: a file that is only locked or unwritable is left exactly as it is; the run keeps its
///   progress in memory (`NotKept`) rather than risk writing a fresh profile over the real one later.
/// - Set: a write the file refuses (disk full, locked by another process, I/O error) is not lost: the
///   value stays in memory, status turns `Retrying`, the log and `StatusChanged` say so once, and the
///   store's thread writes the held values as soon as the file takes them again (status back to `Saved`).
/// - Set: a text or key longer than `kMaxTextBytes` is refused: the old value is kept and the refusal logged.
/// - Close: held values get one last attempt; any that still cannot be written are named in the log.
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

    /// True when the value is on disk; false when it is held in memory for a retry, or was refused.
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

    SaveStatus Status() const;
    /// Keys whose newest value (or deletion) is only in memory.
    size_t PendingCount() const;
    /// Waits up to `timeout` for the held values to reach the disk; true when nothing is held.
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
