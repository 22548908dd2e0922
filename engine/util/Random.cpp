/*
 * Draws numbers and points from one mt19937 shared by the whole process. It starts from a fixed
 * seed, so a run that never calls Seed repeats the same sequence. Draws by one caller shift what
 * the others get, and the rejection loops may use up several numbers per call.
 */
#include "engine/util/Random.h"

namespace eng {
namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) { Gen().seed(seed); }
std::mt19937& Random::Engine() { return Gen(); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // rejection sampling keeps the draw unbiased
    uint64_t limit = (0x100000000ull / span) * span;
    uint64_t r;
    // For span 10 the limit is 4294967290; the six values from there up would favour 0 to 5, so
    // they are drawn again.
    do { r = Gen()(); } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
    double u = static_cast<double>(Gen()()) / 4294967295.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

double Random::RangeDouble(double lo, double hi) {
    double u = static_cast<double>(Gen()()) / 4294967295.0;
    return lo + (hi - lo) * u;
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {  // rejection keeps it uniform
        glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

float Random::Value() { return static_cast<float>(static_cast<double>(Gen()()) / 4294967295.0); }

}  // namespace eng
