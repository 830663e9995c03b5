#pragma once
// A folder of table files made by a test, used as the resource root while it lives; it holds
// the shipped build settings (Config/) as every assets folder does.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resource/Resources.h"

namespace og::test {

class TableDir {
public:
    explicit TableDir(std::filesystem::path root) : _root(std::move(root)), _previous(engine::Resources::root()) {
        std::filesystem::create_directories(_root / "Json");
        std::filesystem::copy(std::filesystem::path(ORBITGUARD_ASSETS_DIR) / "Config", _root / "Config",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        engine::Resources::SetRoot(_root);
    }
    ~TableDir() { engine::Resources::SetRoot(_previous); }
    TableDir(const TableDir&) = delete;
    TableDir& operator=(const TableDir&) = delete;

    // Json/<name>.json holding {"<name>": table}.
    void Write(const std::string& name, const nlohmann::ordered_json& table) const {
        WriteText(name, nlohmann::ordered_json{{name, table}}.dump(2));
    }
    // Json/<name>.json with exactly this text.
    void WriteText(const std::string& name, std::string_view text) const {
        std::ofstream(_root / "Json" / (name + ".json"), std::ios::binary) << text;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(_root / "Json" / (name + ".json")); }

    // The few tables the start-up needs: settings and both languages' captions and images.
    void WriteStartupTables(bool forcedEng = false) const {
        Write("setting",
              {{"forcedEng", forcedEng}, {"testMode", true}, {"enemySpawnAngles", "0,90"}, {"itemSpawnAngles", "45"}});
        Write("caption-kr", {{"ok", "\xED\x99\x95\xEC\x9D\xB8"}});
        Write("caption-en", {{"ok", "OK"}});
        Write("image-kr", {{"logo", "Images/logo_kr"}});
        Write("image-en", {{"logo", "Images/logo_en"}});
    }

    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
    std::filesystem::path _previous;
};

}  // namespace og::test
