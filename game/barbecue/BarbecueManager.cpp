/*
 * Prepares the barbecue scene in two steps. Awake makes sure the profile is loaded and gives the
 * figures their component; Start builds the gold pool, then opens the panel and passes itself
 * along, so the panel can call ShowGolds when there is gold to lay out. Missing scene objects are
 * logged, and the rest of the set-up goes on where it can.
 */
#include "game/barbecue/BarbecueManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "game/barbecue/BarbecuePanel.h"
#include "game/barbecue/BarbecuePlayer.h"
#include "game/barbecue/Gold.h"
#include "game/data/PlayerSystem.h"
#include "game/ui/UIManager.h"

void BarbecueManager::Awake() {
    // the scene is normally reached from the lobby, which has loaded the profile; started on its
    // own (a developer's first scene) it loads it itself
    if (!PlayerSystem::IsInitGameData) PlayerSystem::InitGameData();
    for (int i = 1; i <= Figures; ++i) {
        const std::string path = "Player" + std::to_string(i) + "/Player";
        eng::GameObject* figure = eng::GameObject::Find(path);
        if (!figure) {
            BB_LOG_ERROR("barbecue: the scene has no figure '{}'", path);
            continue;
        }
        // Added only when absent, so a figure that already carries the component does not get a
        // second one.
        if (!figure->GetComponent<BarbecuePlayer>()) figure->AddComponent<BarbecuePlayer>();
    }
}

void BarbecueManager::Start() {
    // The pool comes before the panel, whose first lay-out may already call ShowGolds, and that
    // does nothing without a GoldFactory.
    if (eng::GameObject* pool = eng::InstantiatePath("Prefabs/ObjectPools/GoldObjectPool")) {
        pool->SetName("GoldObjectPool");
        pool->AddComponent<GoldFactory>();
    } else {
        BB_LOG_ERROR("barbecue: no gold pool 'Prefabs/ObjectPools/GoldObjectPool'");
    }
    eng::GameObject* canvas = eng::GameObject::Find("Canvas");
    if (!canvas) {
        BB_LOG_ERROR("barbecue: the scene has no 'Canvas' for its screen");
        return;
    }
    if (!canvas->GetComponent<UIManager>()) canvas->AddComponent<UIManager>();
    UIManager::ShowPanel<BarbecuePanel>(this);
}

void BarbecueManager::ShowGolds() {
    if (!GoldFactory::Instance) return;
    // The pairs are ground coordinates, so the second number becomes z: {5.9, -3.6} lands at (5.9,
    // 0, -3.6).
    for (const eng::Vector2& at : GoldPositions) GoldFactory::Instance->CreateGold({at.x, 0.0f, at.y});
}

namespace {
void RegisterBarbecueComponents() {
    eng::ComponentRegistry::Register<BarbecueManager>("BarbecueManager");
    eng::ComponentRegistry::Register<BarbecuePlayer>("BarbecuePlayer");
    eng::ComponentRegistry::Register<BarbecuePanel>("BarbecuePanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<Gold>("Gold");
    eng::ComponentRegistry::Register<GoldFactory>("GoldFactory");
}
}  // namespace

void RegisterBarbecueTypes() { eng::ComponentRegistry::AddModule(&RegisterBarbecueComponents); }
