/*
 * Reads a table resource in stages: load the text, parse it, take the member named after the
 * table, and, for GetResTable, check that this member is an object. Each stage reports failure as
 * a TableError that starts with the resource path, so callers have one exception type to handle.
 */
#include "data/ResLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/resource/Resources.h"

namespace og {

namespace {

// 1-based line and column of the byte at `offset` (0-based), for syntax errors.
std::string LineAndColumn(std::string_view text, size_t offset) {
    // An error at the end of the input may point past the last byte; the clamp keeps the position
    // within the text.
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.find_last_of('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The reader's own words, without its exception id and position prefix.
std::string_view ReaderMessage(std::string_view what) {
    const size_t column = what.find(", column ");
    const size_t start = column == std::string_view::npos ? column : what.find(": ", column);
    return start == std::string_view::npos ? what : what.substr(start + 2);
}

}  // namespace

JsonValue ResLoader::ParseTableText(std::string_view path, const std::string& text) {
    try {
        return JsonValue::parse(text);
    } catch (const JsonValue::parse_error& e) {
        // e.byte counts from 1 and points at the character the reader stopped on.
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        throw Res::TableError(std::string(path) + ": " + LineAndColumn(text, offset) +
                              ": JSON syntax error: " + std::string(ReaderMessage(e.what())));
    } catch (const JsonValue::exception& e) {
        // A number too large for a double, for one.
        throw Res::TableError(std::string(path) + ": JSON value error: " + e.what());
    }
}

std::string ResLoader::TablePath(std::string_view jsonName) { return "Json/" + std::string(jsonName); }

JsonValue ResLoader::GetResDict(std::string_view jsonName) {
    const std::string path = TablePath(jsonName);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        // Loading failed, so a second search by file name tells an unreadable file from one that
        // is absent.
        if (const auto file = engine::Resources::Find(path, {".json", ".txt", ""}))
            throw Res::TableError(path + ": " + file->string() + " exists but cannot be read");
        throw Res::TableError(path + ": table resource not found under " + engine::Resources::root().string());
    }
    JsonValue top = ParseTableText(path, *text);
    // Checked before the search, because find on an array would just report the member as missing.
    if (!top.is_object())
        throw Res::TableError(path + ": the top level must be an object, found " + std::string(KindName(KindOf(top))));
    const auto member = top.find(std::string(jsonName));
    if (member == top.end()) throw Res::TableError(path + ": no top-level member \"" + std::string(jsonName) + "\"");
    // The member lives inside the local document, so it is moved out to spare a deep copy of the
    // table.
    return std::move(*member);
}

JsonValue ResLoader::GetResTable(std::string_view jsonName) {
    JsonValue table = GetResDict(jsonName);
    if (!table.is_object())
        throw Res::TableError(TablePath(jsonName) + ": the table must be an object, found " +
                              std::string(KindName(KindOf(table))));
    return table;
}

engine::Vec3 ResLoader::ConvertToVector3(std::span<const int> src) {
    // Indexing a span is unchecked, so the length is tested first; values after the third are
    // ignored.
    if (src.size() < 3) throw std::invalid_argument("a vector needs three values");
    return {static_cast<float>(src[0]), static_cast<float>(src[1]), static_cast<float>(src[2])};
}

}  // namespace og
