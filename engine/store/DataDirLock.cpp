/*
 * Takes a non-blocking exclusive flock on a file in the data directory, creating both when
 * missing, and turns a refusal into an Error that tells a second running game from an unusable
 * folder.
 */
#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {
std::string Reason(int error) {
    switch (error) {
        case EROFS:
        case EACCES:
        case EPERM:
            return "the folder is read-only (" + std::string(std::strerror(error)) + ")";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        default:
            return std::strerror(error);
    }
}
}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& directory) {
    const std::string folder = directory.string();
    std::error_code created;
    std::filesystem::create_directories(directory, created);
    if (created) throw Error("cannot create the folder " + folder + ": " + Reason(created.value()), false);
    const std::string file = (directory / kFileName).string();
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game ended.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock needs no write access: one left by another user or on a read-only medium serves.
    if (_fd < 0) _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) throw Error("cannot lock the folder " + folder + ": " + Reason(errno), false);
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno; closed by hand because the destructor does
        // not run when a constructor throws.
        const int error = errno;
        ::close(_fd);
        _fd = -1;
        if (error == EWOULDBLOCK)
            throw Error("another Orbit Guard is already running with the saved progress in " + folder + " (it holds " +
                            std::string(kFileName) + "); close it first",
                        true);
        throw Error("cannot lock the folder " + folder + ": " + Reason(error), false);
    }
}

DataDirLock::~DataDirLock() {
    // Closing releases the lock; the file itself stays and is locked again next time.
    if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
