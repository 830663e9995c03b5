#pragma once
// The template "Prefabs/Ui/Popup/TutorialPopup": one overlay layout ("TutorialUi0") of eight
// pages ("Page0" ... "Page7"), each a card near the top of the screen with a title
// ("TitleLb"), a text ("DescLb") and, on the pages the player ends by hand, "NextBt".

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og::TutorialPopupLayout {

engine::SceneObject& Build(engine::Runtime& rt);

}  // namespace og::TutorialPopupLayout
