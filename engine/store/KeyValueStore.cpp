#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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
// Stamped into a store we create, so another program's database is never mistaken for ours.
constexpr int kApplicationId = 0x42426b76;  // "BBkv"

// Opening may wait a little for another copy of the game that is just closing; nothing else ever waits.
constexpr int kOpenBusyMs = 2000;
// The store's own thread may wait for a lock: the game does not wait on it.
constexpr int kWorkerBusyMs = 100;
constexpr int kCloseBusyMs = 500;
// How long the store's thread sleeps with nothing to do, and how many WAL pages gather before a checkpoint.
constexpr auto kWorkerPoll = std::chrono::milliseconds(500);
constexpr int kCheckpointFrames = 500;
constexpr auto kFirstRetry = std::chrono::milliseconds(50);
constexpr auto kLongestRetry = std::chrono::milliseconds(2000);
// A reset WAL is cut back to this size, so one busy moment does not keep a large file for ever.
constexpr const char* kJournalLimit = "PRAGMA journal_size_limit=1048576";

struct Value {
    StoredType type = kInt;
    int i = 0;
    double f = 0;
    std::string s;
};

// One change waiting to be written: a value, or its deletion (no value).
struct Change {
    std::optional<Value> value;
};

// The newest change of each key since the last batch was written; one transaction writes them all.
struct Held {
    std::map<std::string, Change, std::less<>> changes;
    bool clearAll = false;  // a DeleteAll comes before the changes
    uint64_t maxSeq = 0;    // the ticket of the newest change in here
    bool Empty() const { return changes.empty() && !clearAll; }
};

struct OpenError {
    std::string what;
    bool broken = false;  // the file itself is not a store of ours; anything else leaves it be
};

