#pragma once
// A fresh directory under the system temp folder, removed with everything in it.

#include <filesystem>
#include <random>
#include <string>

namespace og::test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        _path =
            std::filesystem::temp_directory_path() / ("orbitguard-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace og::test
