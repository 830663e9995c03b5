#pragma once
// A benchmark's data directory: emptied when made, removed when done.

#include <filesystem>
#include <utility>

namespace og::bench {

struct FreshDir {
    explicit FreshDir(std::filesystem::path where) : path(std::move(where)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshDir() { std::filesystem::remove_all(path); }
    FreshDir(const FreshDir&) = delete;
    FreshDir& operator=(const FreshDir&) = delete;
    std::filesystem::path path;
};

}  // namespace og::bench
