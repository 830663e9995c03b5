#pragma once
// How well the built-in player plays: the same hands (pointer and clicks), slower or
// surer. The default profile is the bot as it always played; the others only add delay,
// aim error and choices on top, drawn from the bot's own random source.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace og {

struct BotSkill {
    std::string name = "default";
    // Frames between seeing something to shoot and pressing the joystick.
    int reactionFrames = 0;
    // The drag's direction is off by up to this many degrees either way (22.5 or more can
    // land on the next of the ship's eight positions).
    float aimErrorDegrees = 0.0f;
    // Frames between the end of one shot and the next press: shotPause plus up to shotJitter.
    int shotPause = 20;
    int shotJitter = 20;
    // How often, when no unit is close, it goes for a pickup rather than the nearest unit.
    float pickupChance = 1.0f;
    // How often it presses the result popup's continue (by video) when that is offered.
    float continueChance = 0.0f;

    // "default", "novice", "casual" or "skilled"; nothing for another name.
    static std::optional<BotSkill> Named(std::string_view name);
    // A profile from a JSON object holding any of the fields above (snake_case keys as in
    // the README); the rest keep the default's values. Throws BotSkillError naming the file.
    static BotSkill FromFile(const std::string& path);
    static BotSkill FromJsonText(const std::string& text, const std::string& source);
    // A named profile, or else a profile file.
    static BotSkill Resolve(const std::string& nameOrPath);
};

struct BotSkillError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace og
