/*
 * Tries the possible places for the assets in order and returns the first that serves. A folder
 * named by the option or the variable goes through Checked, which throws if it is unusable and so
 * never falls through to the next place. The two folders near the executable are only probed, and
 * an incomplete one is passed over.
 */
#include "app/AssetFolder.h"

#include <array>
#include <system_error>

namespace og {

namespace {
// What the game cannot start without.
constexpr std::array kRequired = {"Config/app.json", "Config/online.json", "Config/services.json", "Json", "Sprites",
                                  "Sounds"};
constexpr const char* kHowToGive = "give the assets folder with --assets DIR or the ORBITGUARD_ASSETS variable";

// Existence is tested first, so that a mistyped path is reported as such and not as a folder
// lacking every entry.
std::filesystem::path Checked(const std::filesystem::path& folder, const std::string& source) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw AssetFolderError("the assets folder " + folder.string() + " (from " + source + ") does not exist; " +
                               kHowToGive);
    const std::vector<std::string> missing = MissingAssets(folder);
    if (!missing.empty()) {
        std::string list;
        for (const auto& entry : missing) list += (list.empty() ? "" : ", ") + entry;
        throw AssetFolderError("the assets folder " + folder.string() + " (from " + source + ") lacks " + list + "; " +
                               kHowToGive);
    }
    return folder;
}
}  // namespace

std::vector<std::string> MissingAssets(const std::filesystem::path& folder) {
    std::vector<std::string> missing;
    std::error_code ec;
    // The error_code form doesn't throw: an entry that can't be examined counts as missing.
    for (const char* entry : kRequired)
        if (!std::filesystem::exists(folder / entry, ec)) missing.emplace_back(entry);
    return missing;
}

std::filesystem::path FindAssetFolder(const std::optional<std::string>& option, const char* environment,
                                      const std::filesystem::path& executableDir) {
    if (option) return Checked(*option, "--assets");
    // A variable that is set but empty counts as not given. An empty option does count as given,
    // and fails in Checked.
    if (environment && *environment) return Checked(environment, "ORBITGUARD_ASSETS");
    // For an executable in /usr/bin the second folder becomes /usr/share/orbitguard. The ".." is
    // removed from the text alone, without following links.
    const std::array beside = {executableDir / "assets",
                               (executableDir / ".." / "share" / "orbitguard").lexically_normal()};
    for (const auto& folder : beside)
        if (MissingAssets(folder).empty()) return folder;
    throw AssetFolderError("no assets folder found in " + beside[0].string() + " or " + beside[1].string() + "; " +
                           kHowToGive);
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where /proc can't be read, the current directory stands in.
    return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace og
