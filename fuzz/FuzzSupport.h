#pragma once
// What every fuzz target shares: one quiet headless process with the real engine, the game's types and
// the generated content, started once and reused for every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/common/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/util/Log.h"
#include "platform/headless/TestProcess.h"

namespace fuzz {

inline eng::TestProcess& Process() {
    static eng::TestProcess* process = [] {
        // Millions of faulty inputs would otherwise spend their time writing the same error lines.
        eng::Log::Get()->set_level(spdlog::level::off);
        auto* p = new eng::TestProcess();  // kept to the end of the run
        app::RegisterAll();
        return p;
    }();
    return *process;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// Destroys whatever the last input built, so each input starts from an empty scene.
inline void ClearScene() {
    const std::vector<eng::GameObject*> roots = eng::GameObject::Roots();
    for (eng::GameObject* g : roots) eng::Destroy(g);
    Process().StepFrames(1);
}

}  // namespace fuzz
