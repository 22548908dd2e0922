#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/util/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// The type column says which value column is meaningful; a read of another type gets the default.
enum StoredType : int { kInt = 1, kFloat = 2, kText = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " ival INTEGER,"
    " fval REAL,"
    " sval TEXT"
    ") WITHOUT ROWID";

struct OpenError {
    std::string what;
    bool broken = false;  // the file itself is bad; anything else (in use, no permission, disk trouble) leaves it be
};

// Only a file whose content is bad is moved aside. A store that is locked by another copy of the game,
// or that we may not write, is left where it is so that nothing changes once the cause is gone.
bool IsBrokenFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string LocalStamp() {
    // The real wall clock on purpose: this names a file a person will look for on disk.
    std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &lt);
    return buf;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// SQLite keeps its journal beside the database; they belong together when moved.
constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

std::string UniqueAsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + LocalStamp();
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* s : kSiblings) taken = taken || Exists(candidate + s);
        if (!taken) return candidate;
    }
}

}  // namespace

struct KeyValueStore::Impl {
    std::string path;
    std::optional<std::string> movedAside;
    sqlite3* db = nullptr;
    bool open = false;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    int lastFailure = SQLITE_OK;  // so a full disk is reported once, not on every set

    ~Impl() { CloseDb(); }

    void CloseDb() {
        for (sqlite3_stmt** s : {&set, &get, &has, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    OpenError Fail(int rc, const char* during) {
        OpenError e;
        e.what = std::string(during) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        e.broken = IsBrokenFile(rc);
        CloseDb();
        return e;
    }

    // Runs one statement without outside input and returns its first column of the first row.
    int Scalar(const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc;
    }

    std::optional<OpenError> TryOpen(const std::string& file) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // Until the file has passed its check, closing must not fold the WAL into it or delete the WAL:
        // a broken store is kept aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // A file that is not a database fails here too: SQLite reads the header only now.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "integrity check");
        std::string verdict;
        int rows = 0;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            if (rows++ == 0) {
                const unsigned char* t = sqlite3_column_text(check, 0);
                verdict = t ? reinterpret_cast<const char*>(t) : "";
            }
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_DONE) return Fail(rc, "integrity check");
        if (rows != 1 || verdict != "ok") {
            CloseDb();
            return OpenError{"integrity check: " + verdict + (rows > 1 ? " (and more)" : ""), true};
        }

        // SQLite quietly opens a write-protected file read-only; every set would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) {
            CloseDb();
            return OpenError{"the file is read-only", false};
        }

        std::string mode;
        rc = Scalar("PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return Fail(rc, "journal mode");
        if (mode != "wal" && mode != "memory")
            BB_LOG_WARN("save store {}: the file system refused the WAL journal (got '{}'); writes stay safe but slower",
                        file, mode);
        rc = Scalar("PRAGMA synchronous=NORMAL", mode);
        if (rc != SQLITE_OK) return Fail(rc, "synchronous");
        rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "create table");
        // What a database of some other shape (another program's, an old layout) fails with below.
        auto shapeError = [&](int code) {
            OpenError e = Fail(code, "prepare");
            e.broken = e.broken || (code & 0xff) == SQLITE_ERROR;
            return e;
        };

        struct {
            sqlite3_stmt** st;
            const char* sql;
        } statements[] = {
            {&set, "INSERT OR REPLACE INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"},
            {&get, "SELECT type, ival, fval, sval FROM kv WHERE key = ?1"},
            {&has, "SELECT 1 FROM kv WHERE key = ?1"},
            {&del, "DELETE FROM kv WHERE key = ?1"},
            {&delAll, "DELETE FROM kv"},
        };
        for (auto& s : statements) {
            rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
            if (rc != SQLITE_OK) return shapeError(rc);
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return std::nullopt;
    }

    // Moves the broken file and its journal aside; returns the new name, or nullopt (with why) if it could not.
    std::optional<std::string> MoveAside(std::string& why) {
        const std::string aside = UniqueAsideName(path);
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            why = "cannot rename it: " + ec.message();
            return std::nullopt;
        }
        for (const char* s : kSiblings) {
            if (Exists(path + s)) fs::rename(path + s, aside + s, ec);
        }
        return aside;
    }

    void Report(int rc, const char* what, std::string_view key) {
        if (rc == lastFailure) return;
        lastFailure = rc;
        BB_LOG_ERROR("save store {}: cannot {} key '{}': {}", path, what, key, sqlite3_errmsg(db));
    }

