#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Stored in the `kind` column, so a key read as another kind gives the default.
enum class ValueKind : int { Int = 0, Float = 1, String = 2 };

// Every error message names the file, the failed step and SQLite's (or the OS's) reason.
std::string FailureText(const std::string& path, std::string_view what, std::string_view reason) {
    std::string text = "preference store '";
    text.append(path).append("': ").append(what).append(": ").append(reason);
    return text;
}

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// A prepared statement kept for the life of the store.
class Statement {
public:
    Statement(sqlite3* db, const std::string& path, std::string_view sql) {
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_stmt,
                               nullptr) != SQLITE_OK) {
            throw PreferenceStoreError(FailureText(path, sql, sqlite3_errmsg(db)));
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Binds for one execution and resets on scope exit, so no statement holds a read snapshot
// or a pointer to the caller's bytes between calls.
class Execution {
public:
    Execution(const Statement& statement, sqlite3* db, const std::string& path)
        : _stmt(statement.get()), _db(db), _path(path) {}
    ~Execution() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    Execution(const Execution&) = delete;
    Execution& operator=(const Execution&) = delete;

    // Text and blob binds are SQLITE_STATIC: the bytes only need to live until Step returns.
    // A null data pointer would bind SQL NULL, hence the empty literal for empty views.
    void BindText(int index, std::string_view text) {
        Check(sqlite3_bind_text(_stmt, index, NonNull(text), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    void BindBlob(int index, std::string_view bytes) {
        Check(sqlite3_bind_blob(_stmt, index, NonNull(bytes), static_cast<int>(bytes.size()), SQLITE_STATIC));
    }
    void BindInt(int index, int value) { Check(sqlite3_bind_int(_stmt, index, value)); }
    void BindDouble(int index, double value) { Check(sqlite3_bind_double(_stmt, index, value)); }

    // True when a row is available, false when the statement finished.
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail();
        }
        return false;
    }

    sqlite3_stmt* get() const { return _stmt; }

private:
    static const char* NonNull(std::string_view bytes) { return bytes.data() != nullptr ? bytes.data() : ""; }

    void Check(int rc) {
        if (rc != SQLITE_OK) {
            Fail();
        }
    }
    [[noreturn]] void Fail() {
        throw PreferenceStoreError(FailureText(_path, sqlite3_sql(_stmt), sqlite3_errmsg(_db)));
    }

    sqlite3_stmt* _stmt;
    sqlite3* _db;
    const std::string& _path;
};

// SQLite takes byte counts as int.
void CheckLength(const std::string& path, std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw PreferenceStoreError(FailureText(path, "value too large", std::to_string(bytes.size()) + " bytes"));
    }
}

Connection Open(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        throw PreferenceStoreError(
            FailureText(path, "cannot open", db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)));
    }
    // Another connection (the leaderboard shares the file) may hold the write lock briefly.
    sqlite3_busy_timeout(db.get(), 2000);
    return db;
}

void RunOnce(sqlite3* db, const std::string& path, std::string_view sql) {
    Execution(Statement(db, path, sql), db, path).Step();
}

// The first statement that reads the file, so a corrupt file fails here.
void UseWriteAheadLog(sqlite3* db, const std::string& path) {
    Statement pragma(db, path, "PRAGMA journal_mode=WAL");
    Execution execution(pragma, db, path);
    execution.Step();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(execution.get(), 0));
    const std::string mode = text != nullptr ? text : "none";
    // Some file systems cannot hold the WAL index; the store still works, only slower.
    if (mode != "wal") {
        Log::Warning(FailureText(path, "journal mode", "WAL unavailable, using " + mode));
    }
}

PreferenceStore*& CurrentStore() {
    static PreferenceStore* current = nullptr;
    return current;
}

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

