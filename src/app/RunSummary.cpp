/*
 * Gathers a run's statistics from its trace events alone, without asking the game. Add sorts each
 * event by kind into the tallies, the list of rounds and the queues of living units; ToJson turns
 * them into the output without changing them. The order of events carries meaning: a bomb line or
 * contact post explains the kill after it, and the dispatch of a contact names the enemy behind
 * the next planet event.
 */
#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

#include <numeric>

namespace og {

namespace {
constexpr const char* kContactEvent = "TakeDamageToPlanet";
constexpr const char* kSweepEvent = "PoolObject";
constexpr const char* kPickupTemplatePrefix = "Item";

// A missing field, or one of another type, reads as empty instead of throwing, so an odd event
// cannot stop the run.
std::string Text(const RunSummary::Json& fields, const char* key) {
    const auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

int Int(const RunSummary::Json& fields, const char* key) {
    const auto it = fields.find(key);
    return it != fields.end() && it->is_number() ? it->get<int>() : 0;
}

// The pickup type of a pool template: "ItemTurret" is a "Turret".
std::string PickupTypeOf(std::string_view templateName) {
    // Dropping the prefix lets spawned pickups share a key with the taken ones, which are counted
    // by type; a name without it stays whole.
    if (templateName.starts_with(kPickupTemplatePrefix))
        templateName.remove_prefix(std::string_view(kPickupTemplatePrefix).size());
    return std::string(templateName);
}
}  // namespace

void RunSummary::Add(uint64_t frame, std::string_view kind, const Json& fields) {
    if (!fields.is_object()) return;
    if (kind == "state") {
        OnState(frame, Text(fields, "from"), Text(fields, "to"));
    } else if (kind == "spawn") {
        OnSpawn(frame, fields);
    } else if (kind == "bomb") {
        // Good for one kill: OnKill clears the cause each time, even when the kill names its own
        // killer.
        _nextKillCause = "bomb";
    } else if (kind == "post" && Text(fields, "evt") == kContactEvent) {
        _nextKillCause = "planet";
    } else if (kind == "dispatch" && Text(fields, "evt") == kSweepEvent) {
        _alive.clear();  // the play field went back to the pool without kills
    } else if (kind == "dispatch" && Text(fields, "evt") == kContactEvent) {
        // Contacts are delivered in the order they were queued, so the front one belongs to this
        // dispatch. With none queued the name is empty, which also wipes a leftover from an
        // earlier delivery.
        _delivering = _contacts.empty() ? std::string{} : _contacts.front();
        if (!_contacts.empty()) _contacts.pop_front();
    } else if (kind == "kill") {
        OnKill(frame, Text(fields, "id"), Text(fields, "by"));
    } else if (kind == "planet") {
        OnPlanet(frame, fields);
    } else if (kind == "pickup") {
        ++_pickupsTaken[Text(fields, "type")];
    } else if (kind == "analytics" && Text(fields, "event") == "score") {
        // Replaces the score instead of adding to it, so the last score event of an open round
        // stands.
        if (Round* round = Open()) round->score = Int(fields.value("params", Json::object()), "score");
    } else if (kind == "gold") {
        _gold += Int(fields, "amount");
        // Goes to the latest round even after it has finished, unlike the score, which needs an
        // open one. Before the first round only the run's total grows.
        if (!_rounds.empty()) _rounds.back().gold += Int(fields, "amount");
    } else if (kind == "ad" && Text(fields, "kind") == "interstitial" && Text(fields, "call") == "show" &&
               Text(fields, "result") == "shown") {
        ++_interstitials;
    }
}

// Null before the first stage and after a return to Idle. The pointer leads into _rounds, so it
// must not be kept across an emplace_back, which may move the elements.
RunSummary::Round* RunSummary::Open() { return _stageOpen && !_rounds.empty() ? &_rounds.back() : nullptr; }

uint64_t RunSummary::PlayedSoFar(const Round& round, uint64_t frame) const {
    // Adds the stretch still running to the ones already closed: 300 frames kept and play resumed
    // at frame 1000 make 350 at frame 1050. The subtraction is unsigned, so `frame` must not lie
    // before playingSince.
    return round.playingFrames + (round.playingSince ? frame - *round.playingSince : 0);
}

// A round is a stage: from its first frame of play to the lobby; a continue keeps it.
void RunSummary::OnState(uint64_t frame, const std::string& from, const std::string& to) {
    Round* round = Open();
    // Leaving Playing closes the stretch, so time spent in other states does not count as play.
    // This comes before the new state is handled, which may start the next stretch.
    if (round && round->playingSince && from == "Playing") {
        round->playingFrames += frame - *round->playingSince;
        round->playingSince.reset();
    }
    if (to == "Playing") {
        if (!round) {
            _rounds.emplace_back();
            _rounds.back().start = frame;
            _stageOpen = true;
            round = &_rounds.back();
        }
        round->playingSince = frame;
    } else if (round && from == "Death" && to == "TransToPlay") {
        ++round->continues;
        ++_continues;
    } else if (round && to == "Idle") {
        round->finished = true;
        _stageOpen = false;
    }
}

void RunSummary::OnSpawn(uint64_t frame, const Json& fields) {
    const std::string kind = Text(fields, "kind");
    const std::string id = Text(fields, "id");
    if (kind == "pickup") {
        ++_pickupsSpawned[PickupTypeOf(id)];
        return;
    }
    // Queued before the checks below, so a unit that is no enemy, or one spawned outside a round,
    // can still be matched with its kill.
    _alive[id].push_back({frame});
    Round* round = Open();
    if (kind != "enemy" || !round) return;
    const uint64_t played = PlayedSoFar(*round, frame);
    if (!round->firstSpawn) round->firstSpawn = played;
    // Bins follow the time played, not the run's frames: a spawn after 1250 played frames falls
    // into bin 2 (1250 / 600), and bins skipped on the way are filled with 0.
    const size_t bin = static_cast<size_t>(played / kPressureBinFrames);
    if (round->spawnPressure.size() <= bin) round->spawnPressure.resize(bin + 1, 0);
    ++round->spawnPressure[bin];
}

void RunSummary::OnKill(uint64_t frame, const std::string& id, const std::string& by) {
    // The game's tag for the bomb, the planet's shield and planet contact is empty; the lines
    // just before tell them apart.
    const std::string killer = !by.empty() ? by : !_nextKillCause.empty() ? _nextKillCause : "shield";
    _nextKillCause.clear();
    ++_kills[id][killer];
    // Keeps the enemy's id for the later dispatch of its contact, where Add takes it from the
    // front.
    if (killer == "planet") _contacts.push_back(id);
    auto& alive = _alive[id];
    // No spawn is on record, for instance after a sweep emptied the lists; the kill still counts,
    // but gives no time to kill.
    if (alive.empty()) return;
    // Only bullet kills are timed, in frames of the run rather than of play. Every other kill
    // still removes the oldest unit, so the queue keeps matching what is alive.
    if (by == "Bullet") _timeToKill[id].push_back(frame - alive.front().spawned);
    alive.pop_front();
}

void RunSummary::OnPlanet(uint64_t frame, const Json& fields) {
    // Taken and cleared before the return below, so a hit the planet survives does not lend its
    // enemy to a later death.
    const std::string by = _delivering;
    _delivering.clear();
    if (Text(fields, "event") != "hit" || Int(fields, "hp") > 0) return;
    ++_planetDeaths[by];
    if (Round* round = Open()) round->deaths.push_back({frame, by});
}

RunSummary::Json RunSummary::ToJson(uint64_t frames) const {
    Json out = Json::object();
    out["frames"] = frames;
    Json rounds = Json::array();
    for (const Round& round : _rounds) {
        Json r = Json::object();
        r["start"] = round.start;
        // A round still in play is counted up to the end of the run.
        r["frames"] = PlayedSoFar(round, frames);
        r["score"] = round.score;
        r["continues"] = round.continues;
        r["gold"] = round.gold;
        r["finished"] = round.finished;
        r["firstSpawn"] = round.firstSpawn ? Json(*round.firstSpawn) : Json(nullptr);
        r["spawnPressure"] = round.spawnPressure;
        Json deaths = Json::array();
        for (const Death& death : round.deaths) deaths.push_back({{"frame", death.frame}, {"by", death.by}});
        r["deaths"] = std::move(deaths);
        rounds.push_back(std::move(r));
    }
    out["rounds"] = std::move(rounds);
    out["kills"] = _kills;
    out["planetDeaths"] = _planetDeaths;
    Json ttk = Json::object();
    for (const auto& [id, times] : _timeToKill) {
        // The uint64_t start value makes the sum run in 64 bits; a plain 0 would add up in int.
        const double mean = times.empty()
                                ? 0.0
                                : static_cast<double>(std::accumulate(times.begin(), times.end(), uint64_t{0})) /
                                      static_cast<double>(times.size());
        ttk[id] = {{"count", times.size()}, {"meanFrames", mean}, {"frames", times}};
    }
    out["timeToKill"] = std::move(ttk);
    Json pickups = Json::object();
    for (const auto& [type, count] : _pickupsSpawned) pickups[type]["spawned"] = count;
    for (const auto& [type, count] : _pickupsTaken) pickups[type]["taken"] = count;
    // A type may have been only spawned or only taken, and then holds one count. The other is set
    // to 0, so each type shows both.
    for (auto& [type, counts] : pickups.items()) {
        if (!counts.contains("spawned")) counts["spawned"] = 0;
        if (!counts.contains("taken")) counts["taken"] = 0;
    }
    out["pickups"] = std::move(pickups);
    out["continues"] = _continues;
    out["gold"] = _gold;
    out["interstitials"] = _interstitials;
    return out;
}

}  // namespace og
