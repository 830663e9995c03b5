/*
 * Turns popup types and close results into names by table lookup. GetPopupPath builds on
 * PopupTypeName, so the name table also decides which types have a template path.
 */
#include "base/PopupType.h"

#include "engine/core/EnumNames.h"

namespace og {

namespace {
// A new popup type needs a row here, or its path comes back empty.
constexpr engine::EnumName<PopupType> kPopupNames[] = {
    {PopupType::MsgPopup, "MsgPopup"},
    {PopupType::CloudPopup, "CloudPopup"},
    {PopupType::ConnectingPopup, "ConnectingPopup"},
    {PopupType::FormationPopup, "FormationPopup"},
    {PopupType::GameResultPopup, "GameResultPopup"},
    {PopupType::LanguagePopup, "LanguagePopup"},
    {PopupType::MsgEffectPopup, "MsgEffectPopup"},
    {PopupType::OptionLobbyPopup, "OptionLobbyPopup"},
    {PopupType::OptionPopup, "OptionPopup"},
    {PopupType::StoreInfoPopup, "StoreInfoPopup"},
    {PopupType::TutorialPopup, "TutorialPopup"},
};
constexpr std::string_view kInvalidPopup = "Invalid";

constexpr engine::EnumName<BtResultType> kResultNames[] = {
    {BtResultType::kNone, "kNone"}, {BtResultType::kOk, "kOk"}, {BtResultType::kCancel, "kCancel"}};
}  // namespace

std::string_view PopupTypeName(PopupType type) { return engine::NameIn(kPopupNames, type, kInvalidPopup); }

// OptionPopup gives "Prefabs/Ui/Popup/OptionPopup".
std::string GetPopupPath(PopupType type) {
    const std::string_view name = PopupTypeName(type);
    // Compares text, not the enum value, so no row may be named "Invalid".
    if (name == kInvalidPopup) return {};
    std::string path = "Prefabs/Ui/Popup/";
    path += name;
    return path;
}

// An unlisted value reads the same as a real kNone.
std::string_view BtResultName(BtResultType result) { return engine::NameIn(kResultNames, result, "kNone"); }

}  // namespace og
