#pragma once
// The base of every table loader. A table named N is the text resource "Json/N": one JSON
// object whose member N holds the table. Loaders are made by Create, which loads the table
// before handing the loader out; a table that cannot be loaded throws TableError and no
// loader is made.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/TableError.h"
#include "engine/core/Math.h"
#include "util/JsonValue.h"

namespace og {

class ResLoader {
public:
    virtual ~ResLoader() = default;

    // Reads the table; the base does nothing.
    virtual void LoadAllData() {}
    // Does nothing in every loader.
    virtual void Empty() {}

    // A new loader of type L with its table loaded. Throws TableError.
    template <class L, class... Args>
    static std::shared_ptr<L> Create(Args&&... args) {
        auto loader = std::make_shared<L>(std::forward<Args>(args)...);
        loader->LoadAllData();
        return loader;
    }

    // The value of member `jsonName` of the resource "Json/" + jsonName. Throws TableError
    // for a missing resource, a syntax error (with its line and column), a top level that
    // is not an object or lacks that member.
    static JsonValue GetResDict(std::string_view jsonName);
    // The whole of `text` as JSON. Throws TableError naming `path` and, for a syntax error,
    // the line and column where the reader stopped.
    static JsonValue ParseTableText(std::string_view path, const std::string& text);
    // GetResDict's value, which must be an object.
    static JsonValue GetResTable(std::string_view jsonName);
    // (src[0], src[1], src[2]) as floats; src holds at least three values.
    static engine::Vec3 ConvertToVector3(std::span<const int> src);

    // "Json/" + jsonName, the resource path of a table.
    static std::string TablePath(std::string_view jsonName);
};

}  // namespace og
