/*
 * Answers the play field's table lookups from public vectors that a test fills directly. The
 * lookups by id or index go through one private template, which scans a vector in order and picks
 * the comparison from the key's type. A hit is handed out as a fresh copy, while the settings are
 * handed out by reference, so later edits reach the two differently.
 */
#pragma once
// Small in-memory tables for the play field: the records a test fills in, found by id, or
// by index for ships and planets, as the game's tables find them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/PlayTables.h"

namespace og::test {

class FixturePlayTables final : public PlayTables {
public:
    SettingLoader values;
    std::vector<Res::Enemy> enemies;
    std::vector<Res::Planet> planets;
    std::vector<Res::Ship> ships;
    std::vector<Res::ShipPerformance> performances;
    std::vector<Res::Tutorial> tutorials;
    std::vector<Res::EnemySpawn> spawns;  // the one of index 0 starts a stage

    // Returns the live object, so a change to values is seen even by code that kept the reference.
    const SettingLoader& settings() const override { return values; }
    std::vector<std::string> EnemyIds() const override {
        std::vector<std::string> ids;
        for (const Res::Enemy& enemy : enemies) ids.push_back(enemy._id);
        return ids;
    }
    std::shared_ptr<const Res::Enemy> FindEnemy(std::string_view id) const override { return Find(enemies, id); }
    std::shared_ptr<const Res::Planet> FindPlanet(int resIdx) const override { return Find(planets, resIdx); }
    std::shared_ptr<const Res::Ship> FindShip(int resIdx) const override { return Find(ships, resIdx); }
    std::shared_ptr<const Res::ShipPerformance> FindShipPerformance(std::string_view id) const override {
        return Find(performances, id);
    }
    std::shared_ptr<const Res::Tutorial> FindTutorial(std::string_view id) const override {
        return Find(tutorials, id);
    }
    std::shared_ptr<const Res::EnemySpawn> FindEnemySpawn(std::string_view id) const override {
        return Find(spawns, id);
    }
    std::shared_ptr<const Res::EnemySpawn> FirstEnemySpawn() const override { return Find(spawns, 0); }

private:
    // The two overloads let Find serve both kinds of key: text compares with _id, an int with
    // _resIdx.
    static bool Matches(const Res::Data& record, std::string_view id) { return record._id == id; }
    static bool Matches(const Res::Data& record, int resIdx) { return record._resIdx == resIdx; }
    // Key is deduced from the argument, so the literal 0 from FirstEnemySpawn selects the index
    // comparison. With duplicate keys the first record wins, and no match gives null. Because the
    // result is a copy, it stays valid when the vector grows or changes, but two lookups of one
    // record give different pointers.
    template <class Record, class Key>
    static std::shared_ptr<const Record> Find(const std::vector<Record>& records, Key key) {
        for (const Record& record : records)
            if (Matches(record, key)) return std::make_shared<const Record>(record);
        return nullptr;
    }
};

}  // namespace og::test
