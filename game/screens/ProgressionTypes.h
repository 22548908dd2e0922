#pragma once

/// The progression screens' behaviour types (weapons, forge, skins, daily missions, sign-in, the
/// novice guide) and their stand-in lobby scenes (ProgressionStage.h).
void RegisterProgressionTypes();
