#pragma once
// The game manager's services the play field adds to the lower layers': its context and
// the floating-label pool.

#include "services/GameServices.h"

namespace og {

class LabelEffectMgr;
struct PlayContext;

class PlayServices : public GameServices {
public:
    // The manager, made on first use; none when it cannot be made.
    static PlayServices* Find() { return dynamic_cast<PlayServices*>(GameServices::Find()); }

    virtual const PlayContext& playContext() const = 0;
    // Emptied at every game-scene set-up.
    virtual LabelEffectMgr* labelEffectMgr() const = 0;

protected:
    ~PlayServices() = default;
};

}  // namespace og
