#pragma once
// The SQLite plumbing shared by the stores that live in the data directory's database file:
// one connection per store, statements prepared once, parameters bound per execution.
// Every failure throws SqliteError naming the store, the file, the step and SQLite's reason.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// What went wrong, in the terms a player can act on.
enum class StoreFault {
    Locked,     // another program holds the write lock
    ReadOnly,   // the file or its medium cannot be written
    DiskFull,   // no space left (or the file size limit reached)
    NotAStore,  // not a database of this game, or a damaged one
    Other,
};

// "is locked by another program", "is read-only", ... : completes "<file> ...".
std::string_view PlainWords(StoreFault fault);

class SqliteError : public std::runtime_error {
public:
    explicit SqliteError(const std::string& what, StoreFault fault = StoreFault::Other)
        : std::runtime_error(what), _fault(fault) {}
    StoreFault fault() const { return _fault; }

private:
    StoreFault _fault;
};

// "<store> '<file>': <what>: <reason>".
std::string FailureText(std::string_view store, const std::string& path, std::string_view what,
                        std::string_view reason);

// An open database file. Waits at most a few milliseconds for another connection's write
// lock, so a store locked by another program never stalls a frame.
class Connection {
public:
    // Immutable: read without any locking, for a file nothing can change.
    enum class Access { ReadWrite, ReadOnly, Immutable };
    // Opens `path` (creating it for ReadWrite); `store` names the owner in error messages.
    Connection(std::string store, std::string path, Access access = Access::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return _db; }
    const std::string& store() const { return _store; }
    const std::string& path() const { return _path; }
    // Runs one statement with no parameters, ignoring its rows.
    void Run(std::string_view sql);
    [[noreturn]] void Fail(std::string_view what) const;

private:
    std::string _store;
    std::string _path;
    sqlite3* _db = nullptr;
};

// A prepared statement kept for the life of its connection.
class Statement {
public:
    Statement(const Connection& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return _stmt; }
    const Connection& connection() const { return _db; }

private:
    const Connection& _db;
    sqlite3_stmt* _stmt = nullptr;
};

// Binds for one execution and resets on scope exit, so no statement holds a read snapshot
// or a pointer to the caller's bytes between calls.
class Execution {
public:
    explicit Execution(const Statement& statement) : _statement(statement) {}
    ~Execution();
    Execution(const Execution&) = delete;
    Execution& operator=(const Execution&) = delete;

    // Text and blob binds are not copied: the bytes only need to live until Step returns.
    void BindText(int index, std::string_view text);
    void BindBlob(int index, std::string_view bytes);
    void BindInt(int index, int value);
    void BindInt64(int index, long long value);
    void BindDouble(int index, double value);

    // True when a row is available, false when the statement finished.
    bool Step();

    sqlite3_stmt* get() const { return _statement.get(); }

private:
    void Check(int rc) const;
    [[noreturn]] void Fail() const;

    const Statement& _statement;
};

// Creates missing parent directories and opens `path` with the write-ahead log and
// synchronous=FULL, the settings every store of the data directory shares. Ends with a
// committed write, so a locked, read-only or full store fails here rather than mid-run.
std::unique_ptr<Connection> OpenDataFile(std::string store, const std::filesystem::path& path);
// Opens an existing `path` for reading only, writing nothing (not even the lock files when
// its medium is read-only); none when the file does not exist.
std::unique_ptr<Connection> OpenDataFileForReading(std::string store, const std::filesystem::path& path);

// Throws when `bytes` is longer than SQLite's int byte counts allow.
void CheckLength(const Connection& db, std::string_view bytes);

}  // namespace engine::sqlite
