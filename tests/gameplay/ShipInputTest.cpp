// The player's devices reach the ship: a finger on the lower play area drags and lifts the
// on-screen joystick, the keyboard aims and lets go, and nothing fires outside play.

#include "PlayFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "gameplay/Satellite.h"
#include "gameplay/ShipJoystick.h"
#include "ui/pages/GameUiCtrl.h"

namespace og::test {
namespace {

using engine::Key;
using engine::Vec2;

TEST(ShipKeyAimTest, HeldKeysPickOneOfEightDirections) {
    const float d = 0.70710677f;
    const struct {
        bool up, down, left, right;
        Vec2 aim;
    } cases[] = {{true, false, false, false, {0, 1}},  {false, true, false, false, {0, -1}},
                 {false, false, true, false, {-1, 0}}, {false, false, false, true, {1, 0}},
                 {true, false, true, false, {-d, d}},  {false, true, false, true, {d, -d}},
                 {true, true, false, false, {0, 0}},   {true, true, true, false, {-1, 0}},
                 {false, false, false, false, {0, 0}}};
    for (const auto& c : cases) {
        const Vec2 aim = ShipJoystick::KeyAim(c.up, c.down, c.left, c.right);
        EXPECT_NEAR(aim.x, c.aim.x, 1e-6f) << c.up << c.down << c.left << c.right;
        EXPECT_NEAR(aim.y, c.aim.y, 1e-6f) << c.up << c.down << c.left << c.right;
    }
}

class ShipInputTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        EnterPlay();
        // The stage page in front, as the lobby's Go button leaves it.
        if (auto* ui = dynamic_cast<GameUiCtrl*>(mgr().gameUi())) ui->RefreshMainPanelUi(GamePageType::Stage);
        field().joystick->SetDeadZone(0.2f);
        Frames(2);
        _trace.Take("sound");
    }
    float shipRotation() const {
        const float z = field().satellite->transform().eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // Shots fired since the last call; a sound is traced as it starts, on a later frame.
    int Shots() {
        Frames(2);
        int n = 0;
        for (const auto& line : _trace.Take("sound")) n += line["id"] == "weapon";
        return n;
    }
    engine::Pointer& pointer() { return runtime.input().pointer(); }
    // Input is fed before a frame, as the backends do.
    void Frame() {
        Frames(1);
        runtime.input().BeginFrame();
    }
    // A finger: down at `from` (screen pixels), a move to `to` a frame later, lifted there
    // the frame after.
    void Swipe(Vec2 from, Vec2 to) {
        pointer().Down(from);
        Frame();
        pointer().Move(to);
        Frame();
        pointer().Up(to);
        Frame();
    }
    void PressKey(Key key) {
        runtime.input().SetKey(key, true);
        Frame();
        runtime.input().SetKey(key, false);
        Frame();
    }
    // The lower part of the 1080 x 1920 screen, clear of the stage page's top buttons.
    static constexpr Vec2 kThumb{540, 500};
};

TEST_F(ShipInputTest, ASwipeOnTheLowerAreaTurnsTheShipAndFires) {
    const struct {
        Vec2 drag;  // pixels
        float rotation;
    } cases[] = {{{200, 0}, -90}, {{0, 200}, 0}, {{-150, 150}, 45}, {{0, -200}, -180}, {{-200, 10}, 90}};
    for (const auto& c : cases) {
        Swipe(kThumb, kThumb + c.drag);
        EXPECT_NEAR(std::fabs(shipRotation()), std::fabs(c.rotation), 1e-3f) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(Shots(), 1) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(ShipInputTest, ATapOrADragInsideTheDeadZoneFiresWithoutTurning) {
    Swipe(kThumb, kThumb + Vec2{200, 0});
    ASSERT_NEAR(shipRotation(), -90.0f, 1e-3f);
    Shots();
    pointer().Down(kThumb);
    pointer().Up(kThumb);
    Frame();
    EXPECT_NEAR(shipRotation(), -90.0f, 1e-3f);
    EXPECT_EQ(Shots(), 1);
    Swipe(kThumb, kThumb + Vec2{0, 15});  // a drag, but 0.15 of the radius
    EXPECT_NEAR(shipRotation(), -90.0f, 1e-3f);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(ShipInputTest, APressOnTheUpperScreenIsNotTheJoysticks) {
    Swipe({540, 1700}, {740, 1700});
    EXPECT_NEAR(shipRotation(), 0.0f, 1e-3f);
    EXPECT_EQ(Shots(), 0);
}

TEST_F(ShipInputTest, ArrowsAndWasdAimAndSpaceOrEnterLetsGo) {
    const struct {
        std::vector<Key> aim;
        Key fire;
        float rotation;
    } cases[] = {{{Key::Right}, Key::Space, -90},
                 {{Key::Up, Key::A}, Key::Return, 45},
                 {{Key::S}, Key::Space, -180},
                 {{Key::Left}, Key::Return, 90},
                 {{Key::D, Key::Down}, Key::Space, -135}};
    for (const auto& c : cases) {
        for (Key k : c.aim) runtime.input().SetKey(k, true);
        Frame();
        for (Key k : c.aim) runtime.input().SetKey(k, false);
        Frame();  // the aim holds after the keys are let go
        EXPECT_EQ(Shots(), 0);
        PressKey(c.fire);
        EXPECT_NEAR(std::fabs(shipRotation()), std::fabs(c.rotation), 1e-3f) << static_cast<int>(c.fire);
        EXPECT_EQ(Shots(), 1);
    }
    PressKey(Key::Space);  // the aim was used up: fires where the ship is
    EXPECT_NEAR(shipRotation(), -135.0f, 1e-3f);
    EXPECT_EQ(Shots(), 1);
}

// A key pressed and let go between two frames (a script's "key right press", a quick tap)
// still aims; so does a tap of two keys at once, and a tap of the fire key in the same frame.
TEST_F(ShipInputTest, KeysTappedWithinOneFrameStillAim) {
    const struct {
        std::vector<Key> aim;
        bool fireInTheSameFrame;
        float rotation;
    } cases[] = {{{Key::Right}, false, -90}, {{Key::Up, Key::A}, false, 45}, {{Key::S}, true, -180}};
    for (const auto& c : cases) {
        for (Key k : c.aim) {
            runtime.input().SetKey(k, true);
            runtime.input().SetKey(k, false);
        }
        if (!c.fireInTheSameFrame) Frame();
        runtime.input().SetKey(Key::Space, true);
        runtime.input().SetKey(Key::Space, false);
        Frame();
        EXPECT_NEAR(std::fabs(shipRotation()), std::fabs(c.rotation), 1e-3f) << c.rotation;
        EXPECT_EQ(Shots(), 1) << c.rotation;
    }
}

TEST_F(ShipInputTest, NothingFiresWhilePlayIsPaused) {
    states().SetState(GameStates::Pause);
    Frame();
    Swipe(kThumb, kThumb + Vec2{200, 0});
    PressKey(Key::Space);
    EXPECT_EQ(Shots(), 0);
    EXPECT_NEAR(shipRotation(), 0.0f, 1e-3f);
    states().SetState(GameStates::Playing);
    Frame();
    Swipe(kThumb, kThumb + Vec2{200, 0});
    EXPECT_EQ(Shots(), 1);
}

}  // namespace
}  // namespace og::test
