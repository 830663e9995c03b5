/*
 * Stores and reads the named values of a bus message. The EventParams constructor inserts each
 * entry into a fixed array kept sorted by key, and find relies on that order for its binary
 * search. The public typed getters share one private template, Get, which turns a missing payload,
 * a missing key or a wrong kind into an exception. ParamsToJson walks the same sorted entries to
 * describe the message for the trace.
 */
#include "base/EventMsg.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <type_traits>
#include <utility>

namespace og {

namespace {

// Indexed like EventParam's alternatives.
constexpr auto kKindNames = std::to_array<std::string_view>({"int", "float", "bool", "string", "PickupType"});
// Catches an alternative added without a name, but not a changed order: swapping two alternatives
// means swapping their names too, or the read errors report the wrong kind.
static_assert(kKindNames.size() == std::variant_size_v<EventParam>);

// Counts up through the alternatives until one is T: for bool it passes int32_t at 0 and float at
// 1, and gives 2. A T that EventParam does not hold runs past the last alternative and fails to
// compile.
template <class T, size_t I = 0>
constexpr size_t KindIndex() {
    if constexpr (std::is_same_v<T, std::variant_alternative_t<I, EventParam>>)
        return I;
    else
        return KindIndex<T, I + 1>();
}

// The float's shortest decimal form read back as a double, so 0.1f is written 0.1 rather than
// 0.10000000149011612.
double ShortestDouble(float value) {
    // Without a precision argument, to_chars writes the fewest digits that still read back as the
    // same float.
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves its output untouched when it fails, so the plain widened value is the
    // fallback.
    double result = value;
    std::from_chars(text.data(), written.ptr, result);
    return result;
}

}  // namespace

// An insertion sort: given "b" then "a", the second pass finds position 0, moves "b" to slot 1 and
// puts "a" in slot 0.
EventParams::EventParams(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        const auto at = std::lower_bound(begin(), end(), entry.first,
                                         [](const Entry& e, const std::string& key) { return e.first < key; });
        // Tested before the capacity, so repeating a key is accepted even when the table is
        // already full.
        if (at != end() && at->first == entry.first) continue;
        if (_size == kCapacity)
            throw std::length_error("an event message carries at most " + std::to_string(kCapacity) + " values");
        const auto index = static_cast<size_t>(at - begin());
        // Opens a gap at index. The ranges overlap and shift right, so the copy must run from the
        // back: with three entries and index 1, slot 2 moves to 3, then 1 to 2.
        std::move_backward(_entries.begin() + index, _entries.begin() + _size, _entries.begin() + _size + 1);
        _entries[index] = entry;
        ++_size;
    }
}

// lower_bound gives the first key not less than the wanted one, which may be a different key,
// hence the equality test.
const EventParams::Entry* EventParams::find(std::string_view key) const {
    const auto at =
        std::lower_bound(begin(), end(), key, [](const Entry& e, std::string_view k) { return e.first < k; });
    return at != end() && at->first == key ? at : end();
}

EventMsg::EventMsg(GameEventType evtType, int64_t senderIndex, int64_t receverIndex)
    : _evtType(evtType), _receverIndex(receverIndex), _senderIndex(senderIndex) {}

EventMsg::EventMsg(GameEventType evtType, EventParams params, int64_t senderIndex, int64_t receverIndex)
    : _evtType(evtType), _receverIndex(receverIndex), _senderIndex(senderIndex), _params(std::move(params)) {}

// The result refers into this message's own payload, so a reference from GetString is valid only
// while the message lives and _params is unchanged.
template <class T>
const T& EventMsg::Get(std::string_view key) const {
    // A lambda, so the error text is built only on the failing paths.
    const auto prefix = [&] {
        return "EventMsg " + std::string(ToString(_evtType)) + ": param \"" + std::string(key) + "\"";
    };
    if (!_params) throw std::out_of_range(prefix() + " missing (no payload)");
    const auto found = _params->find(key);
    if (found == _params->end()) throw std::out_of_range(prefix() + " missing");
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    throw EventParamKindError(prefix() + " is " + std::string(kKindNames[found->second.index()]) + ", not " +
                              std::string(kKindNames[KindIndex<T>()]));
}

int32_t EventMsg::GetInt(std::string_view key) const { return Get<int32_t>(key); }
float EventMsg::GetFloat(std::string_view key) const { return Get<float>(key); }
bool EventMsg::GetBool(std::string_view key) const { return Get<bool>(key); }
const std::string& EventMsg::GetString(std::string_view key) const { return Get<std::string>(key); }
PickupType EventMsg::GetPickupType(std::string_view key) const { return Get<PickupType>(key); }

// ordered_json keeps insertion order, so the keys come out in the payload's sorted order.
nlohmann::ordered_json EventMsg::ParamsToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (!_params) return json;
    for (const auto& entry : *_params) {
        auto& slot = json[entry.first];
        std::visit(
            [&slot](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // Left to the library, an enum would be written as its number; the trace wants the
                // name.
                if constexpr (std::is_same_v<V, PickupType>)
                    slot = ToString(value);
                else if constexpr (std::is_same_v<V, float>)
                    slot = ShortestDouble(value);
                else
                    slot = value;
            },
            entry.second);
    }
    return json;
}

}  // namespace og
