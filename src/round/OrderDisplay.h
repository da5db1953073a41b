#pragma once
#include <vector>

// Where the order display puts the ordered burger's items and how big it draws it.
struct OrderDisplay {
    // The display's scale: full on 9:16 and wider, smaller on taller screens, and growing
    // with the camera's orthographic size (4.1 being the designed size).
    static float Scale(float screenWidth, float screenHeight, float orthographicSize);
    // The height of each item's base, bottom first, from the height at which the next item
    // stacks on each one. The first five items are spread by `movement` so the next items to
    // build stand apart; from the sixth on they sit tight.
    static std::vector<float> Heights(const std::vector<float>& nextPivots, float movement);
};
