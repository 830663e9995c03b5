#pragma once
// Finds the folder of the game's assets (the one holding Config/, Json/, Sprites/ and Sounds/)
// at run time, so a build tree, an installed prefix and a package all work wherever they sit.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace og {

struct AssetFolderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first of: `option` (--assets), `environment` (ORBITGUARD_ASSETS), `assets/` beside the
// executable (the build tree), `../share/orbitguard/` from it (an installed prefix). A folder
// given by the option or the variable must be complete; throws naming the folder, what it
// lacks and how to give another.
std::filesystem::path FindAssetFolder(const std::optional<std::string>& option, const char* environment,
                                      const std::filesystem::path& executableDir);

// What a complete assets folder lacks, relative to it; empty when nothing.
std::vector<std::string> MissingAssets(const std::filesystem::path& folder);

// The folder of the running program.
std::filesystem::path ExecutableDir();

}  // namespace og
