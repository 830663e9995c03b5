#include "engine/store/Sqlite.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::sqlite {

std::string FailureText(std::string_view store, const std::string& path, std::string_view what,
                        std::string_view reason) {
    std::string text(store);
    text.append(" '").append(path).append("': ").append(what).append(": ").append(reason);
    return text;
}

Connection::Connection(std::string store, std::string path) : _store(std::move(store)), _path(std::move(path)) {
    const int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        sqlite3_close_v2(_db);
        throw SqliteError(FailureText(_store, _path, "cannot open", reason));
    }
    // Another connection to the same file may hold the write lock briefly.
    sqlite3_busy_timeout(_db, 2000);
}

Connection::~Connection() { sqlite3_close_v2(_db); }

void Connection::Run(std::string_view sql) { Execution(Statement(*this, sql)).Step(); }

void Connection::Fail(std::string_view what) const {
    throw SqliteError(FailureText(_store, _path, what, sqlite3_errmsg(_db)));
}

Statement::Statement(const Connection& db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_stmt,
                           nullptr) != SQLITE_OK) {
        db.Fail(sql);
    }
}

Statement::~Statement() { sqlite3_finalize(_stmt); }

Execution::~Execution() {
    sqlite3_reset(get());
    sqlite3_clear_bindings(get());
}

namespace {
// A null data pointer would bind SQL NULL, hence the empty literal for empty views.
const char* NonNull(std::string_view bytes) { return bytes.data() != nullptr ? bytes.data() : ""; }
}  // namespace

void Execution::BindText(int index, std::string_view text) {
    Check(sqlite3_bind_text(get(), index, NonNull(text), static_cast<int>(text.size()), SQLITE_STATIC));
}

void Execution::BindBlob(int index, std::string_view bytes) {
    Check(sqlite3_bind_blob(get(), index, NonNull(bytes), static_cast<int>(bytes.size()), SQLITE_STATIC));
}

void Execution::BindInt(int index, int value) { Check(sqlite3_bind_int(get(), index, value)); }

void Execution::BindInt64(int index, long long value) { Check(sqlite3_bind_int64(get(), index, value)); }

void Execution::BindDouble(int index, double value) { Check(sqlite3_bind_double(get(), index, value)); }

bool Execution::Step() {
    const int rc = sqlite3_step(get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        Fail();
    }
    return false;
}

void Execution::Check(int rc) const {
    if (rc != SQLITE_OK) {
        Fail();
    }
}

void Execution::Fail() const { _statement.connection().Fail(sqlite3_sql(get())); }

void CheckLength(const Connection& db, std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw SqliteError(
            FailureText(db.store(), db.path(), "value too large", std::to_string(bytes.size()) + " bytes"));
    }
}

std::unique_ptr<Connection> OpenDataFile(std::string store, const std::filesystem::path& path) {
    const std::string file = path.string();
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw SqliteError(FailureText(store, file, "cannot create directory", error.message()));
        }
    }
    auto db = std::make_unique<Connection>(std::move(store), file);
    // The first statement that reads the file, so a corrupt file fails here.
    Statement pragma(*db, "PRAGMA journal_mode=WAL");
    {
        Execution execution(pragma);
        execution.Step();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(execution.get(), 0));
        const std::string mode = text != nullptr ? text : "none";
        // Some file systems cannot hold the WAL index; the store still works, only slower.
        if (mode != "wal") {
            Log::Warning(FailureText(db->store(), file, "journal mode", "WAL unavailable, using " + mode));
        }
    }
    // FULL: a finished save also survives a power cut, at ~0.2 ms a commit.
    db->Run("PRAGMA synchronous=FULL");
    return db;
}

}  // namespace engine::sqlite
