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
    if (auto prefab = eng::ParsePrefab(text, "Prefabs/Fuzz", "Fuzz.json")) {
        eng::Instantiate(prefab.get());
        process.StepFrames(2);
        fuzz::ClearScene();
    }
    eng::TextAssets::Register("Scenes/Fuzz", text);
    eng::Resources::Clear();  // the scene is read again, not served from the cache
    eng::SceneManager::LoadScene("Fuzz");
    process.StepFrames(3);
    fuzz::ClearScene();
    return 0;
}