struct PreferenceStore::Impl {
    Impl(std::string file, Connection connection)
        : path(std::move(file)),
          db(std::move(connection)),
          select(db.get(), path, "SELECT kind, value FROM preferences WHERE key = ?1"),
          upsert(db.get(), path,
                 "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          remove(db.get(), path, "DELETE FROM preferences WHERE key = ?1"),
          removeAll(db.get(), path, "DELETE FROM preferences"),
          begin(db.get(), path, "BEGIN IMMEDIATE"),
          commit(db.get(), path, "COMMIT"),
          rollback(db.get(), path, "ROLLBACK"),
          savepoint(db.get(), path, "SAVEPOINT nested_group"),
          release(db.get(), path, "RELEASE nested_group"),
          rollbackTo(db.get(), path, "ROLLBACK TO nested_group") {}

    void Run(const Statement& statement) { Execution(statement, db.get(), path).Step(); }

    // `read(row)` when `key` holds a value of `kind`, else `defaultValue`.
    template <typename T, typename Read>
    T Lookup(std::string_view key, ValueKind kind, T defaultValue, Read read) {
        CheckLength(path, key);
        Execution execution(select, db.get(), path);
        execution.BindText(1, key);
        if (!execution.Step() || sqlite3_column_int(execution.get(), 0) != static_cast<int>(kind)) {
            return defaultValue;
        }
        return read(execution.get());
    }

    template <typename BindValue>
    void Upsert(std::string_view key, ValueKind kind, BindValue bindValue) {
        CheckLength(path, key);
        Execution execution(upsert, db.get(), path);
        execution.BindText(1, key);
        execution.BindInt(2, static_cast<int>(kind));
        bindValue(execution);
        execution.Step();
    }

    // Drops the writes of the group being left. Runs while an exception propagates, so it
    // only logs; nothing is left to undo when SQLite already rolled the transaction back.
    void Abandon(bool outermost) noexcept {
        if (sqlite3_get_autocommit(db.get()) != 0) {
            return;
        }
        try {
            if (outermost) {
                Run(rollback);
            } else {
                Run(rollbackTo);
                Run(release);
            }
        } catch (const PreferenceStoreError& error) {
            Log::Error(error.what());
        }
    }

    std::string path;
    Connection db;  // declared before the statements: finalized first, closed last
    Statement select, upsert, remove, removeAll, begin, commit, rollback, savepoint, release, rollbackTo;
    int groupDepth = 0;
};

PreferenceStore::PreferenceStore(const std::filesystem::path& path) : _path(path) {
    const std::string file = path.string();
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw PreferenceStoreError(FailureText(file, "cannot create directory", error.message()));
        }
    }
    Connection db = Open(file);
    UseWriteAheadLog(db.get(), file);
    RunOnce(db.get(), file, "PRAGMA synchronous=NORMAL");
    RunOnce(db.get(), file,
            "CREATE TABLE IF NOT EXISTS preferences ("
            "  key TEXT PRIMARY KEY NOT NULL,"
            "  kind INTEGER NOT NULL,"
            "  value"  // no declared type: SQLite keeps each value exactly as bound
            ") WITHOUT ROWID");
    _impl = std::make_unique<Impl>(file, std::move(db));
}

PreferenceStore::~PreferenceStore() {
    if (CurrentStore() == this) {
        CurrentStore() = nullptr;
    }
}

PreferenceStore* PreferenceStore::Current() { return CurrentStore(); }

void PreferenceStore::SetCurrent(PreferenceStore* store) { CurrentStore() = store; }

std::filesystem::path PreferenceStore::DefaultDirectory(std::string_view appName) {
    // Relative values are invalid by the XDG base-directory rules and ignored.
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
        return dataHome / appName;
    }
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / appName;
    }
    throw PreferenceStoreError(
        "preference store: no data directory: neither XDG_DATA_HOME nor HOME is an absolute path");
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return _impl->Lookup(key, ValueKind::Int, defaultValue,
                         [](sqlite3_stmt* row) { return sqlite3_column_int(row, 1); });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return _impl->Lookup(key, ValueKind::Float, defaultValue, [](sqlite3_stmt* row) {
        // SQLite turns a bound NaN into NULL.
        return sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                          : static_cast<float>(sqlite3_column_double(row, 1));
    });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _impl->Lookup(key, ValueKind::String, std::string(defaultValue), [](sqlite3_stmt* row) {
        const void* bytes = sqlite3_column_blob(row, 1);  // null for an empty blob
        const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 1));
        return bytes != nullptr ? std::string(static_cast<const char*>(bytes), size) : std::string();
    });
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    _impl->Upsert(key, ValueKind::Int, [value](Execution& execution) { execution.BindInt(3, value); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    _impl->Upsert(key, ValueKind::Float, [value](Execution& execution) { execution.BindDouble(3, value); });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    CheckLength(_impl->path, value);
    // A blob, not text: SQLite never reinterprets or truncates blob bytes.
    _impl->Upsert(key, ValueKind::String, [value](Execution& execution) { execution.BindBlob(3, value); });
}

bool PreferenceStore::HasKey(std::string_view key) const {
    CheckLength(_impl->path, key);
    Execution execution(_impl->select, _impl->db.get(), _impl->path);
    execution.BindText(1, key);
    return execution.Step();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    CheckLength(_impl->path, key);
    Execution execution(_impl->remove, _impl->db.get(), _impl->path);
    execution.BindText(1, key);
    execution.Step();
}

void PreferenceStore::DeleteAll() { _impl->Run(_impl->removeAll); }

void PreferenceStore::WriteGroup(const std::function<void()>& writes) {
    Impl& impl = *_impl;
    const bool outermost = impl.groupDepth == 0;
    // IMMEDIATE takes the write lock up front, so no write inside the group can hit a busy
    // upgrade; a nested group is a savepoint inside the outer transaction.
    impl.Run(outermost ? impl.begin : impl.savepoint);
    ++impl.groupDepth;
    try {
        writes();
    } catch (...) {
        --impl.groupDepth;
        impl.Abandon(outermost);
        throw;
    }
    --impl.groupDepth;
    if (!outermost) {
        impl.Run(impl.release);
        return;
    }
    try {
        impl.Run(impl.commit);
    } catch (const PreferenceStoreError&) {
        // A failed COMMIT (busy, I/O) can leave the transaction open: keep all-or-none.
        impl.Abandon(true);
        throw;
    }
}

}  // namespace engine
