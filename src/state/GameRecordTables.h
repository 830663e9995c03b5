#pragma once
// The player's records over the game's loaded tables (the resource manager's loaders).
// Each call throws Res::TableError when its table cannot be loaded, and std::logic_error
// when no resource manager can exist (no runtime).

#include "state/RecordTables.h"

namespace og {

class GameRecordTables final : public RecordTables {
public:
    const SettingLoader& settings() const override;
    std::vector<int> Indices(Res::LoaderType loaderType) const override;
    std::optional<Item> FindItem(Res::LoaderType loaderType, std::string_view id) const override;
    std::optional<Enemy> FindEnemy(std::string_view id) const override;
    std::optional<std::vector<int>> FindStoreItems(std::string_view storeId) const override;
    bool IsStoreItem(int itemId) const override;
};

}  // namespace og
