/*
 * Opens the preference store of a data directory and turns lock and store faults into
 * SaveStoreError with a readable message. Both ways of opening go through OpenStore, which words a
 * fault with Describe. For writing, the lock is taken before the store is opened, so a second game
 * stops before it reaches the file.
 */
#include "app/SaveStore.h"

#include <sys/statvfs.h>

namespace og {

namespace {
// A failing statvfs counts as not read-only, so the store's own words are kept.
bool OnReadOnlyMedium(const std::filesystem::path& directory) {
    struct statvfs info {};
    return ::statvfs(directory.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

template <class Open>
std::unique_ptr<engine::PreferenceStore> OpenStore(const std::filesystem::path& directory, Open open) {
    try {
        return open();
    } catch (const engine::PreferenceStoreError& e) {
        throw SaveStoreError(SaveStore::Describe(directory, e));
    }
}
}  // namespace

std::string SaveStore::Describe(const std::filesystem::path& directory, const engine::PreferenceStoreError& error) {
    using engine::sqlite::StoreFault;
    std::string subject = std::string(kFileName) + " ";
    std::string words(engine::sqlite::PlainWords(error.fault()));
    // SQLite often says only "unable to open" when it cannot create its lock files there.
    if ((error.fault() == StoreFault::ReadOnly || error.fault() == StoreFault::Other) && OnReadOnlyMedium(directory)) {
        // The folder is to blame here, so the file name is dropped from the sentence.
        subject.clear();
        words = "the folder is on a read-only medium";
    }
    return "cannot use the saved progress in " + directory.string() + ": " + subject + words + " (" + error.what() +
           ")";
}

SaveStore SaveStore::ForWriting(const std::filesystem::path& directory) {
    SaveStore saves;
    try {
        // The result owns the lock. Members are destroyed in reverse order of declaration, so the
        // store goes before the lock does.
        saves._lock = std::make_unique<engine::DataDirLock>(directory);
    } catch (const engine::DataDirLock::Error& e) {
        throw SaveStoreError(e.what());
    }
    saves._store =
        OpenStore(directory, [&] { return std::make_unique<engine::PreferenceStore>(directory / kFileName); });
    return saves;
}

SaveStore SaveStore::ForReading(const std::filesystem::path& directory) {
    SaveStore saves;
    saves._store = OpenStore(directory, [&] {
        return std::make_unique<engine::PreferenceStore>(directory / kFileName,
                                                         engine::PreferenceStore::Access::ReadOnly);
    });
    return saves;
}

}  // namespace og
