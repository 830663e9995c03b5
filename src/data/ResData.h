#pragma once
// The base of every keyed table record: its id (its member name in the table) and its
// "index" field.

#include <string>

#include "util/JsonValue.h"

namespace og::Res {

// The kind of an owned and equipped item, also used to pick a loader.
enum class LoaderType { kSettingLoader = 0, kShipLoader = 1, kPlanetLoader = 2, kTotalCount = 3 };

class Data {
public:
    virtual ~Data() = default;

    // Fills the record from its field object. The base reads the required 32-bit "index";
    // every derived record calls it first. Throws std::invalid_argument naming the key.
    virtual void Load(const JsonValue& obj);

    int _resIdx = 0;
    std::string _id;  // set by the loader before Load
};

}  // namespace og::Res
