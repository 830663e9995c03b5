#pragma once
// The --summary of a run: one JSON object counted from the trace's own events (rounds,
// kills, planet deaths, time to kill, pickups, continues, gold, interstitials). It listens
// to the trace as an observer, so a run without --trace is summarised alike.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace og {

class RunSummary {
public:
    using Json = nlohmann::ordered_json;
    // Frames per bin of the spawn-pressure counts of a round (10 s at 60 frames a second).
    static constexpr uint64_t kPressureBinFrames = 600;

    // One trace line, in the order the game emits them.
    void Add(uint64_t frame, std::string_view kind, const Json& fields);
    // The summary after `frames` frames; an unfinished round is marked so.
    Json ToJson(uint64_t frames) const;

private:
    struct Death {
        uint64_t frame = 0;
        std::string by;  // the enemy id whose contact emptied the planet
    };
    struct Round {
        uint64_t start = 0;
        uint64_t playingFrames = 0;
        std::optional<uint64_t> playingSince;
        int score = 0;
        int continues = 0;
        int gold = 0;
        bool finished = false;
        std::optional<uint64_t> firstSpawn;  // frames into the round
        std::vector<int> spawnPressure;      // enemy spawns per bin of play
        std::vector<Death> deaths;
    };
    struct Unit {
        uint64_t spawned = 0;
    };

    void OnState(uint64_t frame, const std::string& from, const std::string& to);
    void OnSpawn(uint64_t frame, const Json& fields);
    void OnKill(uint64_t frame, const std::string& id, const std::string& by);
    void OnPlanet(uint64_t frame, const Json& fields);
    Round* Open();
    uint64_t PlayedSoFar(const Round& round, uint64_t frame) const;

    std::vector<Round> _rounds;
    bool _stageOpen = false;
    // Units alive per enemy id, oldest first: a kill is put on the oldest, which has flown
    // longest and so is the nearest to the planet of its kind.
    std::map<std::string, std::deque<Unit>, std::less<>> _alive;
    // What the next kill is: set by the bomb line and the planet-contact post before it.
    std::string _nextKillCause;
    // Enemy ids whose planet contact is posted and not yet delivered, in bus order, and the
    // one being delivered now.
    std::deque<std::string> _contacts;
    std::string _delivering;
    std::map<std::string, std::map<std::string, int>, std::less<>> _kills;
    std::map<std::string, int, std::less<>> _planetDeaths;
    std::map<std::string, std::vector<uint64_t>, std::less<>> _timeToKill;
    std::map<std::string, int, std::less<>> _pickupsSpawned;
    std::map<std::string, int, std::less<>> _pickupsTaken;
    int _continues = 0;
    int _gold = 0;
    int _interstitials = 0;
};

}  // namespace og
