#pragma once
// Another process holding a SQLite file's write lock, as a second program on the same store
// would: a child takes the lock and keeps it until this object goes, which kills the child,
// also when an assertion leaves the test early.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "engine/store/Sqlite.h"

namespace og::test {

class WriteLockHolder {
public:
    // Returns once the child holds the lock; throws std::runtime_error when it could not take it.
    explicit WriteLockHolder(const std::filesystem::path& file) {
        int ready[2];
        if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
        _child = fork();
        if (_child == 0) HoldLock(file, ready[1]);
        close(ready[1]);
        char byte = 0;
        const bool held = _child > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (!held) {
            Stop();
            throw std::runtime_error("no process could take the write lock of " + file.string());
        }
    }
    ~WriteLockHolder() { Stop(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

private:
    // The child's whole life: it never returns into the test program.
    [[noreturn]] static void HoldLock(const std::filesystem::path& file, int ready) {
        try {
            engine::sqlite::Connection db("holder", file.string());
            db.Run("BEGIN IMMEDIATE");
            (void)!write(ready, "1", 1);
            pause();
        } catch (...) {
        }
        _exit(1);
    }
    void Stop() {
        if (_child <= 0) return;
        kill(_child, SIGKILL);
        waitpid(_child, nullptr, 0);
        _child = -1;
    }

    pid_t _child = -1;
};

}  // namespace og::test
