/*
 * Opens popups from templates, tracks the listed ones by index and returns each result to its
 * caller. ShowPopup hands every popup a callback into OnHandleEvent, which unlists it, requests
 * its destruction and then runs the caller's callback. The open count sets the drawing depth and
 * falls as popups close, while the index only grows until Uninit. The connecting popup stays
 * outside the table, held by its own reference so that it can be hidden and shown again.
 */
#include "ui/PopupManager.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "data/ResourceMgr.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UiRoot.h"
#include "ui/CaptionIds.h"
#include "ui/ManagerContext.h"
#include "ui/Popup.h"
#include "ui/popups/ConnectingPopup.h"

namespace og {

// The fallback is looked up on each call and not stored, so a context set later takes over at
// once.
const PlayContext& PopupManager::context() const { return _context ? *_context : ManagerContext(); }

namespace {
constexpr std::string_view kPopupParent = "PopupParent";

void TraceOpen(const Popup& popup) {
    engine::Trace::Emit(
        "popup_open",
        {{"type", PopupTypeName(popup.popupType())}, {"idx", popup.popupIdx()}, {"depth", popup.baseDepth()}});
}

void TraceClose(const Popup& popup, BtResultType result) {
    engine::Trace::Emit(
        "popup_close",
        {{"type", PopupTypeName(popup.popupType())}, {"idx", popup.popupIdx()}, {"result", BtResultName(result)}});
}
}  // namespace

engine::SceneObject* PopupManager::AttachParent() {
    engine::SceneObject* parent = _attachTrans.Get();
    // The manager outlives scenes, so the cached parent may be gone or about to go; it is then
    // searched again by name.
    if (!parent || parent->destroyRequested()) {
        parent = engine::UiRoot::FindObject(runtime(), kPopupParent);
        _attachTrans = parent;
    }
    return parent;
}

int PopupManager::ShowPopup(PopupType type, PopupBtType dialogType, PopupDataPtr popupData,
                            PopupResultCallback finishCb) {
    engine::SceneObject* parent = AttachParent();
    const std::string path = GetPopupPath(type);
    // Checked before anything is created, so a refused open leaves the count and the index
    // untouched.
    if (!parent || path.empty() || !runtime().HasTemplate(path)) {
        engine::Log::Error("PopupManager cannot open " + std::string(PopupTypeName(type)) +
                           (parent ? ": no template" : ": the scene has no PopupParent"));
        return -1;
    }
    engine::SceneObject* object = runtime().Instantiate(path, {}, {}, &parent->transform());
    Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
    if (!popup) {
        engine::Log::Error("The template " + path + " has no popup");
        // Nothing else refers to the new instance yet, so it is destroyed here instead of staying
        // in the scene.
        if (object) runtime().Destroy(*object);
        return -1;
    }
    object->transform().SetLocalPosition({});
    object->transform().SetLocalRotation({});
    object->transform().SetLocalScale(engine::Vec3::One());
    popup->SetPopupType(type);
    // Without one the popup reaches the manager's when it first needs it, not now.
    if (_context) popup->SetContext(*_context);

    const int index = _curPopupIdx;
    // Read before the count is raised, so the depth reflects the popups already open, while the
    // popup is told a count that includes itself.
    const int depth = GetCurBaseDepth(type);
    ++_curPopupCnt;
    // The callback captures this, so the manager has to outlive the popups it opens.
    popup->Show(
        dialogType, depth, index, _curPopupCnt, std::move(popupData),
        [this](int idx, BtResultType result, PopupDataPtr data) { OnHandleEvent(idx, result, std::move(data)); },
        std::move(finishCb));
    if (type == PopupType::ConnectingPopup) {
        // The connecting popup uses up no index, but it has raised the count: if it is created
        // first, the next popup gets depth 200 instead of 100.
        _connectingPopup = dynamic_cast<ConnectingPopup*>(popup);
    } else {
        _popupIdxTable[index] = popup;
        ++_curPopupIdx;
    }
    TraceOpen(*popup);
    return index;
}

int PopupManager::ShowMsgPopup(PopupBtType dialogType, std::string_view captId, std::string_view titleCapt,
                               PopupResultCallback finishCb) {
    // Only the body text is looked up here; titleCapt is passed on as given.
    auto data = std::make_shared<MsgPopupData>(ResourceMgr::GetCapt(captId), std::string(titleCapt), false);
    return ShowPopup(PopupType::MsgPopup, dialogType, std::move(data), std::move(finishCb));
}

void PopupManager::ShowConnectingPopup(bool showSubMsg, const std::string& testMsg) {
    ConnectingPopup* popup = _connectingPopup.Get();
    // A popup already marked for destruction counts as gone, so a new one is built.
    if (popup && popup->gameObject().destroyRequested()) popup = nullptr;
    if (!popup) {
        std::string text = ResourceMgr::GetCapt(CaptionId::kConnecting);
        if (!testMsg.empty()) text += "\n" + testMsg;
        ShowPopup(PopupType::ConnectingPopup, PopupBtType::kNoBtn,
                  std::make_shared<MsgPopupData>(std::move(text), std::string(), true), nullptr);
        // The new popup is picked up from the member ShowPopup fills, not from the returned index;
        // it is still empty when the popup could not be opened.
        popup = _connectingPopup.Get();
        if (!popup) return;
    } else if (popup->gameObject().activeSelf()) {
        engine::Log::Info("ShowConnectingPopup");
        // Already visible: the sub message set by the earlier call stays.
        return;
    } else {
        // A hidden popup is switched on again without another Show, so the count is not raised a
        // second time.
        popup->gameObject().SetActive(true);
    }
    popup->SetActiveSubMsg(showSubMsg, testMsg);
    engine::Log::Info("ShowConnectingPopup");
}

void PopupManager::HideConnectingPopup() {
    // The reference is kept, which lets the next ShowConnectingPopup reuse the same object.
    if (ConnectingPopup* popup = _connectingPopup.Get()) popup->Hide();
    engine::Log::Info("HideConnectingPopup");
}

bool PopupManager::ExistPopup(int excludePopupIdx) const {
    // Only the indices are compared, so an entry whose popup object is already gone still counts
    // as listed.
    for (const auto& [index, popup] : _popupIdxTable)
        if (index != excludePopupIdx) return true;
    return false;
}

int PopupManager::GetCurBaseDepth(PopupType type) const {
    // No open popup gives 100, two give 300. The steps of 100 leave room for a popup's own panels,
    // which use its base depth and the one above.
    return type == PopupType::ConnectingPopup ? kConnectingDepth : _curPopupCnt * 100 + 100;
}

void PopupManager::ForceHidePopup() {
    // The indices are copied first, because each close erases its entry and its callback may open
    // another popup, both changing the table.
    std::vector<int> indices;
    for (const auto& [index, popup] : _popupIdxTable) indices.push_back(index);
    for (int index : indices) ForceHidePopup(index);
    Uninit();
    engine::Log::Info("PopupManager ForceHidePopup Complete!");
}

void PopupManager::ForceHidePopup(int popupIdx) {
    // Hide does not report back, so the close is reported explicitly below; going through ProcHide
    // as well would handle it twice.
    const auto found = _popupIdxTable.find(popupIdx);
    if (found != _popupIdxTable.end())
        if (Popup* popup = found->second.Get()) popup->Hide();
    OnHandleEvent(popupIdx, BtResultType::kNone, nullptr);
}

void PopupManager::OnHandleEvent(int popupIdx, BtResultType buttonType, PopupDataPtr closeData) {
    // Lowered before the lookup, since an unlisted popup was counted too. The check keeps a report
    // that arrives after Uninit from making the count negative.
    if (_curPopupCnt > 0) --_curPopupCnt;
    const auto found = _popupIdxTable.find(popupIdx);
    if (found == _popupIdxTable.end()) return;
    Popup* popup = found->second.Get();
    // Unlisted before the callback runs, so ExistPopup no longer sees this popup from inside it.
    _popupIdxTable.erase(found);
    if (!popup) return;
    // Traced while the popup can still be read, ahead of the destruction request.
    TraceClose(*popup, buttonType);
    // The callback may open the next popup, so it runs last, on a copy.
    PopupResultCallback callback = popup->CloseFinishCb();
    runtime().Destroy(popup->gameObject());
    if (callback) callback(buttonType, std::move(closeData));
}

void PopupManager::Uninit() {
    // Drops references only and destroys no object. The context and the cached parent stay, and
    // since indices start again at 0, one kept from before can name a different popup afterwards.
    _popupIdxTable.clear();
    _connectingPopup.Reset();
    _curPopupCnt = 0;
    _curPopupIdx = 0;
}

}  // namespace og
