#pragma once
// What a run depends on besides its seed and input: the device the game saw and the instant
// its clock started. A recording's header keeps it, so a replay needs none of it repeated.

#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameClock.h"
#include "engine/script/InputRecording.h"
#include "services/AwsSettings.h"

namespace og {

struct RecordedDevice {
    engine::GameClock::TimePoint clock;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string aspect;  // "W:H", empty for the default
    bool autoAspect = false;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    bool offline = false;
    std::string ads;                            // fill | nofill
    std::string adUser;                         // watch | close-early
    std::string signIn;                         // accept | decline
    std::optional<AwsSettings> onlineSettings;  // nothing: the shipped file's
};

// Into the header's KEY VALUE pairs (single words each).
void WriteDevice(const RecordedDevice& device, engine::RecordingHeader& header);
// The header's values over `device`; keys the header lacks (a version-1 file holds none)
// leave it as it is. Throws std::invalid_argument naming a bad value.
void ReadDevice(const engine::RecordingHeader& header, RecordedDevice& device);

}  // namespace og
