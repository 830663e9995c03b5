#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/store/Sqlite.h"

namespace engine {

namespace {

// Stored in the `kind` column, so a key read as another kind gives the default.
enum class ValueKind : int { Int = 0, Float = 1, String = 2 };

constexpr std::string_view kStoreName = "preference store";

using sqlite::CheckLength;
using sqlite::Connection;
using sqlite::Execution;
using sqlite::Statement;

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
    explicit Impl(std::unique_ptr<Connection> connection)
        : db(std::move(connection)),
          select(*db, "SELECT kind, value FROM preferences WHERE key = ?1"),
          upsert(*db,
                 "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          remove(*db, "DELETE FROM preferences WHERE key = ?1"),
          copy(*db,
               "INSERT INTO preferences (key, kind, value) SELECT ?2, kind, value FROM preferences WHERE key = ?1 "
               "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          removeAll(*db, "DELETE FROM preferences"),
          begin(*db, "BEGIN IMMEDIATE"),
          commit(*db, "COMMIT"),
          rollback(*db, "ROLLBACK"),
          savepoint(*db, "SAVEPOINT nested_group"),
          release(*db, "RELEASE nested_group"),
          rollbackTo(*db, "ROLLBACK TO nested_group") {}

    void Run(const Statement& statement) { Execution(statement).Step(); }

    // `read(row)` when `key` holds a value of `kind`, else `defaultValue`.
    template <typename T, typename Read>
    T Lookup(std::string_view key, ValueKind kind, T defaultValue, Read read) {
        CheckLength(*db, key);
        Execution execution(select);
        execution.BindText(1, key);
        if (!execution.Step() || sqlite3_column_int(execution.get(), 0) != static_cast<int>(kind)) {
            return defaultValue;
        }
        return read(execution.get());
    }

    template <typename BindValue>
    void Upsert(std::string_view key, ValueKind kind, BindValue bindValue) {
        CheckLength(*db, key);
        Execution execution(upsert);
        execution.BindText(1, key);
        execution.BindInt(2, static_cast<int>(kind));
        bindValue(execution);
        execution.Step();
    }

    // Drops the writes of the group being left. Runs while an exception propagates, so it
    // only logs; nothing is left to undo when SQLite already rolled the transaction back.
    void Abandon(bool outermost) noexcept {
        if (sqlite3_get_autocommit(db->get()) != 0) {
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

    std::unique_ptr<Connection> db;  // declared before the statements: finalized first, closed last
    Statement select, upsert, remove, copy, removeAll, begin, commit, rollback, savepoint, release, rollbackTo;
    int groupDepth = 0;
};

namespace {
void CreateSchema(Connection& db) {
    db.Run(
        "CREATE TABLE IF NOT EXISTS preferences ("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  kind INTEGER NOT NULL,"
        "  value"  // no declared type: SQLite keeps each value exactly as bound
        ") WITHOUT ROWID");
}

// A database whose tables do not fit ours belongs to something else.
std::unique_ptr<PreferenceStore::Impl> MakeImpl(std::unique_ptr<Connection> db, bool createSchema) {
    try {
        if (createSchema) CreateSchema(*db);
        return std::make_unique<PreferenceStore::Impl>(std::move(db));
    } catch (const PreferenceStoreError& error) {
        if (error.fault() != sqlite::StoreFault::Other) throw;
        throw PreferenceStoreError(error.what(), sqlite::StoreFault::NotAStore);
    }
}
}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& path, Access access) : _path(path) {
    if (access == Access::ReadWrite) {
        _impl = MakeImpl(sqlite::OpenDataFile(std::string(kStoreName), path), true);
        return;
    }
    std::unique_ptr<Connection> db = sqlite::OpenDataFileForReading(std::string(kStoreName), path);
    if (db) {
        _impl = MakeImpl(std::move(db), false);
        return;
    }
    // No file yet: an empty store that writes nothing anywhere.
    db = std::make_unique<Connection>(std::string(kStoreName), ":memory:");
    _impl = MakeImpl(std::move(db), true);
}

PreferenceStore::~PreferenceStore() {
    PreferenceSlot* live = Installed<PreferenceSlot>::Get();
    if (live && live->store == this) {
        live->store = nullptr;
    }
}

PreferenceStore* PreferenceStore::Current() {
    const PreferenceSlot* live = Installed<PreferenceSlot>::Get();
    return live ? live->store : nullptr;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    // Clearing with no runtime live has nothing to clear.
    if (store || Installed<PreferenceSlot>::Get())
        Installed<PreferenceSlot>::Require("the current store").store = store;
}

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
    CheckLength(*_impl->db, value);
    // A blob, not text: SQLite never reinterprets or truncates blob bytes.
    _impl->Upsert(key, ValueKind::String, [value](Execution& execution) { execution.BindBlob(3, value); });
}

bool PreferenceStore::HasKey(std::string_view key) const {
    CheckLength(*_impl->db, key);
    Execution execution(_impl->select);
    execution.BindText(1, key);
    return execution.Step();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    CheckLength(*_impl->db, key);
    Execution execution(_impl->remove);
    execution.BindText(1, key);
    execution.Step();
}

void PreferenceStore::CopyKey(std::string_view from, std::string_view to) {
    CheckLength(*_impl->db, from);
    CheckLength(*_impl->db, to);
    Execution execution(_impl->copy);
    execution.BindText(1, from);
    execution.BindText(2, to);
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
