/*
 * Computes the ordered burger's drawing scale and item heights from plain numbers, without keeping
 * state.
 */
#include "round/OrderDisplay.h"

#include <algorithm>

float OrderDisplay::Scale(float screenWidth, float screenHeight, float orthographicSize) {
    const float aspect = screenHeight > 0 ? screenWidth / screenHeight : 0.5625f;
    return std::clamp(aspect / 0.5625f, 0.8205128f, 1.f) * orthographicSize / 4.1f;
}

std::vector<float> OrderDisplay::Heights(const std::vector<float>& nextPivots, float movement) {
    std::vector<float> heights;
    for (size_t i = 0; i < nextPivots.size(); ++i) {
        if (i == 0) {
            heights.push_back(0);
            continue;
        }
        // Pivots of 1 for six items and a movement of 0.5 give 0, 1.5, 3, 4.5, 6, 7.
        heights.push_back(heights.back() + nextPivots[i - 1] + (i <= 4 ? movement : 0));
    }
    return heights;
}
