#pragma once
// One message on the event bus: its type, two carried indices and an optional table of named
// values. Built by the sender, then read (never changed) by every listener of its dispatch.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "base/GameEventType.h"
#include "base/PickupType.h"

namespace og {

// One payload value; each alternative has a kind name (in EventMsg.cpp) used by the read errors.
using EventParam = std::variant<int32_t, float, bool, std::string, PickupType>;
// Named payload values in key order (the order the trace writes them); a key given twice keeps
// its first value. Keys are case-sensitive. Held in the message itself, so a payload of short
// keys and values allocates nothing: a hit posts one on every bullet.
class EventParams {
public:
    struct Entry {
        std::string first;  // the key
        EventParam second;
    };
    static constexpr size_t kCapacity = 6;

    EventParams() = default;
    // Throws std::length_error past kCapacity different keys.
    EventParams(std::initializer_list<Entry> entries);

    // The entry of `key`, or end().
    const Entry* find(std::string_view key) const;
    const Entry* begin() const { return _entries.data(); }
    const Entry* end() const { return _entries.data() + _size; }
    size_t size() const { return _size; }

private:
    std::array<Entry, kCapacity> _entries{};
    size_t _size = 0;
};

// Thrown by the typed reads when the key holds another kind of value; what() names the key.
class EventParamKindError : public std::bad_variant_access {
public:
    // NOLINTNEXTLINE(bugprone-throw-keyword-missing): the member keeps the message, it is not thrown
    explicit EventParamKindError(const std::string& message) : _message(message) {}
    const char* what() const noexcept override { return _message.what(); }

private:
    std::runtime_error _message;  // copies without throwing, unlike a std::string
};

class EventMsg {
public:
    EventMsg(GameEventType evtType, int64_t senderIndex = 0, int64_t receverIndex = 0);
    EventMsg(GameEventType evtType, EventParams params, int64_t senderIndex = 0, int64_t receverIndex = 0);

    // Typed reads of a payload value. Throw std::out_of_range when the key (or the whole
    // payload) is absent and EventParamKindError when it holds another kind; both name the key.
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    const std::string& GetString(std::string_view key) const;
    PickupType GetPickupType(std::string_view key) const;

    // The payload as a JSON object, pickups by name; {} when there is none. For the trace.
    nlohmann::ordered_json ParamsToJson() const;

    GameEventType _evtType;
    int64_t _receverIndex;
    int64_t _senderIndex;
    std::optional<EventParams> _params;

private:
    template <class T>
    const T& Get(std::string_view key) const;
};

}  // namespace og
