/*
 * Stores the progress text and its time of writing under two preference keys, and on a restore
 * hands the text back to GameInfo. The text key alone decides whether a copy exists.
 */
#include "services/CloudSaveSlot.h"

#include <charconv>
#include <ctime>

#include "state/GameInfo.h"
#include "state/SaveMgr.h"

namespace og {

void CloudSaveSlot::Save(const GameInfo& info) {
    // The cast drops the fraction, so a restored time can be just under a second early.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(info.UtcNow().time_since_epoch());
    SaveMgr::SaveString(kTextKey, info.TranslateSaveData());
    SaveMgr::SaveString(kTimeKey, std::to_string(seconds.count()));
}

std::optional<CloudSaveSlot::Copy> CloudSaveSlot::Load() {
    if (!SaveMgr::ExistValue(kTextKey)) return std::nullopt;
    const std::string time = SaveMgr::LoadString(kTimeKey);
    long long seconds = 0;
    std::from_chars(time.data(), time.data() + time.size(), seconds);  // unreadable: 1970
    return Copy{SaveMgr::LoadString(kTextKey), std::chrono::system_clock::time_point(std::chrono::seconds(seconds))};
}

bool CloudSaveSlot::Restore(GameInfo& info) {
    const std::optional<Copy> copy = Load();
    if (!copy) return false;
    info.SyncCloudData(copy->text);
    return true;
}

std::string CloudSaveSlot::FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // Fills the local struct, not the shared buffer that gmtime would return.
    gmtime_r(&t, &utc);
    // "2024-01-31 09:05 UTC" takes 20 characters and a terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

}  // namespace og
