// Prefab and scene building: the input is built as a template and then loaded as a scene, with every
// component type of the game and the content known, and run for a few frames. Seeds: assets/Prefabs,
// assets/Scenes.
#include "FuzzSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::TestProcess& process = fuzz::Process();
    const std::string text = fuzz::Text(data, size);
    // The input stands under its own name too (so it can include itself) and as a scene; registering
    // replaces what the last input left in the cache, and keeps the generated content that is there.
    auto prefab = eng::ParsePrefab(text, "Prefabs/Fuzz", "Fuzz.json");
    eng::Resources::Register<eng::Prefab>("Prefabs/Fuzz", prefab);
    if (prefab) {
        eng::Instantiate(prefab.get());
        process.StepFrames(2);
        fuzz::ClearScene();
    }
    eng::TextAssets::Register("Scenes/Fuzz", text);
    eng::Resources::Register<eng::Prefab>("Scenes/Fuzz", eng::ParsePrefab(text, "Scenes/Fuzz", "Fuzz.json"));
    eng::SceneManager::LoadScene("Fuzz");
    process.StepFrames(3);
    fuzz::ClearScene();
    return 0;
}
