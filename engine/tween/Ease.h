#pragma once
#include "engine/serialize/Enum.h"

namespace Engine {

/// Shapes of a tween's progress over time. Every ease maps 0 to exactly 0 and 1 to exactly 1; Back and
/// Elastic overshoot in between.
AQ_ENUM(Ease, int, Linear = 0, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
        InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
        OutBounce, InOutBounce)

/// The eased progress of linear progress t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace Engine
