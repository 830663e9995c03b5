/*
 * Serves the player's records from public containers that start with a small usable set of data,
 * which a test can change before or between lookups. Ships and planets share one entry type, and a
 * loader type selects the list to search. Lookups return values, with an empty optional for an
 * unknown id, while the settings are returned by reference.
 */
#pragma once
// Small in-memory tables for the player's records: settings, ships, planets, enemies and
// store offers as plain fields a test sets.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "state/RecordTables.h"

namespace og::test {

class FixtureRecordTables final : public RecordTables {
public:
    struct Entry {
        std::string id;
        Item item;
    };

    SettingLoader values = DefaultSettings();
    std::vector<Entry> ships{{"ship_1", {1, 0}}, {"ship_2", {2, 300}}, {"ship_3", {3, 600}}};
    std::vector<Entry> planets{{"planet_1", {1, 0}}, {"planet_2", {2, 300}}};
    // The transparent std::less<> lets find take a string_view without building a std::string
    // first; the offers below rely on it too.
    std::map<std::string, Enemy, std::less<>> enemies{{"enemy_1", {true, 10}}, {"friend_1", {false, 50}}};
    std::map<std::string, std::vector<int>, std::less<>> stores{{"offer_1", {11, 12, 13}}};

    const SettingLoader& settings() const override { return values; }

    // Gives indices in list order: the default ships yield 1, 2, 3.
    std::vector<int> Indices(Res::LoaderType loaderType) const override {
        std::vector<int> indices;
        for (const Entry& e : Of(loaderType)) indices.push_back(e.item.resIdx);
        return indices;
    }
    std::optional<Item> FindItem(Res::LoaderType loaderType, std::string_view id) const override {
        for (const Entry& e : Of(loaderType))
            if (e.id == id) return e.item;
        return std::nullopt;
    }
    std::optional<Enemy> FindEnemy(std::string_view id) const override {
        const auto it = enemies.find(id);
        // The explicit optional gives both branches of the conditional a common type; nullopt and
        // a bare Enemy have none.
        return it == enemies.end() ? std::nullopt : std::optional<Enemy>(it->second);
    }
    // An offer that exists with no items gives an empty vector, which callers can tell from the
    // nullopt of an unknown offer.
    std::optional<std::vector<int>> FindStoreItems(std::string_view storeId) const override {
        const auto it = stores.find(storeId);
        return it == stores.end() ? std::nullopt : std::optional<std::vector<int>>(it->second);
    }

    // Searches all offers, so with the defaults 12 is a store item and 14 is not.
    bool IsStoreItem(int itemId) const override {
        for (const auto& [id, items] : stores)
            if (std::find(items.begin(), items.end(), itemId) != items.end()) return true;
        return false;
    }

private:
    // Fields not set here keep whatever SettingLoader gives them.
    static SettingLoader DefaultSettings() {
        SettingLoader s;
        s._feverCount = 10;
        s._planetHp = 5;
        s._unlockRandomPrice = 500;
        s._adsRewardMoney = 100;
        s._money = 1000;
        s._adsCount = 3;
        s._adsTime = 600;
        return s;
    }
    // Any loader type that IsShip rejects falls through to the planets.
    const std::vector<Entry>& Of(Res::LoaderType loaderType) const { return IsShip(loaderType) ? ships : planets; }
};

}  // namespace og::test
