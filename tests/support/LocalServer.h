/*
 * Gives tests a child server process tied to an object's lifetime. A caller finds the program and
 * a free port, puts that port into the server's arguments, and passes the same number to the
 * constructor, which spawns the process and polls the port. Construction does not throw when the
 * server fails to start, so ready() must be checked before use. The stored pid decides whether the
 * destructor has a process to stop.
 */
#pragma once
// A server process on 127.0.0.1 for the length of a test: started on a free port, waited for
// until it accepts connections, stopped by its own pid.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace og::test {

// A loopback port free a moment ago; throws std::runtime_error when the system gives none
// (a test must not go on with port 0).
inline int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    // The port is still 0 here, which makes bind choose a free one; getsockname then reads back
    // which. The && chain stops at the first failure, so bind is not tried on a failed socket.
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0;
    // Closing releases the port so that the server can bind it.
    if (fd >= 0) close(fd);
    if (!bound) throw std::runtime_error("no free loopback port to be had");
    return ntohs(addr.sin_port);
}

inline bool AcceptsConnections(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// Searches PATH like a shell would, without running one.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With PATH "/a:/b" start goes 0, 3, 6 and the loop ends, since 6 is past the size of 5. The
    // <= also lets an empty last entry be tried, which means the current directory.
    while (start <= dirs.size()) {
        // find gives npos for the last entry; min turns that into the end of the string.
        const size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, colon - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = colon + 1;
    }
    return {};
}

class LocalServer {
public:
    // `args[0]` is a program path; its output goes to `logPath`. `extraEnv` holds NAME=VALUE.
    LocalServer(std::vector<std::string> args, int port, const std::filesystem::path& logPath,
                std::vector<std::string> extraEnv = {}, std::chrono::seconds startLimit = std::chrono::seconds(20))
        : _port(port) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Must follow the open of descriptor 1, so that errors land in the same log file as normal
        // output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (std::string& e : extraEnv) env.push_back(std::move(e));
        // Pointers are taken only once env is complete, because growing the vector could move the
        // strings and leave them dangling.
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // A pid of 0 stands for no child: the wait loop and the destructor both skip it.
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        const auto deadline = std::chrono::steady_clock::now() + startLimit;
        while (_pid && std::chrono::steady_clock::now() < deadline) {
            if (AcceptsConnections(_port)) {
                _ready = true;
                break;
            }
            // WNOHANG returns at once, with the pid only if the child has ended. That call also
            // reaps it, so the pid is cleared to keep the destructor from signalling a number the
            // system may reuse.
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // A server that missed the start limit still has its pid and is stopped here too. Waiting
    // after SIGTERM reaps the child, so no zombie remains.
    ~LocalServer() {
        if (!_pid) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    // A copy would signal and wait for the same pid a second time.
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ready() const { return _ready; }
    int port() const { return _port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    pid_t _pid = 0;
    int _port;
    bool _ready = false;
};

}  // namespace og::test
