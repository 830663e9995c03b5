/*
 * Loads the account record and applies the changes a round or the shop makes to it. GameOver and
 * EquipItem touch only the copy in memory, so a caller such as GameInfo::Equip saves afterwards.
 */
#include "state/AccountInfo.h"

#include "state/GameInfo.h"
#include "state/RecordTables.h"

namespace og {

bool AccountInfo::FirstSetting(GameInfo& owner) {
    _owner = &owner;
    return LoadDataFromLocal();
}

bool AccountInfo::LoadDataFromLocal() {
    return LoadOr([] { return AccountData{._score = 0, ._ship = 1, ._planet = 1}; });
}

void AccountInfo::GameOver(int score) {
    // An equal score is not a new best, so it is not reported again.
    if (score <= _data._score) return;
    _data._score = score;
    // The owner is null until FirstSetting has run and the link may be empty; the new best is kept
    // either way.
    if (_owner && _owner->links().reportScore) _owner->links().reportScore(score);
}

void AccountInfo::EquipItem(Res::LoaderType loaderType, int resIdx) {
    if (RecordTables::IsShip(loaderType)) {
        _data._ship = resIdx;
    } else {
        _data._planet = resIdx;
    }
}

}  // namespace og
