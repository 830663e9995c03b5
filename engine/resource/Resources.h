#pragma once
// Resource files shipped with the game, found by extension-less resource paths
// ("Json/planet", "Sounds/click") under one root directory (the assets folder).

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The folder every resource path is relative to; the process-wide default is empty
    // (nothing is found) until set.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // Resource paths in the top folder `folder` ("Json") are looked up under `root` instead
    // (`root`/Json/...), the rest under the main root; an empty `root` ends that. One such
    // folder at a time.
    static void SetFolderRoot(std::string folder, std::filesystem::path root);

    // The first existing regular file among `path` + each extension, tried in order; an
    // extension may be "" for the path as written. Paths that climb out of the root ("..",
    // absolute paths) are never found.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // The whole text of the resource at `path` (tried as .json, .txt, then as written);
    // nothing when there is none or it cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
