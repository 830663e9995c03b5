/*
 * Read-only records that carry a popup's arguments in and its result out. They travel as
 * PopupDataPtr, a shared pointer to the const base, so the receiver has to cast to the concrete
 * class to reach the fields. Since the fields are const, a record can be copied but not assigned
 * to, and several holders can share one without seeing it change. Some records extend another, and
 * a cast to that parent class accepts them too.
 */
#pragma once
// The records a popup is opened with. Every field is set by the record's constructor only.
// A popup that expects one class treats a record of another class as absent.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/GamePageType.h"
#include "base/PopupType.h"

namespace og {

// The virtual destructor makes the hierarchy polymorphic, which dynamic_cast needs to tell one
// record class from another.
struct PopupData {
    virtual ~PopupData() = default;
};

using PopupDataPtr = std::shared_ptr<const PopupData>;
// The caller's result callback: how the popup closed and the record it closed with, if any.
using PopupResultCallback = std::function<void(BtResultType result, PopupDataPtr closeData)>;

// The explicit constructor keeps a bare bool from silently becoming a record.
struct BoolPopupData : PopupData {
    explicit BoolPopupData(bool value) : _value(value) {}
    const bool _value;
};

// Also the base of ComposeCharacterPopupData, which keeps its forge id in _value.
struct IntPopupData : PopupData {
    explicit IntPopupData(int value) : _value(value) {}
    const int _value;
};

// Also the base of CharacterInfoPopupData, which keeps its unique index in _value.
struct LongPopupData : PopupData {
    explicit LongPopupData(int64_t value) : _value(value) {}
    const int64_t _value;
};

struct StrPopupData : PopupData {
    explicit StrPopupData(std::string value) : _value(std::move(value)) {}
    const std::string _value;
};

struct MsgPopupData : PopupData {
    MsgPopupData(std::string content, std::string titleCapt, bool disableBackBt)
        : _content(std::move(content)), _titleCapt(std::move(titleCapt)), _disableBackBt(disableBackBt) {}
    const std::string _content;  // the text shown
    const std::string _titleCapt;
    const bool _disableBackBt;
};

// A text that scales in from `scale` and closes itself; never answers the back key.
struct MsgEffectPopupData : MsgPopupData {
    // Passes true for _disableBackBt. As a MsgPopupData, this record is also accepted where that
    // class is expected.
    MsgEffectPopupData(std::string content, float scale) : MsgPopupData(std::move(content), {}, true), _scale(scale) {}
    const float _scale;
};

// Same shape as StrPopupData, as are the help, talk and tutorial records. They are separate
// unrelated classes so that a cast to one of them rejects the others.
struct CaptIdPopupData : PopupData {
    explicit CaptIdPopupData(std::string captId) : _captId(std::move(captId)) {}
    const std::string _captId;
};

// The constructor used decides which fields count: the three-argument form sets the popup type and
// previous record and leaves _gamePageType Invalid, while the two-argument form sets the page and
// leaves _popupType Invalid and _prevPopupData null.
struct CharacterInfoPopupData : LongPopupData {
    CharacterInfoPopupData(int64_t uniqueIdx, PopupType popupType, PopupDataPtr prevPopupData)
        : LongPopupData(uniqueIdx), _popupType(popupType), _prevPopupData(std::move(prevPopupData)) {}
    CharacterInfoPopupData(int64_t uniqueIdx, GamePageType gamePageType)
        : LongPopupData(uniqueIdx), _gamePageType(gamePageType) {}
    const PopupType _popupType = PopupType::Invalid;
    const GamePageType _gamePageType = GamePageType::Invalid;
    // Shares ownership, so the earlier record lives at least as long as this one.
    const PopupDataPtr _prevPopupData;
};

struct CharacterSelectPopupData : PopupData {
    explicit CharacterSelectPopupData(GamePageType type) : _type(type) {}
    const GamePageType _type;
};

struct ComposeCharacterPopupData : IntPopupData {
    explicit ComposeCharacterPopupData(int forgeId) : IntPopupData(forgeId) {}
    const int64_t _srcUniqueIdx = -1;
    const std::vector<int64_t> _matList;
};

struct CutinCommanderAtkPopupData : PopupData {
    CutinCommanderAtkPopupData(int atkLevel, std::string elementId)
        : _atkLevel(atkLevel), _elementId(std::move(elementId)) {}
    const int _atkLevel;
    const std::string _elementId;
};

struct HelpPopupData : PopupData {
    explicit HelpPopupData(std::string helpId) : _helpId(std::move(helpId)) {}
    const std::string _helpId;
};

struct EffectPopupData : PopupData {
    EffectPopupData(std::string effectId, float durationSec)
        : _effectId(std::move(effectId)), _durationSec(durationSec) {}
    const std::string _effectId;
    const float _durationSec;
};

// Both arguments are int, maximum first; swapping them compiles without complaint.
struct InheritEquipPopupData : PopupData {
    InheritEquipPopupData(int maxCount, int currCount) : _maxCount(maxCount), _currCount(currCount) {}
    const int _maxCount;
    const int _currCount;
};

// The constructor takes itemId before rewardListIdx, the reverse of the field order. Both are int,
// so check the order at each call.
struct ItemEquipPopupData : PopupData {
    ItemEquipPopupData(GamePageType mainUi, int itemId, int rewardListIdx)
        : _mainUi(mainUi), _rewardListIdx(rewardListIdx), _itemId(itemId) {}
    const GamePageType _mainUi;
    const int _rewardListIdx;
    const int _itemId;
};

// The list is taken by value and moved into the field, so a caller that passes a temporary or
// moves its vector avoids copying the elements.
struct RewardSelectPopupData : PopupData {
    RewardSelectPopupData(int rewardListIdx, std::vector<int> candidateItems)
        : _rewardListIdx(rewardListIdx), _candidateItems(std::move(candidateItems)) {}
    const int _rewardListIdx;
    const std::vector<int> _candidateItems;
};

struct TalkPopupData : PopupData {
    explicit TalkPopupData(std::string talkId) : _talkId(std::move(talkId)) {}
    const std::string _talkId;
};

struct TutorialPopupData : PopupData {
    explicit TutorialPopupData(std::string tutorialId) : _tutorialId(std::move(tutorialId)) {}
    const std::string _tutorialId;
};

}  // namespace og
