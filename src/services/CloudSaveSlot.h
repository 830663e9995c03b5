#pragma once
// The cloud copy of the player's progress: one save text (GameInfo::TranslateSaveData) and
// when it was written. This desktop build has no cloud account, so the copy is kept in the
// preference store, beside the records it copies.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace og {

class GameInfo;

class CloudSaveSlot {
public:
    static constexpr std::string_view kTextKey = "cloud_save";
    static constexpr std::string_view kTimeKey = "cloud_save_time";  // whole seconds since 1970, UTC

    struct Copy {
        std::string text;
        std::chrono::system_clock::time_point savedAt;
    };

    // Replaces the copy by the player's records as they are in memory now.
    static void Save(const GameInfo& info);
    // None when nothing was ever saved.
    static std::optional<Copy> Load();
    // Replaces the player's records by the copy and saves them. False when there is none;
    // throws RecordTextError for a copy that cannot be read, changing nothing.
    static bool Restore(GameInfo& info);
    // "YYYY-MM-DD HH:MM UTC".
    static std::string FormatTime(std::chrono::system_clock::time_point time);
};

}  // namespace og
