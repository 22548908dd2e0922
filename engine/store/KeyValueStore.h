#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// A persistent key-value store of integers, floats and texts on SQLite.
/// Every set is its own transaction (write-through); WAL journal, synchronous NORMAL;
/// prepared statements with bound parameters only.
class KeyValueStore {
public:
    /// Opens (or creates) the store at `path`. A file that cannot be opened or fails
    /// `PRAGMA quick_check` is renamed aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (kept, never
    /// deleted), a fresh store is created, and one clear log line says so.
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool IsOpen() const;
    const std::string& Path() const;
    /// The file a broken store was moved to during open, if that happened.
    const std::optional<std::string>& MovedAside() const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// A missing key, or one holding another type, reads as `defaultValue`.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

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

    static void SetInt(std::string_view key, int v) { Get().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Get().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { Get().SetString(key, v); }
    static int GetInt(std::string_view key, int d = 0) { return Get().GetInt(key, d); }
    static float GetFloat(std::string_view key, float d = 0.0f) { return Get().GetFloat(key, d); }
    static std::string GetString(std::string_view key, std::string_view d = {}) { return Get().GetString(key, d); }
    static bool HasKey(std::string_view key) { return Get().HasKey(key); }
    static void DeleteKey(std::string_view key) { Get().DeleteKey(key); }
    static void DeleteAll() { Get().DeleteAll(); }
};

}  // namespace eng
