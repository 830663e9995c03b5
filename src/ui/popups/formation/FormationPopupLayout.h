#pragma once
// Where the formation popup's slot ("FormationUi", with "InfoBt") and row ("FormationListUi",
// with "MainUi/InfoBt") templates are registered; their Build functions lay them out.

#include <string_view>

namespace og::FormationPopupLayout {

inline constexpr std::string_view kSlotPath = "Prefabs/Ui/Etc/FormationUi";
inline constexpr std::string_view kRowPath = "Prefabs/Ui/Etc/FormationListUi";

}  // namespace og::FormationPopupLayout
