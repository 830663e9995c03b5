/*
 * Produces the bot's skill settings from a built-in profile or a JSON file. Resolve tries the
 * names first and then reads the text as a path. Problems with a file end in a BotSkillError that
 * starts with the source, so the message tells which file is at fault. Keys left out keep
 * BotSkill's own defaults, while unknown ones are refused so that a misspelt key can't pass
 * unnoticed.
 */
#include "app/BotSkill.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace og {

namespace {
using Json = nlohmann::json;

// The arguments are plain numbers side by side, so swapping two would still compile. "casual"
// reads as 12 reaction frames, 18 degrees of error, a pause of 28, a jitter of 20, and chances of
// 0.6 and 0.5.
BotSkill Profile(std::string name, int reaction, float aimError, int pause, int jitter, float pickups,
                 float continues) {
    BotSkill skill;
    skill.name = std::move(name);
    skill.reactionFrames = reaction;
    skill.aimErrorDegrees = aimError;
    skill.shotPause = pause;
    skill.shotJitter = jitter;
    skill.pickupChance = pickups;
    skill.continueChance = continues;
    return skill;
}

// Text such as "12" and fractions, even 12.0, are refused. The range is checked in 64 bits before
// narrowing, so a huge number can't wrap into a valid int.
int ReadFrames(const Json& value, const std::string& key, const std::string& source) {
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 36000)
        throw BotSkillError(source + ": \"" + key + "\" must be a whole number of frames from 0 to 36000");
    return value.get<int>();
}

// Whole numbers are accepted too, and both limits are allowed values. Printing them through Json
// gives "180.0" where std::to_string would give "180.000000".
float ReadNumber(const Json& value, const std::string& key, const std::string& source, float low, float high) {
    if (!value.is_number() || value.get<double>() < low || value.get<double>() > high)
        throw BotSkillError(source + ": \"" + key + "\" must be a number from " + Json(low).dump() + " to " +
                            Json(high).dump());
    return value.get<float>();
}
}  // namespace

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    if (name == "default") return BotSkill{};
    // A first-time player: sees late, misses often, rarely goes for pickups, always takes a
    // second chance.
    if (name == "novice") return Profile("novice", 24, 35.0f, 40, 30, 0.25f, 1.0f);
    if (name == "casual") return Profile("casual", 12, 18.0f, 28, 20, 0.6f, 0.5f);
    if (name == "skilled") return Profile("skilled", 4, 6.0f, 12, 8, 1.0f, 1.0f);
    return std::nullopt;
}

BotSkill BotSkill::FromJsonText(const std::string& text, const std::string& source) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        throw BotSkillError(source + ": not JSON: " + e.what());
    }
    if (!doc.is_object()) throw BotSkillError(source + ": a skill profile is a JSON object");
    BotSkill skill;
    // The source serves as the name until a "name" key replaces it.
    skill.name = source;
    // The object keeps its keys sorted, so with several mistakes the one reported is the first by
    // key, not by place in the file.
    for (const auto& [key, value] : doc.items()) {
        if (key == "name") {
            if (!value.is_string()) throw BotSkillError(source + ": \"name\" must be text");
            skill.name = value.get<std::string>();
        } else if (key == "reaction_frames") {
            skill.reactionFrames = ReadFrames(value, key, source);
        } else if (key == "aim_error_degrees") {
            skill.aimErrorDegrees = ReadNumber(value, key, source, 0.0f, 180.0f);
        } else if (key == "shot_pause") {
            skill.shotPause = ReadFrames(value, key, source);
        } else if (key == "shot_jitter") {
            skill.shotJitter = ReadFrames(value, key, source);
        } else if (key == "pickup_chance") {
            skill.pickupChance = ReadNumber(value, key, source, 0.0f, 1.0f);
        } else if (key == "continue_chance") {
            skill.continueChance = ReadNumber(value, key, source, 0.0f, 1.0f);
        } else {
            throw BotSkillError(source + ": unknown key \"" + key + "\"");
        }
    }
    return skill;
}

// An empty file opens well enough but is then refused as not being JSON.
BotSkill BotSkill::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BotSkillError(path + ": cannot read the skill profile");
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), path);
}

BotSkill BotSkill::Resolve(const std::string& nameOrPath) {
    // A built-in name wins over a file of that name, which can still be reached as "./novice". A
    // mistyped name is taken for a path and reported as a file that cannot be read.
    if (auto named = Named(nameOrPath)) return *named;
    return FromFile(nameOrPath);
}

}  // namespace og
