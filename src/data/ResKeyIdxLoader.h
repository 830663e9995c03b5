#pragma once
// The base of every keyed table: an object whose members are records (objects of fields)
// named by their unique ids, each with a 32-bit "index". Records keep the file order.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ResData.h"
#include "data/ResLoader.h"

namespace og {

class ResKeyIdxLoader : public ResLoader {
public:
    explicit ResKeyIdxLoader(std::string jsonName) : _jsonName(std::move(jsonName)) {}

    // Loads the table named at construction.
    void LoadAllData() override { LoadAllData(_jsonName); }
    // Fills _dataTable from the table `jsonName`, in file order. Throws TableError naming
    // the record id and key at fault.
    void LoadAllData(std::string_view jsonName);

    // A new empty record of the loader's own type; the base has none.
    virtual std::shared_ptr<Res::Data> NewData() { return nullptr; }

    // The record with this id, or null.
    std::shared_ptr<const Res::Data> GetResData(std::string_view id) const;
    // The first record in file order whose index is `resIdx`, or null. A linear scan.
    std::shared_ptr<const Res::Data> GetResData(int resIdx) const;

    // Every record, in file order.
    const std::vector<std::shared_ptr<Res::Data>>& dataTable() const { return _dataTable; }
    const std::string& jsonName() const { return _jsonName; }

protected:
    std::vector<std::shared_ptr<Res::Data>> _dataTable;
    std::string _jsonName;

private:
    std::unordered_map<std::string, size_t> _positionById;
};

// A keyed loader whose records are all of type Record.
template <class Record>
class ResKeyIdxLoaderOf : public ResKeyIdxLoader {
public:
    using ResKeyIdxLoader::ResKeyIdxLoader;

    std::shared_ptr<Res::Data> NewData() override { return std::make_shared<Record>(); }

    std::shared_ptr<const Record> GetData(std::string_view id) const {
        return std::static_pointer_cast<const Record>(GetResData(id));
    }
    std::shared_ptr<const Record> GetData(int resIdx) const {
        return std::static_pointer_cast<const Record>(GetResData(resIdx));
    }

protected:
    // Walks the records in file order as their own type; for the extra lists.
    template <class Visit>
    void ForEachRecord(Visit visit) const {
        for (const auto& data : _dataTable) visit(static_cast<const Record&>(*data));
    }
};

}  // namespace og
