#pragma once
// The game manager's services the pages add to the play field's: the game scene's UI root.

#include "gameplay/PlayServices.h"

namespace og {

class UiRootCtrl;

class GameActions : public PlayServices {
public:
    // The manager, made on first use; none when it cannot be made.
    static GameActions* Find() { return dynamic_cast<GameActions*>(GameServices::Find()); }

    // None outside the game scene.
    virtual UiRootCtrl* gameUi() const = 0;

protected:
    ~GameActions() = default;
};

}  // namespace og
