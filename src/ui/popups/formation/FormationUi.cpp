/*
 * Links one formation slot to its popup: it shows the slot's texts and figure and hands clicks on
 * to the owner. The owner, labels and anchor are tested at each use, so a slot lacking one skips
 * or replaces that part. SetInfo must run before clicks can reach a popup; until then they only
 * play their sound.
 */
#include "ui/popups/formation/FormationUi.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "services/SoundMgr.h"
#include "ui/CaptionIds.h"
#include "ui/Popup.h"

namespace og {

void FormationUi::SetInfo(Popup* owner, int slotIdx) {
    _owner = owner;
    _slotIdx = slotIdx;
}

engine::Label* FormationUi::weightLb() const { return _weightLb.Get(); }

engine::Label* FormationUi::rangeLb() const { return _rangeLb.Get(); }

void FormationUi::Refresh() {
    DestroySpine();
    if (engine::Label* weight = _weightLb.Get())
        weight->SetText("[00FF00]" + ResourceMgr::GetCapt(CaptionId::kCommander) + "[-] " +
                        ResourceMgr::GetCapt(CaptionId::kMapLockedSlot));
    if (engine::Label* range = _rangeLb.Get()) range->gameObject().SetActive(false);
}

void FormationUi::DestroySpine() { _spineUiObj.Destroy(); }

void FormationUi::ShowSpine(engine::SceneObject& figure) {
    // A slot without an anchor carries the figure under its own transform, so a figure has a
    // parent either way.
    engine::SceneObject* anchor = _spineUiTf.Get();
    _spineUiObj.Show(figure, anchor ? anchor->transform() : transform());
}

void FormationUi::OnClickInfoBt() {
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->ProcHide(BtResultType::kNone);
}

void FormationUi::OnClick() {
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(gameObject());
}

}  // namespace og
