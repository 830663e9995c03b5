/*
 * Turns a JSON object of named records into a vector in file order plus a map from id to vector
 * position. NewData supplies the concrete record type and the record's own Load reads its fields,
 * so this loop serves each keyed table.
 */
#include "data/ResKeyIdxLoader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace og {

void ResKeyIdxLoader::LoadAllData(std::string_view jsonName) {
    // `jsonName` may view _jsonName itself, so it is not read after this.
    _jsonName = std::string(jsonName);
    _dataTable.clear();
    _positionById.clear();
    // Filled aside, so a table that fails part way leaves the loader empty.
    std::vector<std::shared_ptr<Res::Data>> records;
    std::unordered_map<std::string, size_t> positions;
    const std::string path = TablePath(_jsonName);
    const JsonValue table = GetResTable(_jsonName);
    for (const auto& [id, value] : table.items()) {
        const std::string where = path + ": record \"" + id + "\": ";
        if (!value.is_object())
            throw Res::TableError(where + "the record must be an object, found " +
                                  std::string(KindName(KindOf(value))));
        std::shared_ptr<Res::Data> record = NewData();
        if (!record) throw Res::TableError(where + "the loader makes no records");
        record->_id = id;
        try {
            record->Load(value);
        } catch (const std::invalid_argument& e) {
            // A record's Load knows only the key at fault; the table path and record id are added
            // here.
            throw Res::TableError(where + e.what());
        }
        // Taken before the push, the size is the slot the record is about to get: 0 for the first.
        positions.emplace(id, records.size());
        records.push_back(std::move(record));
    }
    _dataTable = std::move(records);
    _positionById = std::move(positions);
}

std::shared_ptr<const Res::Data> ResKeyIdxLoader::GetResData(std::string_view id) const {
    const auto it = _positionById.find(std::string(id));
    return it == _positionById.end() ? nullptr : _dataTable[it->second];
}

// Nothing here keeps indexes unique; when two records share one, the earlier in the file is
// returned.
std::shared_ptr<const Res::Data> ResKeyIdxLoader::GetResData(int resIdx) const {
    for (const auto& record : _dataTable)
        if (record->_resIdx == resIdx) return record;
    return nullptr;
}

}  // namespace og
