#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
// Registered from static initialisers and run at exit: never destroyed.
std::vector<void (*)()>& Resets() {
    static auto* resets = new std::vector<void (*)()>();
    return *resets;
}
}  // namespace

bool Statics::AddReset(void (*reset)()) {
    auto& r = Resets();
    if (reset && std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
    return true;
}

void Statics::ResetAll() {
    // a reset may register another (a first use of some state): walk by index
    auto& r = Resets();
    for (size_t i = 0; i < r.size(); ++i) r[i]();
}

}  // namespace eng