// What says the file is fine and only unusable right now (locked, no permission, disk trouble). Every other
// failure while reading it means its bytes are not a store we can use ("unsupported file format",
// "string or blob too big", "file is not a database", "database disk image is malformed" ...).
bool IsPassingTrouble(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS: return true;
        default: return false;
    }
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

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    sqlite3_bind_text64(st, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a statement without outside input; the first column of its first row lands in `out`.
int Scalar(sqlite3* db, const char* sql, std::string* out = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (out) out->clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        if (out && t) *out = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// One connection with the statements that write.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;

    ~Connection() { Close(); }

    void Close() {
        for (sqlite3_stmt** s : {&put, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    int Prepare() {
        struct {
            sqlite3_stmt** st;
            const char* sql;
        } statements[] = {
            {&put, "INSERT OR REPLACE INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"},
            {&del, "DELETE FROM kv WHERE key = ?1"},
            {&delAll, "DELETE FROM kv"},
        };
        for (auto& s : statements) {
            int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    static int Run(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Put(std::string_view key, const Value& v) {
        BindText(put, 1, key);
        sqlite3_bind_int(put, 2, v.type);
        if (v.type == kInt) sqlite3_bind_int(put, 3, v.i);
        if (v.type == kFloat) sqlite3_bind_double(put, 4, v.f);
        if (v.type == kText) BindText(put, 5, v.s);
        return Run(put);
    }
    int Delete(std::string_view key) {
        BindText(del, 1, key);
        return Run(del);
    }
    int Apply(std::string_view key, const std::optional<Value>& v) { return v ? Put(key, *v) : Delete(key); }

    // Every held change in one transaction: all of them land or none.
    int WriteHeld(const Held& held) {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
        if (held.clearAll) rc = Run(delAll);
        for (auto it = held.changes.begin(); rc == SQLITE_OK && it != held.changes.end(); ++it)
            rc = Apply(it->first, it->second.value);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
};

}  // namespace

struct KeyValueStore::Impl {
    KeyValueStore* owner = nullptr;
    std::string path;
    std::optional<std::string> movedAside;
    bool onDisk = false;
    bool open = false;     // a file (or a memory store by request) serves this run
    bool notKept = false;  // a file was asked for and could not be used
    std::map<std::string, Value, std::less<>> values;  // what reads see: everything, written or held
    Connection game;                                   // the game thread's connection

    // Shared with the store's thread, under `mu` (held only to hand changes over, never around a write).
    std::mutex mu;
    std::condition_variable wake;
    std::condition_variable drained;
    Held held;             // changes not yet handed to the store's thread
    bool stop = false;
    bool kick = false;
    uint64_t seq = 0;                  // the last change's ticket
    std::atomic<uint64_t> durable{0};  // every change up to this ticket is on disk
    std::atomic<bool> failing{false};  // the last attempt failed: held changes wait for a retry
    std::atomic<uint64_t> failures{0}, recoveries{0};
    std::string lastError;  // under `mu`
    std::thread worker;

    // Game thread only.
    uint64_t failuresSeen = 0, recoveriesSeen = 0;
    bool troubleTold = false;

    ~Impl() { Shutdown(); }

    // ---------------------------------------------------------------- open

    OpenError Fail(sqlite3*& db, int rc, const char* during) {
        OpenError e;
        e.what = std::string(during) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        e.broken = !IsPassingTrouble(rc);
        game.Close();
        return e;
    }

    // A store of ours has no table but kv, shaped as we make it; an empty file has none at all.
    std::optional<OpenError> CheckShape(sqlite3*& db, bool& fresh) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema", -1, &st, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, "reading its layout");
        int objects = 0;
        bool ours = true;
        std::string stranger;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++objects;
            const unsigned char* type = sqlite3_column_text(st, 0);
            const unsigned char* name = sqlite3_column_text(st, 1);
            const std::string t = type ? reinterpret_cast<const char*>(type) : "";
            const std::string n = name ? reinterpret_cast<const char*>(name) : "";
            if (!(t == "table" && n == "kv")) {
                ours = false;
                if (stranger.empty()) stranger = t + " '" + n + "'";
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return Fail(db, rc, "reading its layout");
        fresh = objects == 0;
        if (!ours) {
            game.Close();
            return OpenError{"it is not a save store (it holds " + stranger + ")", true};
        }
        std::string appId;
        if ((rc = Scalar(db, "PRAGMA application_id", &appId)) != SQLITE_OK) return Fail(db, rc, "reading its layout");
        if (appId != "0" && appId != std::to_string(kApplicationId)) {
            game.Close();
            return OpenError{"it belongs to another program (application id " + appId + ")", true};
        }
        if (fresh) return std::nullopt;

        // kv itself: the columns, their types and the key, in our order.
        static const char* const kColumns[][2] = {{"key", "TEXT"}, {"type", "INTEGER"}, {"ival", "INTEGER"},
                                                  {"fval", "REAL"}, {"sval", "TEXT"}};
        rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv')", -1, &st, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, "reading its layout");
        size_t column = 0;
        bool same = true;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(st, 0);
            const unsigned char* type = sqlite3_column_text(st, 1);
            const bool isKey = sqlite3_column_int(st, 2) == 1;
            same = same && column < std::size(kColumns) && name && type &&
                   sqlite3_stricmp(reinterpret_cast<const char*>(name), kColumns[column][0]) == 0 &&
                   sqlite3_stricmp(reinterpret_cast<const char*>(type), kColumns[column][1]) == 0 && isKey == (column == 0);
            ++column;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return Fail(db, rc, "reading its layout");
        if (!same || column != std::size(kColumns)) {
            game.Close();
            return OpenError{"its kv table has another layout", true};
        }
        return std::nullopt;
    }

    std::optional<OpenError> LoadValues(sqlite3*& db) {
        values.clear();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM kv", -1, &st, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, "reading its values");
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(st, 0);
            Value v;
            v.type = static_cast<StoredType>(sqlite3_column_int(st, 1));
            if (!k || v.type < kInt || v.type > kText) continue;
            v.i = sqlite3_column_int(st, 2);
            v.f = sqlite3_column_double(st, 3);
            if (const unsigned char* t = sqlite3_column_text(st, 4))
                v.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 4)));
            values.insert_or_assign(std::string(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0))),
                                    std::move(v));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return Fail(db, rc, "reading its values");
        return std::nullopt;
    }

    std::optional<OpenError> TryOpen() {
        sqlite3*& db = game.db;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, "open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kOpenBusyMs);
        // Until the file has passed its checks, closing must not fold the WAL into it or delete the WAL:
        // a broken store is kept aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // A file that is not a database fails here too: SQLite reads the header only now.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, "integrity check");
        std::string verdict;
        int rows = 0;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            if (rows++ == 0) {
                const unsigned char* t = sqlite3_column_text(check, 0);
                verdict = t ? reinterpret_cast<const char*>(t) : "";
            }
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_DONE) return Fail(db, rc, "integrity check");
        if (rows != 1 || verdict != "ok") {
            game.Close();
            return OpenError{"integrity check: " + verdict + (rows > 1 ? " (and more)" : ""), true};
        }
        bool fresh = false;
        if (auto e = CheckShape(db, fresh)) return e;
        values.clear();
        if (!fresh)
            if (auto e = LoadValues(db)) return e;

        // SQLite quietly opens a write-protected file read-only; every set would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) {
            game.Close();
            return OpenError{"the file is read-only", false};
        }

        // Only now, with the file known to be ours, is anything written into it.
        std::string mode;
        rc = Scalar(db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return Fail(db, rc, "journal mode");
        if (mode != "wal" && mode != "memory")
            BB_LOG_WARN("save store {}: the file system refused the WAL journal (got '{}'); writes stay safe but slower",
                        path, mode);
        if ((rc = Scalar(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(db, rc, "synchronous");
        if ((rc = Scalar(db, kJournalLimit)) != SQLITE_OK) return Fail(db, rc, "journal size");
        if (fresh) {
            rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = Scalar(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
            if (rc != SQLITE_OK) return Fail(db, rc, "create table");
        }
        if ((rc = game.Prepare()) != SQLITE_OK) return Fail(db, rc, "prepare");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // From here on the game thread never waits and never checkpoints: the store's thread does that.
        sqlite3_busy_timeout(db, 0);
        sqlite3_wal_autocheckpoint(db, 0);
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

    void Open() {
        if (!onDisk) {
            open = true;
            return;
        }
        fs::path parent = fs::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);

        auto err = TryOpen();
        if (!err) return Started();

        const bool movable = err->broken && fs::is_regular_file(fs::symlink_status(path, ec));
        std::string why;
        if (movable) {
            if (auto aside = MoveAside(why)) {
                movedAside = *aside;
                auto again = TryOpen();
                if (!again) {
                    BB_LOG_ERROR("save store {} could not be used ({}); kept it as {} and started a fresh store", path,
                                 err->what, *aside);
                    return Started();
                }
                why = "kept it as " + *aside + ", but a fresh store cannot be created either (" + again->what + ")";
            }
        } else if (Exists(path)) {
            why = "left it in place";
        }
        // Last resort: the game still runs, on values that live only as long as the process.
        values.clear();
        notKept = true;
        BB_LOG_ERROR("save store {} could not be opened ({}){}{}; this run's progress will not be kept", path, err->what,
                     why.empty() ? "" : "; ", why);
    }

    void Started() {
        open = true;
        worker = std::thread([this] { Work(); });
    }

    // ---------------------------------------------------------------- the store's thread

    // Takes what the game set since the last batch; a failed batch goes back under the newer changes.
    void TakeBack(Held&& batch) {
        if (held.clearAll) return;  // a newer DeleteAll makes the old batch moot
        for (auto& [key, change] : held.changes) batch.changes.insert_or_assign(key, std::move(change));
        batch.maxSeq = std::max(batch.maxSeq, held.maxSeq);
        held = std::move(batch);
    }

    void Work() {
        // The connection the open checked is the thread's from now on; the game thread no longer touches it.
        Connection& own = game;
        sqlite3_busy_timeout(own.db, kWorkerBusyMs);
        int walPages = 0;
        sqlite3_wal_hook(
            own.db,
            [](void* pages, sqlite3*, const char*, int n) {
                *static_cast<int*>(pages) = n;
                return SQLITE_OK;
            },
            &walPages);
        auto retry = kFirstRetry;
        std::unique_lock lock(mu);
        for (;;) {
            const bool finishing = stop;
            if (!finishing) {
                const bool waitForRetry = failing.load();
                wake.wait_for(lock, waitForRetry ? retry : kWorkerPoll,
                              [&] { return stop || kick || (!waitForRetry && !held.Empty()); });
                kick = false;
            }
            if (!held.Empty()) {
                Held batch = std::move(held);
                held = Held{};
                lock.unlock();
                if (finishing) sqlite3_busy_timeout(own.db, kCloseBusyMs);
                const int rc = own.WriteHeld(batch);
                lock.lock();
                if (rc != SQLITE_OK) {
                    lastError = sqlite3_errmsg(own.db);
                    TakeBack(std::move(batch));
                    Failed(retry);
                    if (finishing) break;
                    continue;
                }
                durable.store(batch.maxSeq);
                retry = kFirstRetry;
                if (failing.exchange(false)) recoveries.fetch_add(1);
                if (held.Empty()) drained.notify_all();
                if (walPages >= kCheckpointFrames) {
                    walPages = 0;
                    lock.unlock();
                    // PASSIVE: copies what it can without taking the writer's lock or waiting for readers.
                    sqlite3_wal_checkpoint_v2(own.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                    lock.lock();
                }
                continue;  // more may have come in meanwhile
            }
            if (finishing) break;
        }
        drained.notify_all();
    }

    // Called with `mu` held.
    void Failed(std::chrono::milliseconds& retry) {
        if (!failing.exchange(true)) failures.fetch_add(1);
        retry = std::min<std::chrono::milliseconds>(retry * 2, kLongestRetry);
        drained.notify_all();
    }

    void Shutdown() {
        if (!worker.joinable()) return;
        {
            std::lock_guard g(mu);
            stop = true;
        }
        wake.notify_all();
        worker.join();  // the store's thread makes one last attempt before it ends
        game.Close();
        if (held.Empty()) return;
        std::string keys;
        for (const auto& [k, c] : held.changes) keys += (keys.empty() ? "'" : ", '") + k + "'";
        if (held.clearAll) keys += keys.empty() ? "(delete all)" : ", (delete all)";
        BB_LOG_ERROR("save store {}: {} change(s) could not be saved before closing ({}): {}", path,
                     held.changes.size() + (held.clearAll ? 1 : 0), lastError, keys);
    }

    // ---------------------------------------------------------------- the game thread

    void Tell(SaveStatus s) { owner->StatusChanged.Raise(s); }

    // Hears what the store's thread found since the last call, and tells the game once per change of state.
    void Poll() {
        const uint64_t f = failures.load(), r = recoveries.load();
        if (f == failuresSeen && r == recoveriesSeen) return;
        failuresSeen = f;
        recoveriesSeen = r;
        const bool nowFailing = failing.load();
        if (nowFailing && !troubleTold) {
            troubleTold = true;
            std::string why;
            {
                std::lock_guard g(mu);
                why = lastError;
            }
            BB_LOG_ERROR("save store {}: cannot write ({}); progress is kept in memory and saved once the file takes "
                         "writes again",
                         path, why);
            Tell(SaveStatus::Retrying);
        } else if (!nowFailing && troubleTold) {
            troubleTold = false;
            BB_LOG_INFO("save store {}: writing again; the progress held in memory is saved", path);
            Tell(SaveStatus::Saved);
        }
    }

    // Hands one change to the store's thread. `v` empty means delete; `all` means delete everything.
    bool Write(std::string_view key, std::optional<Value> v, bool all = false) {
        Poll();
        if (!onDisk || notKept) return !notKept;
        bool wasIdle = false;
        {
            std::lock_guard g(mu);
            wasIdle = held.Empty();
            if (all) {
                held.changes.clear();
                held.clearAll = true;
            } else {
                held.changes.insert_or_assign(std::string(key), Change{std::move(v)});
            }
            held.maxSeq = ++seq;
        }
        // Only the first change of a batch wakes the thread; the rest join it.
        if (wasIdle) wake.notify_one();
        return true;
    }

    bool Refused(std::string_view key, size_t bytes, const char* what) {
        BB_LOG_ERROR("save store {}: refused to store {} of {} bytes under '{}' (at most {}); the old value is kept", path,
                     what, bytes, key.substr(0, 64), KeyValueStore::kMaxTextBytes);
        return false;
    }

    bool Set(std::string_view key, Value v) {
        if (key.size() > kMaxTextBytes) return Refused(key, key.size(), "a key");
        if (v.s.size() > kMaxTextBytes) return Refused(key, v.s.size(), "a text");
        auto it = values.find(key);
        if (it == values.end()) it = values.emplace(std::string(key), v).first;
        else it->second = v;
        return Write(key, std::move(v));
    }

    const Value* Find(std::string_view key, StoredType type) {
        Poll();
        auto it = values.find(key);
        return it != values.end() && it->second.type == type ? &it->second : nullptr;
    }
};

KeyValueStore::KeyValueStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->path = path;
    impl_->onDisk = !path.empty() && path != ":memory:";
    impl_->Open();
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::IsOpen() const { return impl_->open; }
const std::string& KeyValueStore::Path() const { return impl_->path; }
const std::optional<std::string>& KeyValueStore::MovedAside() const { return impl_->movedAside; }

bool KeyValueStore::SetInt(std::string_view key, int value) {
    Value v;
    v.type = kInt;
    v.i = value;
    return impl_->Set(key, std::move(v));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    Value v;
    v.type = kFloat;
    v.f = static_cast<double>(value);
    return impl_->Set(key, std::move(v));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > kMaxTextBytes) return impl_->Refused(key, value.size(), "a text");
    Value v;
    v.type = kText;
    v.s.assign(value.data() ? value.data() : "", value.size());
    return impl_->Set(key, std::move(v));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = impl_->Find(key, kInt);
    return v ? v->i : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = impl_->Find(key, kFloat);
    return v ? static_cast<float>(v->f) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = impl_->Find(key, kText);
    return v ? v->s : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    impl_->Poll();
    return impl_->values.find(key) != impl_->values.end();
}

std::vector<StoredEntry> KeyValueStore::Entries() const {
    impl_->Poll();
    std::vector<StoredEntry> out;
    out.reserve(impl_->values.size());
    for (const auto& [key, v] : impl_->values) {
        StoredEntry e;
        e.key = key;
        if (v.type == kFloat) e.type = StoredEntry::Type::Float, e.f = static_cast<float>(v.f);
        else if (v.type == kText) e.type = StoredEntry::Type::Text, e.text = v.s;
        else e.i = v.i;
        out.push_back(std::move(e));
    }
    return out;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it != impl_->values.end()) impl_->values.erase(it);
    return impl_->Write(key, std::nullopt);
}

bool KeyValueStore::DeleteAll() {
    impl_->values.clear();
    return impl_->Write({}, std::nullopt, true);
}

SaveStatus KeyValueStore::Status() const {
    impl_->Poll();
    if (impl_->notKept) return SaveStatus::NotKept;
    return impl_->failing.load() ? SaveStatus::Retrying : SaveStatus::Saved;
}

uint64_t KeyValueStore::LastTicket() const {
    std::lock_guard g(impl_->mu);
    return impl_->seq;
}

uint64_t KeyValueStore::DurableTicket() const {
    return impl_->onDisk ? impl_->durable.load() : LastTicket();
}

size_t KeyValueStore::PendingCount() const { return static_cast<size_t>(LastTicket() - DurableTicket()); }

bool KeyValueStore::Flush(std::chrono::milliseconds timeout) {
    Impl& s = *impl_;
    bool done = true;
    if (s.worker.joinable()) {
        std::unique_lock lock(s.mu);
        const uint64_t target = s.seq;
        s.kick = true;
        s.wake.notify_one();
        done = s.drained.wait_for(lock, timeout, [&] { return s.durable.load() >= target; });
    }
    s.Poll();
    return done && !s.notKept;
}

// ---- Prefs ----

namespace {
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<KeyValueStore>(":memory:");
    return store;
}
void Forward(SaveStatus s) { Prefs::StatusChanged().Raise(s); }
}  // namespace

Event<SaveStatus>& Prefs::StatusChanged() {
    static Event<SaveStatus> e;
    return e;
}

void Prefs::Open(const std::string& path) {
    // Close the old one first so reopening the same file never sees two stores of ours.
    Current().reset();
    Current() = std::make_unique<KeyValueStore>(path);
    Current()->StatusChanged.Add(&Forward);
}

void Prefs::Close() {
    Current().reset();
    Current() = std::make_unique<KeyValueStore>(":memory:");
}

KeyValueStore& Prefs::Get() { return *Current(); }

}  // namespace eng
