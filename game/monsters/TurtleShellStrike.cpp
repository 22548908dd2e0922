#include "game/monsters/TurtleShellStrike.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

void TurtleShellStrike::Awake() {
    strike = transform()->Find("Strike");
}

void TurtleShellStrike::Init(float scale) {
    Restore = false;
    if (eng::Transform* s = strike.get()) {
        const eng::Vector3 was = s->localScale();
        s->SetLocalScale({was.x, was.y, scale});
    }
}

void TurtleShellStrike::CheckRestore() { Restore = true; }

TurtleShellStrike* TurtleShellStrikeFactory::CreateTurtleShellStrike(const eng::Vector3& position, float angle, float scale) {
    return Spawn([&](TurtleShellStrike& s) {
        s.Init(scale);
        s.transform()->SetLocalPosition(position);
        s.transform()->SetLocalEulerAngles({0, angle, 0});
    });
}
