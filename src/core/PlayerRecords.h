#pragma once
// What the game manager needs of the player's records: load or set up at start, save at
// every scene change, focus change and quit, and the screen-effects setting.

namespace og {

class PlayerRecords {
public:
    virtual ~PlayerRecords() = default;
    // Loads the saved records, or sets up a new game when there are none.
    virtual void FirstSetting() = 0;
    // Writes every saved record, as one group.
    virtual void SaveData() = 0;
    // The player turned screen effects (shock waves, bloom) off.
    virtual bool IsEffectOff() const = 0;
};

}  // namespace og
