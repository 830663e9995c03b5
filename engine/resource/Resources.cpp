/*
 * Turns extension-less resource paths into files on disk and reads them as text. LoadText asks
 * Find for a file; Find tries each extension, refuses paths that leave the root, and picks the
 * main root or the one set for a single top folder. Both roots are process-wide and are read at
 * each lookup, so a change affects the next one.
 */
#include "engine/resource/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root;
    return root;
}

struct FolderRoot {
    std::string folder;
    std::filesystem::path root;
};

FolderRoot& FolderRootSlot() {
    static FolderRoot slot;
    return slot;
}

// The root a resource path is found under.
const std::filesystem::path& RootFor(const std::filesystem::path& relative) {
    const FolderRoot& folder = FolderRootSlot();
    // The whole first path element must match, so with "Json" set, "Json/planet" is redirected and
    // "Jsons/planet" is not. The folder name stays in the path below the new root.
    if (!folder.root.empty() && !relative.empty() && *relative.begin() == folder.folder) return folder.root;
    return RootSlot();
}

// A resource path names a file below the root: relative, and never stepping above it.
bool StaysInsideRoot(const std::filesystem::path& relative) {
    // The root-name test catches Windows paths such as "C:file", which are not absolute and yet
    // name a drive.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Counts levels below the root: "a/../b" goes 1, 0, 1 and passes, "../a" drops to -1 and
    // fails, and "a/.." ends at 0, the root itself, which is no file.
    int depth = 0;
    for (const auto& part : relative) {
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    return depth > 0;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Resources::root() { return RootSlot(); }

void Resources::SetFolderRoot(std::string folder, std::filesystem::path root) {
    FolderRootSlot() = {std::move(folder), std::move(root)};
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    // An empty main root stops every lookup, even in the separately rooted folder.
    if (RootSlot().empty()) return std::nullopt;
    for (std::string_view extension : extensions) {
        const std::filesystem::path relative(std::string(path) + std::string(extension));
        if (!StaysInsideRoot(relative)) continue;
        const std::filesystem::path full = RootFor(relative) / relative;
        // With an error code, a failed file query counts as not found instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(full, error)) return full;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Find(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it loads as an empty
    // string.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace engine
