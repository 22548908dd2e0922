// The battle camera's effects: a stomp's decaying shake and the jolt of a hit, on the main camera
// under its follow rig.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/ControllCamera.h"
#include "game/battle/BattleFixture.h"

using namespace eng;

namespace {

class CameraTest : public BattleTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterBattle("1"));
        cam = Camera::main()->gameObject()->GetComponent<ControllCamera>();
        ASSERT_NE(cam, nullptr);
        ASSERT_EQ(cam->transform()->parent()->gameObject()->name(), "Camera");
        rest = cam->transform()->localPosition();
    }
    ControllCamera* cam = nullptr;
    Vector3 rest{0};
};

TEST_F(CameraTest, AStompShakesTheCameraForHalfASecondAndANewOneStartsItOver) {
    PlayerSystem::OnShakeCamera();
    int shaken = 0;
    for (int i = 0; i < 60 && cam->shake > 0; ++i) {
        game.Step(1);
        const float off = glm::length(cam->transform()->localPosition() - rest);
        EXPECT_LE(off, cam->shakeAmount + 1e-4);
        shaken += off > 0;
        if (i == 10) PlayerSystem::OnShakeCamera();  // a second stomp while it shakes
    }
    EXPECT_NEAR(shaken, 30 + 11, 3);  // 0.5 s from the second stomp, 11 frames into the first
    game.Step(1);
    EXPECT_EQ(cam->shake, 0);
    EXPECT_EQ(cam->transform()->localPosition(), rest);
}

TEST_F(CameraTest, AHitJoltsTheCameraAndItComesBackLevel) {
    cam->transform()->SetLocalEulerAngles({0, 0, 3});
    PlayerSystem::OnPullCamera();
    EXPECT_TRUE(cam->isPlayCamera);
    EXPECT_NEAR(cam->transform()->localEulerAngles().z, 0, 1e-4);
    bool moved = false;
    for (int i = 0; i < 30 && cam->isPlayCamera; ++i) {
        game.Step(1);
        moved = moved || cam->transform()->localPosition() != rest;
    }
    EXPECT_FALSE(cam->isPlayCamera);
    EXPECT_TRUE(moved) << "the jolt nudges the camera";
    game.Step(1);
    EXPECT_EQ(cam->transform()->localPosition(), rest);
    EXPECT_NEAR(cam->transform()->localEulerAngles().z, 0, 1e-3);
}

}  // namespace
