#include "engine/store/Sqlite.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::string_view PlainWords(StoreFault fault) {
    switch (fault) {
        case StoreFault::Locked:
            return "is locked by another program";
        case StoreFault::ReadOnly:
            return "is read-only (its file or its medium cannot be written)";
        case StoreFault::DiskFull:
            return "cannot grow: the disk is full";
        case StoreFault::NotAStore:
            return "is not a store of this game (or it is damaged)";
        case StoreFault::Other:
            break;
    }
    return "cannot be used";
}

namespace {
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0) Log::Warning("cannot sync the folder " + folder.string() + ": " + std::strerror(errno));
    ::close(fd);
}

// SQLite reports a write that found no room as a plain "disk I/O error" and, after a failed
// commit, no errno: look at the room left instead (the folder's free blocks, or a file size
// limit on this process).
bool NoRoomBeside(sqlite3* db) {
    rlimit size{};
    if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY) return true;
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (file == nullptr || *file == '\0') return false;
    struct statvfs room {};
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return ::statvfs(folder.c_str(), &room) == 0 && room.f_bavail == 0;
}

// SQLite's own code first; its "disk I/O error" and "unable to open" say more through errno.
StoreFault FaultOf(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::Locked;
        case SQLITE_READONLY:
            return StoreFault::ReadOnly;
        case SQLITE_FULL:
            return StoreFault::DiskFull;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreFault::NotAStore;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            switch (db ? sqlite3_system_errno(db) : 0) {
                case ENOSPC:
                case EDQUOT:
                case EFBIG:
                    return StoreFault::DiskFull;
                case EROFS:
                case EACCES:
                case EPERM:
                    return StoreFault::ReadOnly;
                default:
                    break;
            }
            if (rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_TRUNCATE ||
                rc == SQLITE_IOERR_SHMSIZE) {
                if (NoRoomBeside(db)) return StoreFault::DiskFull;
            }
            break;
        default:
            break;
    }
    return StoreFault::Other;
}

// "file:" URI of `path`, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::string& path, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri.append({'%', kHex[c >> 4], kHex[c & 15]});
        } else {
            uri.push_back(static_cast<char>(c));
        }
    }
    return uri.append(query);
}

// A little above SQLite's first back-off steps (1 + 2 ms): a brief lock by a reader of the
// same file passes, a lock held by another program fails the write within a frame.
constexpr int kBusyTimeoutMs = 4;
}  // namespace

Connection::Connection(std::string store, std::string path, Access access)
    : _store(std::move(store)), _path(std::move(path)) {
    const std::string name =
        access == Access::ReadWrite ? _path : FileUri(_path, access == Access::ReadOnly ? "?mode=ro" : "?immutable=1");
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        const StoreFault fault = FaultOf(_db, rc);
        sqlite3_close_v2(_db);
        throw SqliteError(FailureText(_store, _path, "cannot open", reason), fault);
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
}

Connection::~Connection() { sqlite3_close_v2(_db); }

void Connection::Run(std::string_view sql) { Execution(Statement(*this, sql)).Step(); }

void Connection::Fail(std::string_view what) const {
    throw SqliteError(FailureText(_store, _path, what, sqlite3_errmsg(_db)),
                      FaultOf(_db, sqlite3_extended_errcode(_db)));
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
    std::error_code missing;
    const bool created = !std::filesystem::exists(path, missing);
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
    // SQLite silently opens a file it may not write read-only; say so now.
    if (sqlite3_db_readonly(db->get(), "main") == 1)
        throw SqliteError(FailureText(db->store(), file, "cannot open for writing", "the file is read-only"),
                          StoreFault::ReadOnly);
    // One committed write (the header's user version, unchanged) proves the lock can be
    // taken and the journal written.
    db->Run("BEGIN IMMEDIATE");
    try {
        Statement version(*db, "PRAGMA user_version");
        int current = 0;
        {
            Execution execution(version);
            if (execution.Step()) current = sqlite3_column_int(execution.get(), 0);
        }
        db->Run("PRAGMA user_version=" + std::to_string(current));
        db->Run("COMMIT");
        // A new file's name lives in its folder: make that durable too, or a power cut soon
        // after the first save could lose the whole store.
        if (created) SyncFolder(path);
    } catch (const SqliteError&) {
        if (sqlite3_get_autocommit(db->get()) == 0) sqlite3_exec(db->get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return db;
}

namespace {
void CheckReadable(Connection& db) { db.Run("SELECT count(*) FROM sqlite_schema"); }
}  // namespace

std::unique_ptr<Connection> OpenDataFileForReading(std::string store, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return nullptr;
    const std::string file = path.string();
    auto db = std::make_unique<Connection>(store, file, Connection::Access::ReadOnly);
    try {
        CheckReadable(*db);
        return db;
    } catch (const SqliteError&) {
        // A WAL store on a read-only medium cannot get its lock files. With no log left
        // beside it (a clean quit checkpoints and removes it), the file alone is the whole
        // store and nobody can change it: read it as immutable.
        if (std::filesystem::exists(file + "-wal", error)) throw;
    }
    db = std::make_unique<Connection>(std::move(store), file, Connection::Access::Immutable);
    CheckReadable(*db);
    return db;
}

}  // namespace engine::sqlite
