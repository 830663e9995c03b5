#pragma once
// The headless game with quick simulated ads, stepped as the main loop steps it (services
// first; no game step while a full-screen ad shows), and short ways into its records and
// popups.

#include <memory>
#include <string>

#include "engine/services/PlatformServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/GameMgr.h"
#include "gameplay/GameStateMgr.h"
#include "state/GameInfo.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"

namespace og::test {

class PopupFlowHarness : public UiSceneHarness {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        UiSceneHarness::SetUp();
        engine::ServiceSettings settings;
        settings.ads.rewarded = {1.0f, 0.0f};
        settings.ads.interstitial = {1.0f, 0.0f};
        settings.ads.mobileAds.loadLatencySeconds = 0.1f;
        settings.ads.videoNetwork.loadLatencySeconds = 0.1f;
        settings.ads.viewer = viewer;
        engine::PlatformServices::Configure(settings);
    }

    static void SetOnline(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable);
    }
    // Frames as the main loop runs them.
    void GameFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.input().BeginFrame();
            engine::PlatformServices::Frame(kFrame);
            if (!engine::PlatformServices::haltsGame()) runtime.Step(kFrame);
        }
    }
    // Game frames until `done` holds; false when `limit` frames pass first.
    template <class Done>
    bool GameFramesUntil(Done done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            GameFrames(1);
        }
        return done();
    }

    GameMgr& mgr() const { return *GameMgr::Instance(); }
    GameInfo& info() const { return *mgr().gameInfo(); }
    GameStateMgr& states() const { return *mgr().gameStateMgr(); }
    PopupManager& popups() const { return *PopupManager::Instance(); }

    // Whether an active object of that name or path is under the UI root.
    bool Shown(const std::string& pathOrName) { return Find(pathOrName) != nullptr; }
    std::string TextOf(const std::string& pathOrName) {
        engine::SceneObject* object = Find(pathOrName);
        const engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    engine::Slider* SliderOf(const std::string& pathOrName) {
        engine::SceneObject* object = Find(pathOrName);
        return object ? object->GetComponent<engine::Slider>() : nullptr;
    }
    // The posts of `evt` on the bus among the trace lines `lines`.
    static int Posts(const std::vector<nlohmann::json>& lines, std::string_view evt) {
        int count = 0;
        for (const auto& line : OfKind(lines, "post")) count += line.value("evt", "") == evt;
        return count;
    }

    std::optional<engine::AdViewer> viewer = engine::AdViewer::Watch;  // set before SetUp
};

}  // namespace og::test
