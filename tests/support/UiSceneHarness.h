#pragma once
// The game started headless up to its game scene on the shipped tables, captions and sounds,
// with a trace and a finger that clicks widgets by name as a player would.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "game/GameScenes.h"
#include "support/JsonLines.h"
#include "support/LoopbackCloud.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"

namespace og::test {

class UiSceneHarness : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
        runtime.SetPreferences(&_store);
        RegisterGameContent(runtime);
    }
    void TearDown() override {
        runtime.Shutdown();
        engine::Resources::SetRoot(_previousRoot);
    }
    // Starts the game and runs until the game scene's UI has had its first frame.
    void StartGame() {
        runtime.LoadSceneAsync("PreGameScene");
        Frames(4);
        ASSERT_EQ(runtime.activeSceneName(), "GameScene");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Frame() {
        runtime.input().BeginFrame();
        runtime.Step(1.0f / 60.0f);
    }
    // Presses and releases the back key in one frame.
    void BackKey() {
        runtime.input().BeginFrame();
        runtime.input().SetKey(engine::Key::Escape, true);
        runtime.input().SetKey(engine::Key::Escape, false);
        runtime.Step(1.0f / 60.0f);
    }
    // Taps the centre of the active widget found by path (below "UI Root") or by name; fails
    // the test when none.
    void Click(const std::string& pathOrName) {
        engine::SceneObject* object = Find(pathOrName);
        ASSERT_NE(object, nullptr) << pathOrName;
        const engine::Widget* widget = object->GetComponent<engine::Widget>();
        ASSERT_NE(widget, nullptr) << pathOrName;
        engine::UiRoot* root = engine::UiRoot::Enabled().front();
        const engine::Vec2 at = root->camera().UiToScreen(engine::RectCenter(widget->RootRect()));
        runtime.input().BeginFrame();
        runtime.input().pointer().Down(at);
        runtime.input().pointer().Up(at);
        runtime.Step(1.0f / 60.0f);
    }
    // An active object by path below "UI Root" ("PopupParent/MsgPopup") or by name alone.
    engine::SceneObject* Find(const std::string& pathOrName) {
        const bool isPath = pathOrName.find('/') != std::string::npos;
        return engine::UiRoot::FindObject(runtime, isPath ? "UI Root/" + pathOrName : pathOrName);
    }
    // Every trace line written since the last call.
    std::vector<nlohmann::json> TakeAll() {
        engine::Trace::Close();
        std::vector<nlohmann::json> lines = ReadJsonLines(_tracePath);
        engine::Trace::Open(_tracePath.string());
        return lines;
    }
    // The lines of `kind` written since the last call (the others are dropped).
    std::vector<nlohmann::json> Take(std::string_view kind) { return OfKind(TakeAll(), kind); }
    static std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& lines, std::string_view kind) {
        return test::OfKind(lines, kind);
    }

private:
    TempDir _dir;
    std::filesystem::path _tracePath = _dir.path() / "trace.jsonl";
    TraceLines _trace{_tracePath};
    engine::PreferenceStore _store{_dir.path() / "prefs.sqlite"};
    std::filesystem::path _previousRoot = engine::Resources::root();
    LoopbackCloud _cloud;  // the lobby asks for a house ad

protected:
    engine::Runtime runtime;
};

}  // namespace og::test
