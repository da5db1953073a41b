#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The ease curves of the value tweens (the usual Penner forms). Scene data names them by
// the strings accepted by EaseFromName.
enum class Ease {
    Linear,
    EaseInOutCubic,
    EaseOutExpo,
    EaseOutBack,
    EaseInBack,
    BounceOut,
    EaseOutCubic,
    EaseInCubic,
    EaseOutQuad,
    EaseInOutSine
};

// Eased fraction for t in 0..1 (t outside is clamped). Every curve gives 0 at 0 and 1 at 1;
// the back curves leave 0..1 on the way (overshoot 1.70158).
float Evaluate(Ease e, float t);

// "linear", "easeInOutCubic", "easeOutExpo", "easeOutBack", "easeInBack", "bounceOut",
// "easeOutCubic", "easeInCubic", "easeOutQuad", "easeInOutSine" (exact spelling).
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
