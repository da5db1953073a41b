#pragma once
#include <cstdint>

namespace eng {

// The frame clock the world hands to every component. All values are seconds.
// deltaTime is the measured frame time clamped to kMaxDelta and multiplied by timeScale;
// code that must keep moving while the game is paused (timeScale 0) uses the unscaled values.
struct Time {
    static constexpr float kMaxDelta = 0.1f;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;               // scaled seconds since the world started
    double unscaledTime = 0;       // unscaled seconds since the world started
    double timeSinceLevelLoad = 0; // scaled seconds since the last non-additive scene load
    int64_t frameCount = 0;        // number of the frame being run (first frame is 1)

    void Advance(float measuredSeconds) {
        unscaledDeltaTime = measuredSeconds < 0 ? 0 : (measuredSeconds > kMaxDelta ? kMaxDelta : measuredSeconds);
        deltaTime = unscaledDeltaTime * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        timeSinceLevelLoad += deltaTime;
        ++frameCount;
    }
};

}  // namespace eng
