#pragma once
// The data directory's store as a run opens it: a run that may write takes the folder's
// lock first (one game per data directory) and proves the store writable; a run that only
// reads (--export-save) takes no lock and writes nothing, so it works on a read-only medium.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/store/DataDirLock.h"
#include "engine/store/PreferenceStore.h"

namespace og {

// A start-up failure of the saved progress, in plain words naming the folder or the file.
class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Throws SaveStoreError.
    static SaveStore ForWriting(const std::filesystem::path& directory);
    static SaveStore ForReading(const std::filesystem::path& directory);

    engine::PreferenceStore& store() { return *_store; }

    // "cannot use the saved progress in DIR: prefs.sqlite is locked by another program (...)".
    static std::string Describe(const std::filesystem::path& directory, const engine::PreferenceStoreError& error);

private:
    SaveStore() = default;

    std::unique_ptr<engine::DataDirLock> _lock;
    std::unique_ptr<engine::PreferenceStore> _store;
};

}  // namespace og
