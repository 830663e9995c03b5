#pragma once
// Persistent key-value store of ints, floats and strings in one SQLite file (WAL journal,
// synchronous=FULL). A write is visible to the next read at once and survives a crash of
// the process or of the machine; WriteGroup makes several writes one transaction. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/Sqlite.h"

namespace engine {

// Any failure of the store; the message names the file and the underlying reason.
using PreferenceStoreError = sqlite::SqliteError;

class PreferenceStore {
public:
    struct Impl;
    // ReadOnly never writes to disk: it reads a store on a read-only medium (every setter
    // then throws), and a missing file reads as an empty store held in memory.
    enum class Access { ReadWrite, ReadOnly };

    // ReadWrite creates missing parent directories and opens (or creates) the database at
    // `path`, ending with a committed write. Throws PreferenceStoreError, whose fault() says
    // why, when the directory, the file or its schema is unusable, locked, read-only or full.
    explicit PreferenceStore(const std::filesystem::path& path, Access access = Access::ReadWrite);
    // Clears Current() when it points at this store.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The live runtime's store (Runtime::preferences), which game code saves to; null until
    // set or when no runtime is live. Setting one without a live runtime throws
    // std::logic_error. The caller keeps ownership. New code asks the runtime.
    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

    // `$XDG_DATA_HOME/<appName>` when that variable is an absolute path, else
    // `$HOME/.local/share/<appName>`. Throws PreferenceStoreError when neither is usable.
    static std::filesystem::path DefaultDirectory(std::string_view appName);

    const std::filesystem::path& path() const { return _path; }

    // Each getter returns `defaultValue` when the key is absent or holds another kind.
    // One indexed lookup per call; throws PreferenceStoreError on a database failure.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // NaN is stored as such but comes back as a quiet NaN without its payload.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Byte-exact: embedded NULs and any encoding come back unchanged.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each setter replaces whatever the key held, of any kind. Outside a group each write
    // commits on its own; throws PreferenceStoreError on a database failure.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Whether the key holds a value of any kind.
    bool HasKey(std::string_view key) const;
    // Removes the key; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    // Gives `to` the value of `from`, of whatever kind, byte for byte; nothing when `from`
    // is absent.
    void CopyKey(std::string_view from, std::string_view to);
    // Removes every key.
    void DeleteAll();

    // Runs `writes` (calls to the setters and deletes) as one transaction: all of them are
    // committed together when it returns, none is kept when it throws (the exception then
    // propagates). A nested call joins the outer transaction; if only the inner `writes`
    // throws and the outer one catches it, just the inner group's writes are undone.
    void WriteGroup(const std::function<void()>& writes);

private:
    std::filesystem::path _path;
    std::unique_ptr<Impl> _impl;
};

// Where a runtime keeps the store it was given.
struct PreferenceSlot {
    PreferenceStore* store = nullptr;
};

}  // namespace engine
