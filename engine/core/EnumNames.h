#pragma once
// Enum names from one table per enum: a constexpr array of {value, name} pairs gives both
// the name of a value (traces, logs) and the value of a name (parsing), so the two cannot
// disagree and a new enumerator is named in one place.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The name of `value` in `table`; `fallback` for a value the table lacks.
template <class E, size_t N>
constexpr std::string_view NameIn(const EnumName<E> (&table)[N], E value, std::string_view fallback) {
    for (const EnumName<E>& entry : table)
        if (entry.value == value) return entry.name;
    return fallback;
}

// The value `table` names `name` (exact, case-sensitive); none for a name it lacks.
template <class E, size_t N>
constexpr std::optional<E> ParseIn(const EnumName<E> (&table)[N], std::string_view name) {
    for (const EnumName<E>& entry : table)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace engine
