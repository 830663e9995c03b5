#pragma once
// The game scene's UI root: owns the pages (one open at a time, changed behind a short
// fade), the fade overlay and the banner message, and asks the exit question on the back key.

#include <map>
#include <string>

#include "base/Callbacks.h"
#include "base/EventMsg.h"
#include "base/GamePageType.h"
#include "effects/AutoFadeUi.h"
#include "engine/core/Object.h"
#include "ui/UiRootCtrl.h"
#include "ui/hud/IBattleMsgUi.h"
#include "ui/pages/MainPanelUi.h"

namespace og {

class GameUiCtrl : public UiRootCtrl {
public:
    static constexpr float kPageFadeSeconds = 0.25f;

    // Switches page once the fade overlay covers the screen (0.25 s out, 0.25 s in). Dropped
    // while another fade runs. Without an overlay the page switches at once.
    void ChangePageUi(bool fadingAlpha, GamePageType pageType) {
        ChangePageUi(fadingAlpha, kPageFadeSeconds, kPageFadeSeconds, pageType);
    }
    void ChangePageUi(bool fadingAlpha, float fadeOutTime, float fadeInTime, GamePageType pageType);
    // Closes the open page and opens `activeType` at once. A type without a page is an error:
    // logged, and the open page stays.
    void RefreshMainPanelUi(GamePageType activeType);
    // Returns false, calling nothing, when there is no overlay or a fade already runs.
    bool StartFade(bool fadingAlpha, float aFadeOutTime, float aFadeInTime, VoidCallback fadeInEndCb,
                   VoidCallback fadeOutEndCb);
    // Makes the overlay fully opaque at once; before the scene is left.
    void FadeActive();
    // Shows (or hides) the banner; when it ends it hides, `finishCb` runs, then FinishedBattleMsg.
    void UpdateBattleMsgUi(bool active, const std::string& msg, const std::string& color, VoidCallback finishCb);

    virtual void HandleEventType(const EventMsg& /*eventMsg*/) {}
    // After a banner message has ended.
    virtual void FinishedBattleMsg() {}

    GamePageType currentPageType() const { return _prevPageType; }
    // Whether the overlay is fading, so a page change asked for now would be dropped.
    bool fading() const { return _fadeUi && _fadeUi->Fading(); }
    // The page of `type`; throws std::out_of_range when the template holds none.
    MainPanelUi& GetPage(GamePageType type) const;
    const std::map<GamePageType, engine::Ref<MainPanelUi>>& pages() const { return _gamePageDict; }

    // Filled by the template.
    void AddPage(GamePageType type, MainPanelUi& page) { _gamePageDict[type] = &page; }
    void SetFadeUi(AutoFadeUi& fadeUi) { _fadeUi = &fadeUi; }
    void SetBattleMsgUi(IBattleMsgUi& battleMsgUi) { _battleMsgUi = &battleMsgUi; }

protected:
    // The creation step, then the object is named "UI Root".
    void Awake() override;
    // Every page starts closed, the opening fade runs, and the page the records name opens.
    void Start() override;
    // The back key.
    void Update() override;
    void RegisterEvent() override { UiRootCtrl::RegisterEvent(); }
    void UnregisterEvent() override { UiRootCtrl::UnregisterEvent(); }

private:
    engine::Ref<IBattleMsgUi> _battleMsgUi;
    engine::Ref<AutoFadeUi> _fadeUi;
    std::map<GamePageType, engine::Ref<MainPanelUi>> _gamePageDict;
    GamePageType _prevPageType = GamePageType::Invalid;
};

}  // namespace og
