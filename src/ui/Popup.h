#pragma once
// Base of every dialog. The popup manager instantiates a popup's template, calls Show, and
// is told through the manager callback when the popup closes; the popup is set up at its
// first frame, so Show can store everything before the widgets are filled.

#include <functional>

#include "base/PopupData.h"
#include "base/PopupType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "gameplay/PlayContext.h"

namespace engine {
class SceneObject;
}

namespace og {

class Popup : public engine::Component {
public:
    using ManagerCallback = std::function<void(int popupIdx, BtResultType result, PopupDataPtr closeData)>;

    // Stores the arguments (derived popups store their record first); sets up at once when
    // the popup was already set up, then subscribes.
    virtual void Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
                      ManagerCallback finishCb, PopupResultCallback closeFinishCb);
    // Depths, then shows the object; derived popups fill their widgets after this.
    virtual void SetupDialog();
    // Unsubscribes and hides the object; no callback.
    virtual void Hide();
    virtual void UpdatePopup() {}
    // The back key; the base ignores it.
    virtual void OnClickBackBt() {}
    // Hides, then reports to the manager, which unlists it and calls the caller's callback.
    virtual void ProcHide(BtResultType btResultType, PopupDataPtr closeData = nullptr);
    virtual void OnSelectItem(engine::SceneObject& /*item*/) {}
    virtual void OnSelectItem(int /*id*/) {}
    virtual void RegisterEventListener() {}
    virtual void UnregisterEventListener() {}
    virtual void OnDragDropStart(int /*slotIdx*/) {}
    virtual void OnDragDropRelease(int /*slotIdx*/) {}
    virtual void OnDragDropRelease(engine::SceneObject& /*item*/) {}

    // What the popup works with, handed in by the popup manager before Show.
    void SetContext(const PlayContext& context) { _context = &context; }
    // The context handed in; before, the game manager's.
    const PlayContext& context() const;

    void SetMainPanel(engine::Panel& panel) { _mainPanel = &panel; }
    engine::Panel* mainPanel() const { return _mainPanel.Get(); }
    PopupType popupType() const { return _popupType; }
    void SetPopupType(PopupType type) { _popupType = type; }
    int baseDepth() const { return _baseDepth; }
    int popupIdx() const { return _popupIdx; }
    int myPopupCnt() const { return _myPopupCnt; }
    PopupBtType dialogType() const { return _dialogType; }
    const PopupResultCallback& CloseFinishCb() const { return _popupCloseFinishCb; }
    bool isInitialized() const { return _isInitialized; }

protected:
    // The back key of a popup that answers it only while no other popup is listed: closes
    // with kCancel, without a click.
    void CancelUnlessOthersListed();
    // The first setup, once the template's components are awake.
    void Start() final;
    // The back key, as the engine reports it (escape released this frame).
    void Update() override;

    engine::Ref<engine::Panel> _mainPanel;
    PopupType _popupType = PopupType::Invalid;
    int _baseDepth = 120;
    int _popupIdx = 0;
    int _myPopupCnt = 0;
    ManagerCallback _managerFinishCb;
    PopupResultCallback _popupCloseFinishCb;
    PopupBtType _dialogType = PopupBtType::kInvalidDialogType;
    bool _isInitialized = false;
    const PlayContext* _context = nullptr;
};

}  // namespace og
