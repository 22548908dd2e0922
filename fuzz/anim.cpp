// Clips and controllers played on a model: the first byte says whether the input is a clip (played by a
// one-state controller) or a controller (playing the model's own clips); the model runs for a second of
// frames with triggers pulled. Seeds: assets/Animations, assets/AnimatorControllers.
#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::TestProcess& process = fuzz::Process();
    if (size == 0) return 0;
    const bool isClip = (data[0] & 1) == 0;
    const std::string text = fuzz::Text(data + 1, size - 1);
    eng::GameObject* model = eng::InstantiatePath("Prefabs/Models/Dinosaur");
    if (!model) return 0;
    eng::Animator* animator = model->GetComponent<eng::Animator>();
    if (!animator) animator = model->AddComponent<eng::Animator>();
    std::shared_ptr<eng::AnimatorController> controller;
    if (isClip) {
        auto clip = eng::ParseAnimationClip(text, "Animations/Fuzz", "Fuzz.json");
        if (clip) {
            eng::Resources::Register<eng::AnimationClip>("Animations/Fuzz", clip);
            controller = eng::ParseAnimatorController(
                R"({"clipFolder": "Animations", "states": [{"name": "Play", "clip": "Fuzz", "loop": true}]})", "AnimatorControllers/Fuzz",
                "FuzzController.json");
        }
    } else {
        controller = eng::ParseAnimatorController(text, "AnimatorControllers/Fuzz", "Fuzz.json");
    }
    if (controller) {
        animator->SetRuntimeAnimatorController(controller.get());
        for (const char* trigger : {"IsWalk", "IsPursueTarget", "IsAttack", "IsIdle", "IsDeath"}) {
            animator->SetTrigger(trigger);
            process.StepFrames(12);
        }
        animator->SetRuntimeAnimatorController(nullptr);
    }
    fuzz::ClearScene();
    return 0;
}
