#pragma once
// The one place that opens popups: builds the template of a PopupType under the scene's
// "PopupParent", gives it an index and a drawing depth, lists it while it is open and hands
// its result to the caller's callback once it has closed. Survives scene changes; the popups
// themselves live in the scene's UI.

#include <map>
#include <string>
#include <string_view>

#include "base/PopupData.h"
#include "base/PopupType.h"
#include "base/Singletons.h"
#include "engine/core/Object.h"
#include "gameplay/PlayContext.h"

namespace engine {
class SceneObject;
}

namespace og {

class ConnectingPopup;
class Popup;

class PopupManager final : public DontDestroySingleton<PopupManager> {
public:
    static constexpr int kConnectingDepth = 100000000;

    // Opens a popup and returns its index (for the connecting popup: the index the next
    // listed popup gets). -1, with an error line, when the scene has no "PopupParent" or the
    // type no template; then nothing is called back.
    int ShowPopup(PopupType type, PopupBtType dialogType, PopupDataPtr popupData, PopupResultCallback finishCb);
    // A MsgPopup showing the caption `captId`, titled by the caption `titleCapt`; the back key
    // cancels it.
    int ShowMsgPopup(PopupBtType dialogType, std::string_view captId, std::string_view titleCapt,
                     PopupResultCallback finishCb);
    void ShowConnectingPopup(bool showSubMsg, const std::string& testMsg);
    // Hides the connecting popup without closing it: no callback, the count stays.
    void HideConnectingPopup();

    // Whether any popup is listed; the connecting popup never is.
    bool ExistPopup() const { return !_popupIdxTable.empty(); }
    bool ExistPopup(int excludePopupIdx) const;
    int GetCurPopupCnt() const { return _curPopupCnt; }
    // The depth a popup of `type` would get now.
    int GetCurBaseDepth(PopupType type) const;
    // Closes every listed popup with kNone (each callback runs), then resets the counters.
    void ForceHidePopup();
    // Closes one listed popup with kNone.
    void ForceHidePopup(int popupIdx);
    // Every popup reports here as it closes.
    void OnHandleEvent(int popupIdx, BtResultType buttonType, PopupDataPtr closeData);

    void Init() {}
    // Handed to every popup opened from now on; it outlives the manager's popups.
    void SetContext(const PlayContext& context) { _context = &context; }
    // The context handed in; before, the game manager's.
    const PlayContext& context() const;
    // Forgets every popup and resets both counters.
    void Uninit();

private:
    engine::SceneObject* AttachParent();

    int _curPopupCnt = 0;
    int _curPopupIdx = 0;
    std::map<int, engine::Ref<Popup>> _popupIdxTable;
    engine::Ref<engine::SceneObject> _attachTrans;
    engine::Ref<ConnectingPopup> _connectingPopup;
    const PlayContext* _context = nullptr;
};

}  // namespace og
