/*
 * Keeps one shared pointer that Install replaces without deleting the old target, and Current
 * reads on each call.
 */
#include "engine/input/Vibrator.h"

namespace eng {
namespace {
Vibrator* g_installed = nullptr;
}

SilentVibrator& SilentVibrator::Instance() {
    static SilentVibrator v;
    return v;
}

Vibrator& Vibrator::Current() { return g_installed ? *g_installed : SilentVibrator::Instance(); }

void Vibrator::Install(Vibrator* v) { g_installed = v; }

}  // namespace eng
