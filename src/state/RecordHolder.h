#pragma once
// The part every saved-record holder shares: one record saved whole under one key, its
// record text for a cloud copy, and loading with a fresh record when none is stored.

#include <string>
#include <string_view>
#include <utility>

#include "state/RecordText.h"
#include "state/SaveMgr.h"

namespace og {

template <class TData>
class RecordHolder {
public:
    using Data = TData;
    explicit RecordHolder(std::string_view key) : _key(key) {}

    const TData& data() const { return _data; }
    std::string_view key() const { return _key; }

    void SaveDataToLocal() const { SaveMgr::SaveClassData(_key, _data); }
    std::string TranslateSaveData() const { return RecordText::Encode(_data); }
    // Replaces the record by the one in `cloudData`; nothing is saved. Throws
    // RecordTextError, leaving the record as it was, when the text does not decode.
    void SyncClouadData(std::string_view cloudData) { _data = RecordText::Decode<TData>(cloudData); }
    // Replaces the record in memory; nothing is saved.
    void Replace(TData data) { _data = std::move(data); }

protected:
    // Keeps the stored record and returns false; takes `makeFresh()` and returns true when
    // none is stored or the stored one was set aside as unreadable. `makeFresh` runs only
    // then, so a stored record loads even when the tables behind the defaults do not.
    template <class MakeFresh>
    bool LoadOr(MakeFresh makeFresh) {
        if (auto stored = SaveMgr::LoadClassDataOrSetAside<TData>(_key)) {
            _data = std::move(*stored);
            return false;
        }
        _data = makeFresh();
        return true;
    }

    TData _data;

private:
    std::string_view _key;
};

}  // namespace og
