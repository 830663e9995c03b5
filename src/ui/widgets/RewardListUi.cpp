/*
 * Plays the sound before looking up the owner, so a click is heard even without a popup.
 */
#include "ui/widgets/RewardListUi.h"

#include "services/SoundMgr.h"
#include "ui/Popup.h"

namespace og {

void RewardListUi::OnClick() {
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(_listIdx);
}

}  // namespace og
