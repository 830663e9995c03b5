#pragma once
// The one policy for a table that cannot be loaded where the game can go on without it:
// the error is logged here, once, with the caller's context in front, and the caller gets
// an empty result. Code that must stop on a broken table lets Res::TableError through.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/TableError.h"
#include "engine/core/Log.h"

namespace og::Res {

// Logs `error` at `level`, after `context` when there is one.
void LogTableError(const TableError& error, std::string_view context = {},
                   engine::LogLevel level = engine::LogLevel::Error);

// Runs `lookup`. A value-returning lookup gives its value, or an empty optional when a table
// could not be loaded; a void one gives whether it ran through.
template <class Lookup>
auto TryTable(Lookup&& lookup, std::string_view context = {}, engine::LogLevel level = engine::LogLevel::Error) {
    using Result = std::invoke_result_t<Lookup&>;
    try {
        if constexpr (std::is_void_v<Result>) {
            lookup();
            return true;
        } else {
            return std::optional<Result>(lookup());
        }
    } catch (const TableError& error) {
        LogTableError(error, context, level);
        if constexpr (std::is_void_v<Result>)
            return false;
        else
            return std::optional<Result>();
    }
}

}  // namespace og::Res
