#pragma once
// The inventory record, saved under "inventory": gold and the owned ships and planets.
// The lists may be null in a stored record; null and empty survive a round trip apart.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>
#include <vector>

#include "data/ResData.h"
#include "state/RecordText.h"

namespace og {

struct InvenData {
    static constexpr std::string_view kTypeName = "InvenData";

    int _money = 0;                                                 // may go negative; nothing bounds it
    std::optional<std::vector<int>> _ships = std::vector<int>{};    // `_resIdx`, in the order acquired
    std::optional<std::vector<int>> _planets = std::vector<int>{};  // `_resIdx`, in the order acquired

    void AddShip(int resIdx);
    void AddPlanet(int resIdx);
    // A ship for kShipLoader, a planet for every other kind.
    void AddItem(Res::LoaderType loaderType, int resIdx);
    int TotalHasCount() const;
    // The owned list of that kind; empty for a null list.
    const std::vector<int>& Owned(Res::LoaderType loaderType) const;

    nlohmann::json ToJson() const;
    static InvenData FromJson(const RecordFields& fields);
    bool operator==(const InvenData&) const = default;
};

}  // namespace og
