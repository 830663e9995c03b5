#pragma once
// A keyed loader that also lists its record ids in file order.

#include <string>
#include <string_view>
#include <vector>

#include "data/ResKeyIdxLoader.h"

namespace og {

template <class Record>
class IdListedLoader : public ResKeyIdxLoaderOf<Record> {
public:
    using ResKeyIdxLoaderOf<Record>::ResKeyIdxLoaderOf;

    void LoadAllData() override {
        ResKeyIdxLoader::LoadAllData();
        _ids.clear();
        this->ForEachRecord([this](const Record& record) { _ids.push_back(record._id); });
    }

    std::vector<std::string> _ids;
};

}  // namespace og
