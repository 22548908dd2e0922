#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

/// The barbecue scene's controller, on the scene object "BarbecueManager": it makes the six
/// figures dance, sets up the gold pool and the screen, and lays out the gold piles.
class BarbecueManager : public eng::Component {
public:
    /// Six piles of the gold waiting; any one of them collects it all.
    void ShowGolds();

    void Awake() override;
    void Start() override;

    /// Where the piles lie on the ground (x, z).
    static constexpr std::array<eng::Vector2, 6> GoldPositions = {
        eng::Vector2{5.9f, -3.6f},   eng::Vector2{9.75f, -2.56f}, eng::Vector2{7.71f, 2.95f},
        eng::Vector2{0.0f, 11.28f},  eng::Vector2{-10.24f, 3.7f}, eng::Vector2{-9.73f, 6.76f}};
    static constexpr int Figures = 6;
};

/// The barbecue folder's registration (game::RegisterGame calls it): its types for data files.
void RegisterBarbecueTypes();
