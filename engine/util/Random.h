#pragma once
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace eng {

/// The one shared, seedable uniform generator of the whole game.
/// Integer draws exclude the upper bound; float draws include both ends.
class Random {
public:
    static void Seed(uint32_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform real in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static double RangeDouble(double minInclusive, double maxInclusive);
    /// Uniform real in [0, 1].
    static float Value();
    /// A uniform point inside the unit ball / unit disc.
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static std::mt19937& Engine();
};

}  // namespace eng
