#pragma once
// One running game per data directory: an exclusive lock on a file in the directory, held
// for as long as this object lives and released by the operating system when the process
// ends in any way (kill -9 included), so a crash never leaves a stale lock behind.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class DataDirLock {
public:
    // Why the lock was not taken; the message names the folder.
    class Error : public std::runtime_error {
    public:
        Error(const std::string& what, bool heldElsewhere) : std::runtime_error(what), _heldElsewhere(heldElsewhere) {}
        // True when another process holds it (as opposed to the folder being unusable).
        bool heldElsewhere() const { return _heldElsewhere; }

    private:
        bool _heldElsewhere;
    };

    // Creates `directory` when missing and takes the lock at once, never waiting.
    explicit DataDirLock(const std::filesystem::path& directory);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    static constexpr const char* kFileName = "orbitguard.lock";

private:
    int _fd = -1;
};

}  // namespace engine
