#pragma once
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Graphic;

/// Tweens a graphic's `color` to `to`. The tween's target is the graphic, so it dies with it and
/// DOTween::Kill(graphic) stops it. Inside a sequence only the sequence is looked at by Kill and by
/// the end-of-life check: give the sequence SetTarget(graphic) too; a child whose graphic is gone
/// does nothing.
Tween DOColor(Graphic* graphic, const Color& to, float duration);
/// Tweens only the alpha of a graphic's `color`; the rgb is left as it is at each step, so a
/// colour tween running alongside keeps its say over the hue.
Tween DOFade(Graphic* graphic, float alpha, float duration);

}  // namespace eng
