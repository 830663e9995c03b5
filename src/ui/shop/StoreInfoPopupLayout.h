#pragma once
// The shop's templates: the popup (under GetPopupPath(PopupType::StoreInfoPopup)) and its
// list row, built in code.

#include <string_view>

namespace engine {
class Runtime;
}

namespace og::StoreInfoPopupLayout {

inline constexpr std::string_view kRowPath = "Prefabs/Ui/Etc/StoreSelectListUi";
// Distance between two rows of the list, in UI points.
inline constexpr int kItemSize = 320;
// Rows that stand for the whole list: enough to cover the window and one row on each side.
inline constexpr int kRowCount = 5;

void Register(engine::Runtime& rt);

}  // namespace og::StoreInfoPopupLayout
