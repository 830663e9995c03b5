// The camera's two framings (moved in physics steps, callback once on arrival) and its shake.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/CameraCtrl.h"

namespace og {
namespace {

class CameraCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::BuildScope build(runtime);
        engine::SceneObject& obj = runtime.CreateObject("Main Camera");
        obj.transform().SetPosition({0, -2, -10});
        camera = &obj.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(7.0f);
        ctrl = &obj.AddComponent<CameraCtrl>();
        GameModeCamModule& module = ctrl->module();
        module._speed = 3.0f;
        // The first framing equals the camera's starting position and size, so kLobby is already
        // reached when a test begins, while kPlay has both still to change.
        module._pos1 = {0, -2, -10};
        module._size1 = 7.0f;
        module._pos2 = {0, 0, -10};
        module._size2 = 5.0f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 50.0f);  // one physics step a frame
    }
    engine::Vec3 position() const { return ctrl->transform().position(); }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    CameraCtrl* ctrl = nullptr;
};

TEST_F(CameraCtrlTest, NothingMovesUntilTheNextStepThenThePlayFramingIsReachedAndTheCallbackRunsOnce) {
    int calls = 0;
    ctrl->ChangeCamState(GameModeCamModule::kPlay, [&calls] { ++calls; });
    // The call only sets the goal; the movement waits for the next physics step.
    EXPECT_EQ(position(), (engine::Vec3{0, -2, -10}));
    Frames(1);
    EXPECT_GT(position().y, -2.0f);
    EXPECT_LT(camera->orthographicSize(), 7.0f);
    // The limit of 400 steps, eight seconds, keeps the test from hanging if the camera never comes
    // to rest.
    for (int i = 0; i < 400 && ctrl->module().camState() != GameModeCamModule::kRest; ++i) Frames(1);
    EXPECT_EQ(ctrl->module().camState(), GameModeCamModule::kRest);
    EXPECT_EQ(position(), (engine::Vec3{0, 0, -10}));
    // An exact comparison: the size must land on 5, not merely close to it.
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraCtrlTest, ASizeReachedBeforeThePositionRunsTheCallbackThenAndKeepsMoving) {
    ctrl->module()._size2 = 7.0f;  // already there
    int calls = 0;
    ctrl->ChangeCamState(GameModeCamModule::kPlay, [&calls] { ++calls; });
    Frames(1);
    // The first step finds the size done and uses up the callback, while the position still has
    // most of its two units to go. A caller must not take the callback as proof that the camera
    // has stopped.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ctrl->module().camState(), GameModeCamModule::kPlay);
    const float y = position().y;
    Frames(5);
    EXPECT_GT(position().y, y);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraCtrlTest, AFramingAlreadyReachedArrivesOnTheNextStep) {
    int calls = 0;
    ctrl->ChangeCamState(GameModeCamModule::kLobby, [&calls] { ++calls; });
    // Even with nothing to move, the callback does not run inside the call, so a caller can finish
    // its own work first.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ctrl->module().camState(), GameModeCamModule::kRest);
}

TEST_F(CameraCtrlTest, ASecondShakeDuringAShakeIsIgnoredAndTheCameraComesBackHome) {
    const engine::Vec3 home = ctrl->transform().localPosition();
    ctrl->Shake(0.1f, 0.25f, 30.0f);
    EXPECT_TRUE(ctrl->shaking());
    Frames(1);
    EXPECT_NE(ctrl->transform().localPosition(), home);
    Frames(2);                        // 0.06 s in
    ctrl->Shake(1.0f, 0.25f, 30.0f);  // ignored
    Frames(3);                        // 0.12 s: the first shake's 0.1 s are over
    // Had the second call taken over, its one second would still be running here.
    EXPECT_FALSE(ctrl->shaking());
    EXPECT_EQ(ctrl->transform().localPosition(), home);
    Frames(20);
    // Another 0.4 seconds later the ignored shake has not started late either.
    EXPECT_EQ(ctrl->transform().localPosition(), home);
}

TEST_F(CameraCtrlTest, AShakeStaysWithinItsAmount) {
    const engine::Vec3 home = ctrl->transform().localPosition();
    ctrl->Shake(0.5f, 0.25f, 30.0f);
    // Twenty frames are 0.4 of the shake's 0.5 seconds, so each check falls while it is still
    // running.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The small margin allows for float rounding in the distance.
        EXPECT_LE(engine::Vec3::Distance(ctrl->transform().localPosition(), home), 0.25f + 1e-4f);
    }
}

}  // namespace
}  // namespace og