    // Finishes a write statement; true when it took.
    bool RunWrite(sqlite3_stmt* st, const char* what, std::string_view key) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) {
            Report(rc, what, key);
            return false;
        }
        lastFailure = SQLITE_OK;
        return true;
    }

    static void BindKey(sqlite3_stmt* st, std::string_view key) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
        sqlite3_bind_text64(st, 1, key.data() ? key.data() : "", key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    void Set(std::string_view key, StoredType type, auto bindValue) {
        if (!set) return;
        BindKey(set, key);
        sqlite3_bind_int(set, 2, type);
        bindValue(set);
        RunWrite(set, "write", key);
    }

    // Calls `read(stmt)` on the key's row when it holds `type`; false otherwise.
    bool Read(std::string_view key, StoredType type, auto read) {
        if (!get) return false;
        BindKey(get, key);
        bool found = false;
        int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_int(get, 0) == type) {
                read(get);
                found = true;
            }
        } else if (rc != SQLITE_DONE) {
            Report(rc, "read", key);
        }
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return found;
    }
};

KeyValueStore::KeyValueStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.path = path;
    const bool onDisk = !path.empty() && path != ":memory:";
    if (onDisk) {
        fs::path parent = fs::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);
    }

    auto err = s.TryOpen(path);
    if (!err) {
        s.open = true;
        return;
    }

    std::error_code ec;
    const bool movable = onDisk && err->broken && fs::is_regular_file(fs::symlink_status(path, ec));
    std::string why;
    if (movable) {
        if (auto aside = s.MoveAside(why)) {
            s.movedAside = *aside;
            auto again = s.TryOpen(path);
            if (!again) {
                s.open = true;
                BB_LOG_ERROR("save store {} could not be used ({}); kept it as {} and started a fresh store", path,
                             err->what, *aside);
                return;
            }
            why = "kept it as " + *aside + ", but a fresh store cannot be created either (" + again->what + ")";
        }
    } else if (onDisk && Exists(path)) {
        why = "left it in place";
    }
    // Last resort: the game still runs, on a store that lives only as long as the process.
    s.TryOpen(":memory:");
    BB_LOG_ERROR("save store {} could not be opened ({}){}{}; this run's progress will not be kept", path, err->what,
                 why.empty() ? "" : "; ", why);
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::IsOpen() const { return impl_->open; }
const std::string& KeyValueStore::Path() const { return impl_->path; }
const std::optional<std::string>& KeyValueStore::MovedAside() const { return impl_->movedAside; }

void KeyValueStore::SetInt(std::string_view key, int value) {
    impl_->Set(key, kInt, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    impl_->Set(key, kFloat, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 4, static_cast<double>(value)); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    impl_->Set(key, kText, [&](sqlite3_stmt* st) {
        sqlite3_bind_text64(st, 5, value.data() ? value.data() : "", value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    });
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int v = defaultValue;
    impl_->Read(key, kInt, [&](sqlite3_stmt* st) { v = sqlite3_column_int(st, 1); });
    return v;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float v = defaultValue;
    impl_->Read(key, kFloat, [&](sqlite3_stmt* st) { v = static_cast<float>(sqlite3_column_double(st, 2)); });
    return v;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string v(defaultValue);
    impl_->Read(key, kText, [&](sqlite3_stmt* st) {
        const unsigned char* t = sqlite3_column_text(st, 3);
        const int n = sqlite3_column_bytes(st, 3);
        v = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
    });
    return v;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    Impl& s = *impl_;
    if (!s.has) return false;
    Impl::BindKey(s.has, key);
    int rc = sqlite3_step(s.has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) s.Report(rc, "look up", key);
    sqlite3_reset(s.has);
    sqlite3_clear_bindings(s.has);
    return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Impl& s = *impl_;
    if (!s.del) return;
    Impl::BindKey(s.del, key);
    s.RunWrite(s.del, "delete", key);
}

void KeyValueStore::DeleteAll() {
    Impl& s = *impl_;
    if (s.delAll) s.RunWrite(s.delAll, "delete", "(all keys)");
}

// ---- Prefs ----

namespace {
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<KeyValueStore>(":memory:");
    return store;
}
}  // namespace

void Prefs::Open(const std::string& path) {
    // Close the old one first so reopening the same file never sees two connections of ours.
    Current().reset();
    Current() = std::make_unique<KeyValueStore>(path);
}

void Prefs::Close() {
    Current().reset();
    Current() = std::make_unique<KeyValueStore>(":memory:");
}

KeyValueStore& Prefs::Get() { return *Current(); }

}  // namespace eng
