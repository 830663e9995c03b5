#pragma once
// A table in one language: string ids to texts, in the file "<prefix>kr" for Korean and
// "<prefix>en" for every other language. Reloaded in place when the language changes.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/ResLoader.h"
#include "util/LangType.h"

namespace og {

class LangTableLoader : public ResLoader {
public:
    // Empties the table, then fills it from the file of the current language. Every value
    // must be a string or null. On a TableError the table stays empty.
    void LoadAllData() override;
    // Switches to `langType`, then loads as above.
    void LoadAllData(LangType langType);

    // The table name for the current language, e.g. "caption-en".
    std::string TableName() const;
    LangType langType() const { return _langType; }
    bool Contains(std::string_view id) const;

protected:
    LangTableLoader(std::string_view prefix, LangType langType) : _prefix(prefix), _langType(langType) {}

    // The text under `id`: "" when absent, nullopt where the table holds null.
    std::optional<std::string> Lookup(std::string_view id) const;

private:
    std::string _prefix;
    LangType _langType;
    std::unordered_map<std::string, std::optional<std::string>> _table;
};

}  // namespace og
