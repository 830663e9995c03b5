#pragma once
// A scene UI root with its cameras: maps world points onto the UI, and asks the exit question
// when the back key is released while no popup is listed.

#include "base/IUiCtrl.h"
#include "base/PopupType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/PlayContext.h"

namespace og {

class UiRootCtrl : public IUiCtrl {
public:
    // The UI point over a world point, for widgets that follow world objects; corrected by
    // the main camera's CameraResolution. Without a main or a UI camera the point is returned
    // as it is.
    engine::Vec3 WorldToUiPoint(engine::Vec3 worldPoint) const;

    engine::UiCamera* UiCam() const { return _uiCam.Get(); }
    engine::UiRoot* uiRoot() const { return _uiRoot.Get(); }
    // Set by the template.
    void SetUiRoot(engine::UiRoot& root) { _uiRoot = &root; }
    // What the root and its pages work with; handed in by the game manager as it sets up
    // the scene, and outliving the root.
    void SetContext(const PlayContext& context) { _context = &context; }
    // The context handed in; for a root not set up by the game manager, the manager's own.
    const PlayContext& context() const;

protected:
    // The creation step: the UI camera (the root's child "Camera"). The main camera and its
    // aspect fitting are looked up at each mapping, as they may come later in the scene.
    void Awake() override;
    // True when the back key was released this frame and no popup is listed.
    bool BackKeyForRoot() const;
    // The "confirm_exit" question; kOk quits, any other result goes to `declined`.
    static void AskExit(std::function<void(BtResultType)> declined);

    engine::Ref<engine::UiRoot> _uiRoot;
    engine::Ref<engine::UiCamera> _uiCam;
    const PlayContext* _context = nullptr;
};

}  // namespace og
