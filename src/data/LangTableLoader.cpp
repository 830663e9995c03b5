/*
 * Loads a flat table of texts for one language and answers lookups by id. The language picks the
 * file name, so switching language means setting it and loading again into the same object.
 */
#include "data/LangTableLoader.h"

#include <nlohmann/json.hpp>

#include "util/CommonUtil.h"

namespace og {

void LangTableLoader::LoadAllData() {
    // Cleared before the file is read, so a failed switch cannot leave texts of the previous
    // language behind.
    _table.clear();
    const std::string name = TableName();
    const JsonValue table = GetResTable(name);
    std::unordered_map<std::string, std::optional<std::string>> loaded;
    for (const auto& [id, value] : table.items()) {
        if (value.is_null()) {
            loaded[id] = std::nullopt;
        } else if (value.is_string()) {
            loaded[id] = value.get<std::string>();
        } else {
            throw Res::TableError(TablePath(name) + ": key \"" + id + "\": expected a string, found " +
                                  std::string(KindName(KindOf(value))) + " " + ValueText(value));
        }
    }
    _table = std::move(loaded);
}

void LangTableLoader::LoadAllData(LangType langType) {
    _langType = langType;
    LoadAllData();
}

std::string LangTableLoader::TableName() const { return _prefix + CommonUtil::GetLangString(_langType); }

bool LangTableLoader::Contains(std::string_view id) const { return _table.contains(std::string(id)); }

std::optional<std::string> LangTableLoader::Lookup(std::string_view id) const {
    const auto it = _table.find(std::string(id));
    // An absent id gives a present but empty string; nullopt is kept for entries that are null.
    return it == _table.end() ? std::optional<std::string>(std::string()) : it->second;
}

}  // namespace og
