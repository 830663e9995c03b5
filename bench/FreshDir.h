#pragma once
// A benchmark's data directory: emptied when made, removed when done. Its name ends in the
// process id, so two runs of one benchmark at once (other builds on the machine) never share
// or empty each other's saves.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace og::bench {

struct FreshDir {
    explicit FreshDir(std::filesystem::path where) : path(std::move(where)) {
        path += "-";
        path += std::to_string(getpid());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshDir() { std::filesystem::remove_all(path); }
    FreshDir(const FreshDir&) = delete;
    FreshDir& operator=(const FreshDir&) = delete;
    std::filesystem::path path;
};

}  // namespace og::bench
