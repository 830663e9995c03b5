#pragma once
// The formation popup's templates: the popup ("Prefabs/Ui/Popup/FormationPopup": title,
// description and count, "BackArrowBt" and "CloseBt" at the top, five slots, seven rows,
// "LeftBt" and "RightBt" below), a slot ("FormationUi", with "InfoBt") and a row
// ("FormationListUi", with "MainUi/InfoBt").

#include <string_view>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og::FormationPopupLayout {

inline constexpr std::string_view kSlotPath = "Prefabs/Ui/Etc/FormationUi";
inline constexpr std::string_view kRowPath = "Prefabs/Ui/Etc/FormationListUi";

engine::SceneObject& Build(engine::Runtime& rt);
engine::SceneObject& BuildSlot(engine::Runtime& rt);
engine::SceneObject& BuildRow(engine::Runtime& rt);

}  // namespace og::FormationPopupLayout
