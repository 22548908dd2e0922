#pragma once

/// The progression screens' behaviour types (weapons, forge, skins, daily missions, sign-in, the
/// novice guide), the lobby's ways to them, and the showcase scenes (Showcases.h).
void RegisterProgressionTypes();
