#pragma once
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace eng {

class Renderer;

/// Tweens a material's "_Color" (or its alpha). The tween's target is `owner`, so it dies with the
/// renderer and DOTween::Kill(owner) stops it; the material is held weakly.
Tween DOColor(const Object* owner, Material* material, const Color& to, float duration, const char* property = "_Color");
Tween DOFade(const Object* owner, Material* material, float alpha, float duration, const char* property = "_Color");

}  // namespace eng
