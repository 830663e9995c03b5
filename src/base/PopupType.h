#pragma once
// Popup kinds, the button rows a message popup can show, and how a popup closed.

#include <string>
#include <string_view>

namespace og {

// The name is also the class of the popup's component and the last part of its template path.
enum class PopupType {
    Invalid = -1,
    MsgPopup = 0,
    CloudPopup = 1,
    ConnectingPopup = 2,
    FormationPopup = 3,
    GameResultPopup = 4,
    LanguagePopup = 5,
    MsgEffectPopup = 6,
    OptionLobbyPopup = 7,
    OptionPopup = 8,
    StoreInfoPopup = 9,
    TutorialPopup = 10,
};

enum class PopupBtType { kInvalidDialogType = 0, kNoBtn = 1, kOk = 2, kOkCancel = 3 };

// kNone: closed by the manager, not by the player.
enum class BtResultType { kNone = 0, kOk = 1, kCancel = 2 };

// The type's name; "Invalid" for a value outside 0..10.
std::string_view PopupTypeName(PopupType type);
// "Prefabs/Ui/Popup/" + the type's name; empty for a value outside 0..10 (no template).
std::string GetPopupPath(PopupType type);
std::string_view BtResultName(BtResultType result);

}  // namespace og
