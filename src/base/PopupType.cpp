#include "base/PopupType.h"

#include <array>

namespace og {

namespace {
constexpr std::array<std::string_view, 11> kNames{
    "MsgPopup",         "CloudPopup",       "ConnectingPopup", "FormationPopup",
    "GameResultPopup",  "LanguagePopup",    "MsgEffectPopup",  "OptionLobbyPopup",
    "OptionPopup",      "StoreInfoPopup",   "TutorialPopup",
};
}  // namespace

std::string_view PopupTypeName(PopupType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(kNames.size())) return "Invalid";
    return kNames[static_cast<size_t>(value)];
}

std::string GetPopupPath(PopupType type) {
    const std::string_view name = PopupTypeName(type);
    if (name == "Invalid") return {};
    return "Prefabs/Ui/Popup/" + std::string(name);
}

std::string_view BtResultName(BtResultType result) {
    switch (result) {
        case BtResultType::kOk: return "kOk";
        case BtResultType::kCancel: return "kCancel";
        case BtResultType::kNone: break;
    }
    return "kNone";
}

}  // namespace og
