#pragma once
// Base of every scene UI root: set up once by its scene, taken down before a scene change.

#include "engine/core/Component.h"

namespace og {

class IUiCtrl : public engine::Component {
public:
    // Sets _inited and subscribes to events.
    virtual void Init() {
        _inited = true;
        RegisterEvent();
    }
    // Undoes the subscriptions; the game manager calls it before leaving the scene.
    virtual void Uninit() { UnregisterEvent(); }
    virtual void OnClickBackBt() {}
    bool inited() const { return _inited; }

protected:
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}

    bool _inited = false;
};

}  // namespace og
