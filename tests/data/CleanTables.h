/*
 * Builds the tables in memory as JSON and writes each one through a TableDir under its name. A
 * test takes the map by value, breaks a key or record in its own copy and writes the result, so
 * that the break is the only problem there is to find. The records refer to each other by id
 * across tables, so a change to an enemy, caption or tutorial id has to be made everywhere that id
 * is used.
 */
#pragma once
// A small, complete and consistent set of the game's tables, as table name -> table value,
// for tests to write out whole or after breaking one thing.

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "support/TableDir.h"

namespace og::test {

using Tables = std::map<std::string, nlohmann::ordered_json>;

inline Tables CleanTables() {
    using nlohmann::ordered_json;
    Tables t;
    t["setting"] = ordered_json::parse(R"({"feverCount": 10, "planetHp": 5, "money": 100, "itemMinSpawnTime": 3.0,
        "itemMaxSpawnTime": 6.0, "forcedEng": false, "testMode": true, "enemySpawnAngles": "0,45,90",
        "itemSpawnAngles": "30,60"})");
    // Only mars has a price, so the set holds a record with the key and one without it; the ships
    // below do the same.
    t["planet"] =
        ordered_json::parse(R"({"earth": {"index": 1, "spName": "earth"}, "mars": {"index": 2, "price": 500}})");
    t["ship"] = ordered_json::parse(R"({"s1": {"index": 1, "color": "FFFFFF"}, "s2": {"index": 2, "price": 300}})");
    t["ship-performance"] = ordered_json::parse(R"({"ship": {"index": 1, "attackRate": 0.2}})");
    t["enemy"] = ordered_json::parse(R"({"rock": {"index": 1, "enemy": true, "hp": 1, "speed": 1.0},
        "comet": {"index": 2, "enemy": true, "hp": 2}, "medic": {"index": 3, "enemy": false}})");
    // Rates pair with enemies by position: in p1 rock has 5, comet 4 and medic 1. The two lists
    // need equal lengths, and nextId must name a record; p1 has none and ends the chain.
    t["enemy-spawn"] = ordered_json::parse(R"({"p0": {"index": 0, "nextId": "p1", "enemies": "rock,medic",
        "spawnRates": "9,1", "timeBetweenEnemy": 1.0}, "p1": {"index": 1, "score": 50, "enemies": "rock,comet,medic",
        "spawnRates": "5,4,1", "timeBetweenEnemy": 0.5}})");
    ordered_json sounds = ordered_json::object();
    int index = 1;
    // A braced list of pairs that each start with a string becomes a JSON object. The index counts
    // from 1 for click to 6 for explosion_p, so no two sounds share one.
    for (const char* id : {"click", "bgm_pregame", "weapon", "explosion_e", "item", "explosion_p"})
        sounds[id] = {{"index", index++},
                      {"loop", false},
                      {"path", std::string("Sounds/") + id},
                      {"type", std::string(id) == "bgm_pregame" ? "bgm" : "effect"},
                      {"volume", 1.0}};
    t["sound"] = sounds;
    // Each id in captIds needs a caption in both languages below, and spawnEnemy needs a record in
    // the enemy table.
    t["tutorial"] = ordered_json::parse(R"({"tuto_1": {"index": 1, "nextTutoId": "tuto_2", "enemyPause": false,
        "shipPause": true, "captIds": "tuto_1_a"}, "tuto_2": {"index": 2, "enemyPause": true, "shipPause": false,
        "spawnEnemy": "rock", "nextTutoType": "enemyDie", "captIds": "tuto_2_a,tuto_2_b"}})");
    t["caption-kr"] =
        ordered_json::parse(R"({"tuto_1_a": "하나", "tuto_2_a": "둘", "tuto_2_b": "셋", "ui_ok": "확인"})");
    t["caption-en"] =
        ordered_json::parse(R"({"tuto_1_a": "One", "tuto_2_a": "Two", "tuto_2_b": "Three", "ui_ok": "OK"})");
    t["image-kr"] = ordered_json::parse(R"({"logo": "Images/logo_kr"})");
    t["image-en"] = ordered_json::parse(R"({"logo": "Images/logo_en"})");
    return t;
}

// Writes just the tables in the map; it does not remove the file of a table that a test erased
// from it.
inline void WriteTables(const TableDir& dir, const Tables& tables) {
    for (const auto& [name, table] : tables) dir.Write(name, table);
}

}  // namespace og::test
